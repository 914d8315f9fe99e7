#pragma once

// The row that vg_scenes --scene=burrito-hearts draws and vg_capture_check burrito-hearts
// checks: two kinds of cat, each once with its burrito wrap still to come and once without,
// every pet at full health (three full hearts), each pet's draw point on the row.

#include "core/foundation/TColor.h"

namespace BurritoHearts {

// The pets from left to right: the orange cat and the black-and-white cat, each without and
// with the wrap to come.
constexpr int kPetCount = 4;
constexpr int kPetTypes[kPetCount] = {1, 1, 4, 4};
constexpr bool kWantsWrapFirst[kPetCount] = {false, true, false, true};

constexpr int kFirstX = 160;
constexpr int kStepX = 160;
constexpr int kRowY = 300;

constexpr int PetX(int index)
{
    return kFirstX + index * kStepX;
}

const Velt::TColor kBackdropColour(0.98f, 0.95f, 0.9f, 1.0f);

} // namespace BurritoHearts
