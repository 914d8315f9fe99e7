#include "tools/sounds/TypingSounds.h"

#include "tools/sounds/TSoundSynth.h"

namespace Velt {

namespace {

// One click: a bright tick of the key cap over the duller knock of the key reaching the
// bottom a few milliseconds later.
struct TClick {
    double tick;      // Hz
    double body;      // Hz
    double bodyDelay; // seconds after the tick
    double level;
};

constexpr TClick kClicks[kTypingSoundCount] = {
    {3400.0, 820.0, 0.006, 0.9},
    {3100.0, 760.0, 0.008, 1.0},
    {3700.0, 880.0, 0.005, 0.85},
    {2900.0, 700.0, 0.007, 0.95},
};

} // namespace

std::vector<std::int16_t> TypingSound(int number)
{
    const TClick& click = kClicks[number >= 1 && number <= kTypingSoundCount ? number - 1 : 0];
    TSoundSynth synth(0.07);
    synth.AddKnock(0.0, click.tick, 0.012, 0.35 * click.level);
    synth.AddKnock(click.bodyDelay, click.body, 0.04, click.level);
    // Soft: well below the button click, since it repeats with every letter.
    return synth.Render(0.28);
}

} // namespace Velt
