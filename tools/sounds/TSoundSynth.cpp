/*
 * Builds a sound by summing voices into one float track and then converting it to 16-bit samples.
 * Each Add method turns its start and duration into sample positions, shapes a wave with an
 * envelope and adds the result to what the track already holds, so voices may overlap. Whatever
 * would run past the end of the track is cut off. Levels matter only relative to each other,
 * because Render scales the whole mix by its loudest sample and leaves the track unchanged.
 */
#include "tools/sounds/TSoundSynth.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rises over 5 ms and decays to exp(-6), about 0.25%, by the end; the last 20 ms also fade
// linearly to zero, so the cut makes no click.
double PluckEnvelope(double t, double duration)
{
    const double attack = std::min(1.0, t / 0.005);
    const double release = std::min(1.0, (duration - t) / 0.02);
    return attack * release * std::exp(-t * 6.0 / duration);
}

double PadEnvelope(double t, double duration)
{
    // A pad of 2 s rises for 0.5 s, holds for 1 s and falls for 0.5 s.
    const double edge = duration / 4.0;
    return std::min({1.0, t / edge, (duration - t) / edge});
}

// Shorter edges than the pluck's, 2 ms in and 5 ms out, suit knocks that last only some hundredths
// of a second.
double KnockEnvelope(double t, double duration)
{
    const double attack = std::min(1.0, t / 0.002);
    return attack * std::exp(-t * 9.0 / duration) * std::min(1.0, (duration - t) / 0.005);
}

double GlideEnvelope(double t, double duration)
{
    const double attack = std::min(1.0, t / 0.02);
    // The fall takes the last 35% of the duration, so it scales with the length of the glide while
    // the rise stays at 20 ms.
    const double release = std::min(1.0, (duration - t) / (duration * 0.35));
    return attack * release;
}

// The unnamed parameter keeps the signature that AddVoice expects of a wave. The harmonics can
// push the sum above 1, which Render's scaling absorbs.
double WarmWave(double phase, double /*t*/)
{
    return std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
}

double PureWave(double phase, double /*t*/)
{
    return std::sin(phase);
}

} // namespace

// The length is fixed here; no voice extends the track later.
TSoundSynth::TSoundSynth(double seconds) : m_track(std::size_t(seconds * kRate), 0.0f)
{}

// Suits voices of constant pitch only, since the phase is computed directly from the time. The
// start must not be negative, because it becomes an unsigned index.
void TSoundSynth::AddVoice(double start, double duration, double (*envelope)(double, double),
    double (*wave)(double, double), double frequency, double level)
{
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(duration * kRate);
    for (std::size_t i = 0; i < count && first + i < m_track.size(); ++i) {
        const double t = double(i) / kRate;
        m_track[first + i] += float(level * envelope(t, duration) * wave(kTwoPi * frequency * t, t));
    }
}

void TSoundSynth::AddPluck(double start, double frequency, double duration, double level)
{
    AddVoice(start, duration, &PluckEnvelope, &WarmWave, frequency, level);
}

void TSoundSynth::AddKnock(double start, double frequency, double duration, double level)
{
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(duration * kRate);
    // The pitch changes from sample to sample, so the phase is summed step by step; multiplying
    // the current frequency by the time would bend the pitch wrongly. A 1250 Hz knock starts near
    // 1875 Hz and is within 3% of its note after 50 ms.
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < m_track.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch settles from a little above the note, which gives the knock its body.
        phase += kTwoPi * frequency * (1.0 + 0.5 * std::exp(-t * 60.0)) / kRate;
        m_track[first + i] += float(level * KnockEnvelope(t, duration) * PureWave(phase, t));
    }
}

void TSoundSynth::AddPad(double start, double frequency, double duration, double level)
{
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(duration * kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < m_track.size(); ++i) {
        const double t = double(i) / kRate;
        // The vibrato sways the pitch by 0.2% five times a second, less than 1 Hz either way at
        // 440 Hz.
        phase += kTwoPi * frequency * (1.0 + 0.002 * std::sin(kTwoPi * 5.0 * t)) / kRate;
        m_track[first + i] += float(level * PadEnvelope(t, duration) * WarmWave(phase, t));
    }
}

