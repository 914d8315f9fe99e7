#pragma once

#include "core/foundation/ClassIdentity.h"

// The steps of a belt's speed control: the speed factor halves or doubles with each press,
// between 0.25 and 8, and each of the six steps has an LED label. The slowest step needs the
// shop upgrade at position 0; 4 needs the upgrade at position 1 or 32, and 8 the one at
// position 32. A press at a limit keeps the factor. Stateless; any thread.
class ConveyorSpeed final {
public:
    VG_DECLARE_ROOT_CLASS(ConveyorSpeed);

    // The upgrades that open the speed steps.
    static constexpr int kSlowestUpgrade = 0;
    static constexpr int kFasterUpgrade = 1;
    static constexpr int kFastestUpgrade = 32;
    // The factor at which the game mode counts time at ludicrous speed.
    static constexpr float kLudicrousFactor = 8.0f;

    // The factor after a press of the slower button.
    static float Slower(float factor, bool slowestBought);
    // The factor after a press of the faster button.
    static float Faster(float factor, bool fasterBought, bool fastestBought);
    // The string-table label of a step ("conv_v_slow" .. "conv_ludicrous"); null for a
    // factor that is none of the six steps exactly.
    static const char* LabelKey(float factor);

private:
    ConveyorSpeed() = default;
};
