#pragma once

#include "core/sound/TSoundOutputBuffer.h"
#include "platform/audio/TSoundMixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

// One ring buffer of the software mixer. Its ring, cursor, gain and play state belong to
// the mixer's mutex; the staging region handed out by Lock (a block the mixer lends, its
// content undefined) belongs to the caller (one spooler, under its own lock) until Unlock
// copies it into the ring and gives the block back.
class TMixerBuffer : public TSoundOutputBuffer {
public:
    TMixerBuffer(std::shared_ptr<TSoundMixer> mixer, int channels, int samplesPerSecond, std::uint32_t bytes);
    ~TMixerBuffer() override;

    bool Lock(std::uint32_t offset, std::uint32_t bytes, void** region) override;
    bool Unlock(void* region, std::uint32_t bytes) override;
    bool Play(bool looping) override;
    bool Stop() override;
    bool GetCurrentPosition(std::uint32_t& play, std::uint32_t& write) override;
    std::uint32_t GetStatus() override;
    bool Restore() override { return true; }
    bool SetVolume(long hundredthsOfDecibel) override;

private:
    friend class TSoundMixer;

    // Under the mixer's mutex: adds this buffer's next frames into the accumulator.
    void MixInto(float* accumulator, std::uint32_t frames);
    void MixSameRate(float* accumulator, std::uint32_t frames);
    void MixResampled(float* accumulator, std::uint32_t frames);
    std::uint32_t FrameIndex() const { return std::uint32_t(m_position >> 32); }

    std::shared_ptr<TSoundMixer> m_mixer;
    const int m_channels;
    const std::uint32_t m_frames;
    std::vector<std::int16_t> m_ring;
    TSoundMixer::TStagingBlock m_staging; // held from Lock to Unlock
    std::uint32_t m_lockOffset = 0;
    std::uint32_t m_lockBytes = 0;
    std::uint32_t m_writtenEnd = 0; // bytes: no write reached past it
    std::uint64_t m_position = 0; // frames, 32.32 fixed point
    const std::uint64_t m_step;   // frames per output frame, 32.32
    float m_gain = 1.0f;
    long m_volume = 0;
    bool m_playing = false;
    bool m_looping = false;
};

} // namespace Velt
