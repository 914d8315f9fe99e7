#pragma once

#include "core/sound/TSoundOutputDevice.h"
#include "platform/audio/TSoundMixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

// A sound output in virtual time: its buffers' cursors move only when Advance mixes the
// next frames, and the mixed stereo output is kept for the caller to look at. For tests and
// benchmarks; not locked beyond the mixer's own mutex.
class TVirtualSoundDevice : public TSoundOutputDevice {
public:
    explicit TVirtualSoundDevice(std::uint32_t writeLeadFrames = 0);

    bool SetPrimaryFormat(int channels, int samplesPerSecond, int bitsPerSample) override;
    std::unique_ptr<TSoundOutputBuffer> CreateBuffer(
        int channels, int samplesPerSecond, std::uint32_t bytes) override;

    // Plays frames of 44,100 Hz output; with keep, the mixed samples are added to the output.
    void Advance(std::uint32_t frames, bool keep = true);
    // The interleaved stereo samples mixed since the last call.
    std::vector<std::int16_t> TakeOutput();
    std::vector<TSoundMixer::TVoiceState> GetVoiceStates() const { return m_mixer->GetVoiceStates(); }
    bool IsPrimaryFormatSet() const { return m_primaryFormatSet; }

private:
    std::shared_ptr<TSoundMixer> m_mixer;
    std::vector<std::int16_t> m_output;
    std::vector<std::int16_t> m_scratch;
    bool m_primaryFormatSet = false;
};

} // namespace Velt
