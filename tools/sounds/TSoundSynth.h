#pragma once

#include <cstdint>
#include <vector>

namespace Velt {

// A small mono synthesiser for the sample sounds: notes of soft sine-based voices with
// smooth envelopes are added into a float track of a fixed length, which is then turned
// into 16-bit samples. One style for every sound: warm, rounded, never harsh.
class TSoundSynth {
public:
    static constexpr int kRate = 44100;

    explicit TSoundSynth(double seconds);

    // A plucked note: fast attack, exponential decay with a soft second harmonic.
    void AddPluck(double start, double frequency, double duration, double level);
    // A marimba-like knock: a short sine with a quickly falling pitch.
    void AddKnock(double start, double frequency, double duration, double level);
    // A slow pad: attack and release of a quarter of the duration, gentle vibrato.
    void AddPad(double start, double frequency, double duration, double level);
    // A voiced glide, as of an animal's call: the pitch moves smoothly from one frequency
    // to the other under a rounded envelope, with a light vibrato.
    void AddGlide(double start, double fromFrequency, double toFrequency, double duration, double level);
    // A soft bell: the note with two quieter inharmonic partials that fade faster, struck
    // and ringing out.
    void AddChime(double start, double frequency, double duration, double level);
    // A breathy hiss, as of a cross cat: noise from a fixed seed, kept to the upper middle of
    // the hearing range, in at once and fading out.
    void AddHiss(double start, double duration, double level);

    // The track as 16-bit samples, scaled so that its peak lies at peakLevel of full scale.
    std::vector<std::int16_t> Render(double peakLevel) const;

private:
    void AddVoice(double start, double duration, double (*envelope)(double t, double duration),
        double (*wave)(double phase, double t), double frequency, double level);

    std::vector<float> m_track;
};

} // namespace Velt
