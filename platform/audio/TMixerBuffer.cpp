/*
 * Feeds one ring of 16-bit samples into the mixer's stereo accumulator. A writer fills a staging
 * block between Lock and Unlock, and Unlock copies it into the ring under the mixer's mutex, the
 * same mutex under which MixInto reads. MixInto copies frame for frame when the rates match and
 * interpolates otherwise. Both ways advance m_position, from which GetCurrentPosition derives the
 * cursors that show how far playback has come.
 */
#include "platform/audio/TMixerBuffer.h"

#include "platform/audio/TSoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Velt {

// The ring is counted in 16-bit samples (bytes / 2) and m_frames in whole frames. m_step is the
// rate ratio in 32.32 fixed point: a sound at half the output rate gets 0x80000000, half a frame
// per output frame. Attach comes last, so that the mixer meets a fully initialised buffer.
TMixerBuffer::TMixerBuffer(
    std::shared_ptr<TSoundMixer> mixer, int channels, int samplesPerSecond, std::uint32_t bytes)
    : m_mixer(std::move(mixer)),
      m_channels(channels),
      m_frames(bytes / (std::uint32_t(channels) * 2u)),
      m_ring(m_mixer->TakeRing(std::size_t(bytes) / 2u)),
      m_step((std::uint64_t(samplesPerSecond) << 32) / std::uint64_t(TSoundMixer::kOutputRate))
{
    m_mixer->Attach(this);
}

TMixerBuffer::~TMixerBuffer()
{
    // Along with the ring goes the number of samples up to the highest write, rounded up: 5 bytes
    // count as 3 samples.
    m_mixer->Detach(this, std::move(m_ring), (m_writtenEnd + 1u) / 2u);
}

bool TMixerBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, void** region)
{
    // Added in 64 bits, so that a large offset cannot wrap round and pass the range check. A
    // region running past the end of the ring is refused, not wrapped; the caller has to lock the
    // two parts separately.
    const std::uint64_t end = std::uint64_t(offset) + bytes;
    if (region == nullptr || bytes == 0 || end > m_ring.size() * 2u) {
        return false;
    }
    // A second Lock before Unlock hands out the same region, grown when needed.
    if (m_staging.size < bytes) {
        m_staging = m_mixer->BorrowStaging(bytes);
    }
    m_lockOffset = offset;
    m_lockBytes = bytes;
    *region = m_staging.bytes.get();
    return true;
}

bool TMixerBuffer::Unlock(void* region, std::uint32_t bytes)
{
    // The region must be the block now on loan, so a second Unlock with the old pointer fails.
    // Fewer bytes than were locked may be given; only those are copied.
    if (region == nullptr || region != m_staging.bytes.get() || bytes > m_lockBytes) {
        return false;
    }
    // Held during the copy, so that the mixing never reads a half-written region.
    std::lock_guard<std::mutex> lock(m_mixer->m_mutex);
    std::memcpy(reinterpret_cast<std::uint8_t*>(m_ring.data()) + m_lockOffset, m_staging.bytes.get(), bytes);
    m_writtenEnd = std::max(m_writtenEnd, m_lockOffset + bytes);
    m_mixer->ReturnStagingLocked(std::move(m_staging));
    m_staging = {};
    m_lockBytes = 0;
    return true;
}

bool TMixerBuffer::Play(bool looping)
{
    std::lock_guard<std::mutex> lock(m_mixer->m_mutex);
    // The position is left alone, so playing after Stop goes on where it stopped. A sound that ran
    // to its end has already been set back to 0.
    m_playing = true;
    m_looping = looping;
    return true;
}

bool TMixerBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(m_mixer->m_mutex);
    m_playing = false;
    return true;
}

bool TMixerBuffer::GetCurrentPosition(std::uint32_t& play, std::uint32_t& write)
{
    std::lock_guard<std::mutex> lock(m_mixer->m_mutex);
    const std::uint32_t blockAlign = std::uint32_t(m_channels) * 2u;
    const std::uint32_t frame = FrameIndex();
    play = frame * blockAlign;
    // The write cursor runs ahead of the play cursor by the mixer's lead and wraps with the ring:
    // at frame 900 of 1000 with a lead of 200 it stands at frame 100.
    write = std::uint32_t((std::uint64_t(frame) + m_mixer->GetWriteLeadFrames()) % m_frames) * blockAlign;
    return true;
}

