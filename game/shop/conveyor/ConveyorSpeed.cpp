/*
 * Halves or doubles a belt's speed factor within the limits that the bought upgrades allow, and
 * finds the label key for the result.
 */
#include "game/shop/conveyor/ConveyorSpeed.h"

#include <algorithm>

VG_DEFINE_ROOT_CLASS(ConveyorSpeed);

namespace {

struct SpeedStep {
    float factor;
    const char* labelKey;
};

const SpeedStep kSpeedSteps[] = {{0.25f, "conv_v_slow"}, {0.5f, "conv_slow"}, {1.0f, "conv_norm"},
    {2.0f, "conv_high"}, {4.0f, "conv_v_high"}, {8.0f, "conv_ludicrous"}};

} // namespace

float ConveyorSpeed::Slower(float factor, bool slowestBought)
{
    const float lowest = slowestBought ? 0.25f : 0.5f;
    return std::max(factor * 0.5f, lowest);
}

float ConveyorSpeed::Faster(float factor, bool fasterBought, bool fastestBought)
{
    float highest = 2.0f;
    // Tested first because the fastest upgrade alone opens both 4 and 8, whether or not the faster
    // one was bought.
    if (fastestBought) {
        highest = kLudicrousFactor;
    } else if (fasterBought) {
        highest = 4.0f;
    }
    return std::min(factor * 2.0f, highest);
}

const char* ConveyorSpeed::LabelKey(float factor)
{
    // The exact comparison works because the steps are powers of two, which halving and doubling
    // reach without rounding.
    for (const SpeedStep& step : kSpeedSteps) {
        if (step.factor == factor) {
            return step.labelKey;
        }
    }
    return nullptr;
}
