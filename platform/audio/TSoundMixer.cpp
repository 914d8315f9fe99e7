/*
 * Sums every attached buffer into one stereo output block and keeps what the buffers share: used
 * rings and staging blocks. CreateBuffer makes a buffer that holds a shared pointer to the mixer.
 * Attach and Detach keep the raw pointers that Mix walks, under the same mutex. Work that may take
 * long, such as allocating or silencing memory, happens outside that mutex where it can, so the
 * output thread waits little.
 */
#include "platform/audio/TSoundMixer.h"

#include "core/foundation/TFatalProblem.h"
#include "platform/audio/TMixerBuffer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Velt {

TSoundMixer::TSoundMixer(std::uint32_t writeLeadFrames) : m_writeLeadFrames(writeLeadFrames)
{}

std::unique_ptr<TSoundOutputBuffer> TSoundMixer::CreateBuffer(
    int channels, int samplesPerSecond, std::uint32_t bytes)
{
    // Each sample takes 2 bytes, so a frame is 2 bytes in mono and 4 in stereo: 402 bytes of
    // stereo are refused, as 402 % 4 is 2.
    const std::uint32_t blockAlign = std::uint32_t(std::max(channels, 1)) * 2u;
    if (channels < 1 || channels > 2 || samplesPerSecond < 1000 || samplesPerSecond > 192000 || bytes == 0
        || bytes % blockAlign != 0) {
        return nullptr;
    }
    try {
        // shared_from_this needs a mixer that a shared_ptr already owns; otherwise it throws
        // bad_weak_ptr, which the catch below does not take.
        return std::make_unique<TMixerBuffer>(shared_from_this(), channels, samplesPerSecond, bytes);
    } catch (const std::bad_alloc&) {
        TFatalProblem::ReportMemoryShortage("make a sound buffer of %u bytes", bytes);
        return nullptr;
    }
}

void TSoundMixer::Attach(TMixerBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffers.push_back(buffer);
}

void TSoundMixer::Detach(TMixerBuffer* buffer, std::vector<std::int16_t>&& ring, std::size_t writtenSamples)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Once this returns, Mix can no longer reach the buffer through its raw pointer.
    m_buffers.erase(std::remove(m_buffers.begin(), m_buffers.end(), buffer), m_buffers.end());
    if (m_spareRings.size() < kMaxSpareRings && !ring.empty()) {
        // The limit keeps the fill in TakeRing inside the ring.
        const std::size_t written = std::min(writtenSamples, ring.size());
        m_spareRings.push_back(TSpareRing{std::move(ring), written});
    }
}

std::vector<std::int16_t> TSoundMixer::TakeRing(std::size_t samples)
{
    // The ring is moved out under the mutex and silenced after it is released, so a long fill does
    // not hold up Mix.
    TSpareRing ring;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto spare = std::find_if(m_spareRings.begin(), m_spareRings.end(),
            [samples](const TSpareRing& kept) { return kept.samples.size() == samples; });
        if (spare != m_spareRings.end()) {
            ring = std::move(*spare);
            m_spareRings.erase(spare);
        }
    }
    if (ring.samples.size() != samples) {
        return std::vector<std::int16_t>(samples, 0);
    }
    // Past the end of the writes the ring is still silent.
    std::fill(ring.samples.begin(), ring.samples.begin() + std::ptrdiff_t(ring.writtenSamples), std::int16_t(0));
    return std::move(ring.samples);
}

TSoundMixer::TStagingBlock TSoundMixer::BorrowStaging(std::uint32_t bytes)
{
    TStagingBlock block;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_staging.empty()) {
            block = std::move(m_staging.back());
            m_staging.pop_back();
        }
    }
    // A borrowed block that is too small is replaced, not grown; its old bytes are freed here.
    if (block.size < bytes) {
        // Default-initialised: the caller writes the region, so zeroing it would be wasted.
        block.bytes.reset(new std::uint8_t[bytes]);
        block.size = bytes;
    }
    return block;
}

void TSoundMixer::ReturnStagingLocked(TStagingBlock block)
{
    m_staging.push_back(std::move(block));
}

void TSoundMixer::Mix(std::int16_t* output, std::uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Floats leave room for sums beyond 16 bits: 30000 + 10000 stays 40000 until the clamp below
    // makes it 32767.
    m_accumulator.assign(std::size_t(frames) * kOutputChannels, 0.0f);
    for (TMixerBuffer* buffer : m_buffers) {
        buffer->MixInto(m_accumulator.data(), frames);
    }
    for (std::size_t i = 0; i < m_accumulator.size(); ++i) {
        const float sample = std::clamp(m_accumulator[i], -32768.0f, 32767.0f);
        output[i] = std::int16_t(std::lrint(sample));
    }
}

std::vector<TSoundMixer::TVoiceState> TSoundMixer::GetVoiceStates() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<TVoiceState> states;
    for (const TMixerBuffer* buffer : m_buffers) {
        TVoiceState state;
        state.playing = buffer->m_playing;
        state.looping = buffer->m_looping;
        state.volume = buffer->m_volume;
        // The cursor is given in bytes: frame 10 of a stereo buffer is 10 * 2 * 2 = 40.
        state.playCursor = buffer->FrameIndex() * std::uint32_t(buffer->m_channels) * 2u;
        states.push_back(state);
    }
    return states;
}

} // namespace Velt