std::uint32_t TMixerBuffer::GetStatus()
{
    std::lock_guard<std::mutex> lock(m_mixer->m_mutex);
    return (m_playing ? kStatusPlaying : 0u) | (m_playing && m_looping ? kStatusLooping : 0u);
}

bool TMixerBuffer::SetVolume(long hundredthsOfDecibel)
{
    if (hundredthsOfDecibel < kVolumeMin || hundredthsOfDecibel > kVolumeMax) {
        return false;
    }
    // Amplitude is 10^(dB/20), and the volume is in hundredths of a decibel, hence 2000: -600
    // gives about 0.5. The minimum is made fully silent, which the formula would only approach.
    const float gain = hundredthsOfDecibel == kVolumeMin
        ? 0.0f
        : float(std::pow(10.0, double(hundredthsOfDecibel) / 2000.0));
    std::lock_guard<std::mutex> lock(m_mixer->m_mutex);
    m_volume = hundredthsOfDecibel;
    m_gain = gain;
    return true;
}

void TMixerBuffer::MixInto(float* accumulator, std::uint32_t frames)
{
    if (!m_playing) {
        return;
    }
    // Exactly one source frame per output frame, so no interpolation is needed.
    if (m_step == (std::uint64_t(1) << 32)) {
        MixSameRate(accumulator, frames);
    } else {
        MixResampled(accumulator, frames);
    }
}

void TMixerBuffer::MixSameRate(float* accumulator, std::uint32_t frames)
{
    const std::int16_t* ring = m_ring.data();
    const float gain = m_gain;
    std::uint32_t index = FrameIndex();
    std::uint32_t done = 0;
    while (done < frames) {
        // The end is handled at the top of the loop. A sound that ends just as the output is full
        // therefore stops only at the next call.
        if (index >= m_frames) {
            index = 0;
            if (!m_looping) {
                m_playing = false;
                break;
            }
        }
        // A run up to the end of the ring or of the output.
        const std::uint32_t run = std::min(frames - done, m_frames - index);
        float* out = accumulator + 2 * std::size_t(done);
        if (m_channels == 2) {
            const std::int16_t* in = ring + 2 * std::size_t(index);
            for (std::uint32_t k = 0; k < 2 * run; ++k) {
                // Added at 16-bit scale without clamping; the accumulator can go beyond that range
                // while several buffers are summed.
                out[k] += float(in[k]) * gain;
            }
        } else {
            const std::int16_t* in = ring + index;
            for (std::uint32_t k = 0; k < run; ++k) {
                const float value = float(in[k]) * gain;
                // Mono goes to both output channels at full level.
                out[2 * k] += value;
                out[2 * k + 1] += value;
            }
        }
        done += run;
        index += run;
    }
    // Keeps a looping cursor inside the ring between calls, as GetCurrentPosition reports it
    // directly.
    if (index >= m_frames && m_looping) {
        index = 0;
    }
    m_position = std::uint64_t(index) << 32;
}

void TMixerBuffer::MixResampled(float* accumulator, std::uint32_t frames)
{
    const std::uint64_t ringLength = std::uint64_t(m_frames) << 32;
    const std::int16_t* ring = m_ring.data();
    const bool stereo = m_channels == 2;
    const float gain = m_gain;
    std::uint64_t position = m_position;
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (position >= ringLength) {
            if (!m_looping) {
                m_playing = false;
                position = 0;
                break;
            }
            // One subtraction is enough as long as a step is no longer than the ring. The fraction
            // survives, so the loop keeps its exact pitch.
            position -= ringLength;
        }
        const std::uint32_t index = std::uint32_t(position >> 32);
        // The last frame blends into the first, which makes the loop seam smooth.
        const std::uint32_t next = index + 1 == m_frames ? 0 : index + 1;
        const float fraction = float(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        const std::size_t a = std::size_t(index) * std::size_t(m_channels);
        const std::size_t b = std::size_t(next) * std::size_t(m_channels);
        // Linear interpolation: between 100 and 200 with fraction 0.25 it gives 125. The
        // difference is taken as int, so it cannot overflow 16 bits.
        const float left = ring[a] + (ring[b] - ring[a]) * fraction;
        const float right = stereo ? ring[a + 1] + (ring[b + 1] - ring[a + 1]) * fraction : left;
        accumulator[2 * i] += left * gain;
        accumulator[2 * i + 1] += right * gain;
        position += m_step;
    }
    if (m_playing && m_looping && position >= ringLength) {
        position -= ringLength;
    }
    m_position = position;
}

} // namespace Velt
