/*
 * Drives a TSoundMixer by hand in place of an audio callback: time passes only in Advance, and
 * TakeOutput hands over what was mixed. Buffers come straight from the mixer and share ownership
 * of it.
 */
#include "platform/audio/TVirtualSoundDevice.h"

#include "core/sound/TSoundOutputBuffer.h"

namespace Velt {

TVirtualSoundDevice::TVirtualSoundDevice(std::uint32_t writeLeadFrames)
    : m_mixer(std::make_shared<TSoundMixer>(writeLeadFrames))
{}

bool TVirtualSoundDevice::SetPrimaryFormat(int channels, int samplesPerSecond, int bitsPerSample)
{
    // A refused format also clears the flag that an earlier accepted one had set.
    m_primaryFormatSet = channels == TSoundMixer::kOutputChannels
        && samplesPerSecond == TSoundMixer::kOutputRate && bitsPerSample == 16;
    return m_primaryFormatSet;
}

std::unique_ptr<TSoundOutputBuffer> TVirtualSoundDevice::CreateBuffer(
    int channels, int samplesPerSecond, std::uint32_t bytes)
{
    return m_mixer->CreateBuffer(channels, samplesPerSecond, bytes);
}

void TVirtualSoundDevice::Advance(std::uint32_t frames, bool keep)
{
    m_scratch.resize(std::size_t(frames) * TSoundMixer::kOutputChannels);
    // Mix runs even without keep, so the play cursors advance although the samples are dropped.
    m_mixer->Mix(m_scratch.data(), frames);
    if (keep) {
        m_output.insert(m_output.end(), m_scratch.begin(), m_scratch.end());
    }
}

std::vector<std::int16_t> TVirtualSoundDevice::TakeOutput()
{
    std::vector<std::int16_t> output;
    // The swap leaves m_output empty, so the next call returns only later samples.
    output.swap(m_output);
    return output;
}

} // namespace Velt
