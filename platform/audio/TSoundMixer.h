#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Velt {

class TMixerBuffer;
class TSoundOutputBuffer;

// The software mixer behind the sound outputs: every buffer is a ring of 16-bit PCM whose
// play cursor Mix advances, at the buffer's own rate (linear interpolation to 44,100 Hz) and
// with mono spread to both channels, scaled by the buffer's gain 10^(attenuation / 2000).
//
// Threads: Mix runs on the output's thread (the audio callback) and takes only the mixer's
// own mutex; buffer operations take it briefly and never while a spooler decodes (a locked
// region is a staging block, shared by the buffers in turn, that reaches the ring at Unlock).
// Held by shared pointers: its buffers keep it alive after its device is gone. The rings of
// buffers that are gone are kept (a few) for the next buffers of their size: a sound effect
// makes a buffer of half a megabyte each time it plays, and fresh memory costs the first
// touch of every page of it.
class TSoundMixer : public std::enable_shared_from_this<TSoundMixer> {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;

    // What a test or a benchmark can see of a buffer.
    struct TVoiceState {
        bool playing = false;
        bool looping = false;
        long volume = 0;
        std::uint32_t playCursor = 0;
    };

    // writeLeadFrames: how far ahead of the play cursor (in buffer frames) the output has
    // already read, so where writing is safe.
    explicit TSoundMixer(std::uint32_t writeLeadFrames);
    TSoundMixer(const TSoundMixer&) = delete;
    TSoundMixer& operator=(const TSoundMixer&) = delete;

    // 1 or 2 channels, 1,000 to 192,000 Hz, a whole number of frames; else null. Null too when
    // the ring's memory is not there, reported as a fatal memory shortage (TFatalProblem).
    std::unique_ptr<TSoundOutputBuffer> CreateBuffer(int channels, int samplesPerSecond, std::uint32_t bytes);
    // Mixes frames of interleaved stereo output and advances the playing buffers.
    void Mix(std::int16_t* output, std::uint32_t frames);

    std::vector<TVoiceState> GetVoiceStates() const;
    std::uint32_t GetWriteLeadFrames() const { return m_writeLeadFrames; }

private:
    friend class TMixerBuffer;

    // A block that a locked region lives in until Unlock, lent to one buffer at a time.
    struct TStagingBlock {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::uint32_t size = 0;
    };

    static constexpr std::size_t kMaxSpareRings = 8;

    void Attach(TMixerBuffer* buffer);
    // Also keeps the buffer's ring for a later buffer, while fewer than kMaxSpareRings are
    // kept; writtenSamples is where the buffer's writes ended (nothing beyond it was written).
    void Detach(TMixerBuffer* buffer, std::vector<std::int16_t>&& ring, std::size_t writtenSamples);
    // A ring of samples samples, all 0: a kept one of that size when there is one.
    std::vector<std::int16_t> TakeRing(std::size_t samples);
    // A block of at least bytes bytes, its content undefined: a returned one when there is
    // one, else a new one. Takes the mutex briefly.
    TStagingBlock BorrowStaging(std::uint32_t bytes);
    // Under the mutex: keeps the block for the next Lock of any buffer.
    void ReturnStagingLocked(TStagingBlock block);

    mutable std::mutex m_mutex;
    std::vector<TMixerBuffer*> m_buffers;
    // Regions are filled one after another (the spoolers fill on the sound thread), so one
    // block usually serves every buffer.
    std::vector<TStagingBlock> m_staging;
    // A kept ring and where its writes ended: a short effect in a long ring is silenced
    // again over its own length, not the ring's.
    struct TSpareRing {
        std::vector<std::int16_t> samples;
        std::size_t writtenSamples = 0;
    };
    std::vector<TSpareRing> m_spareRings;
    std::vector<float> m_accumulator;
    std::uint32_t m_writeLeadFrames;
};

} // namespace Velt