void TSoundSynth::AddGlide(double start, double fromFrequency, double toFrequency, double duration, double level)
{
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(duration * kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < m_track.size(); ++i) {
        const double t = double(i) / kRate;
        // An eased sweep: quick at first, settling towards the target pitch.
        const double eased = 1.0 - (1.0 - t / duration) * (1.0 - t / duration);
        // Halfway through, eased is 0.75, so a glide from 400 to 800 Hz has already reached 700
        // Hz.
        const double frequency = fromFrequency + (toFrequency - fromFrequency) * eased;
        phase += kTwoPi * frequency * (1.0 + 0.01 * std::sin(kTwoPi * 7.0 * t)) / kRate;
        m_track[first + i] += float(level * GlideEnvelope(t, duration) * WarmWave(phase, t));
    }
}

void TSoundSynth::AddChime(double start, double frequency, double duration, double level)
{
    // Partials of a small bell: the note, and two above it that are not its harmonics.
    const double partials[][3] = {{1.0, 1.0, 5.0}, {2.76, 0.3, 11.0}, {5.4, 0.12, 18.0}};
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(duration * kRate);
    for (std::size_t i = 0; i < count && first + i < m_track.size(); ++i) {
        const double t = double(i) / kRate;
        // The strike takes 3 ms and the last 20 ms fade to zero, whatever the partials still hold.
        const double edges = std::min({1.0, t / 0.003, (duration - t) / 0.02});
        double sample = 0.0;
        // Each row gives the frequency ratio, the level and the decay rate. By the end the note
        // itself has decayed to exp(-5), about 0.7%, and the higher partials to far less.
        for (const auto& partial : partials)
            sample += partial[1] * std::exp(-t * partial[2] / duration)
                * std::sin(kTwoPi * frequency * partial[0] * t);
        m_track[first + i] += float(level * edges * sample);
    }
}

void TSoundSynth::AddHiss(double start, double duration, double level)
{
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(duration * kRate);
    // One-pole filters: a high pass near 1.8 kHz under a low pass near 6 kHz.
    const double dt = 1.0 / kRate;
    const double highRc = 1.0 / (kTwoPi * 1800.0), lowRc = 1.0 / (kTwoPi * 6000.0);
    const double highKeep = highRc / (highRc + dt), lowTake = dt / (lowRc + dt);
    // The fixed start value makes every call produce the same noise, so the output is repeatable.
    std::uint32_t seed = 0x2545F491u;
    double previous = 0.0, high = 0.0, low = 0.0;
    for (std::size_t i = 0; i < count && first + i < m_track.size(); ++i) {
        const double t = double(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits map to the range from -1 up to just below 1; a shifted value of 2^23
        // gives 0.
        const double white = double(seed >> 8) / double(1u << 23) - 1.0;
        // The high pass passes on changes of the input and lets a steady level die away, so it
        // needs the previous noise sample.
        high = highKeep * (high + white - previous);
        previous = white;
        low += lowTake * (high - low);
        // The fade starts after 40% of the duration: at 0.2 s for a hiss of 0.5 s.
        const double envelope = std::min({1.0, t / 0.012, (duration - t) / (0.6 * duration)});
        m_track[first + i] += float(level * envelope * low);
    }
}

std::vector<std::int16_t> TSoundSynth::Render(double peakLevel) const
{
    float peak = 0.0f;
    for (float sample : m_track) {
        peak = std::max(peak, std::abs(sample));
    }
    // A silent track gets scale 0 instead of a division by zero. With a peak of 0.8 and peakLevel
    // 0.5 the scale is about 20479, which puts the loudest sample near 16384.
    const double scale = peak > 0.0f ? peakLevel * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> samples(m_track.size());
    for (std::size_t i = 0; i < m_track.size(); ++i) {
        // The clamp keeps the conversion within 16 bits even when peakLevel is above 1.
        samples[i] = std::int16_t(std::lrint(std::clamp(m_track[i] * scale, -32767.0, 32767.0)));
    }
    return samples;
}

} // namespace Velt
