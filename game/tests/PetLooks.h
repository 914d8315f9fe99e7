#pragma once

// The grid that vg_scenes --scene=pet-looks draws and vg_capture_check pet-looks checks: a
// column a kind, a row a look, each pet's draw point on the grid.

#include "core/foundation/TColor.h"

namespace PetLooks {

// The kinds by pet type: the orange cat, the black-and-white cat, the Persian, the Doberman,
// the shepherd, the pug, the white rabbit, the skunk.
constexpr int kKindCount = 8;
constexpr int kKindTypes[kKindCount] = {1, 4, 3, 8, 10, 12, 14, 16};
// The looks by the pet's wants: clean (every want done), dirty (shampoo: fleas), wet
// (drying: drops), dried (brushing: loose fur).
constexpr int kLookCount = 4;
constexpr const char* kLookWants[kLookCount] = {"", "0 ", "2 ", "4 "};
enum Look { kClean, kDirty, kWet, kDried };

// The draw point of the pet of column 0, row 0, and the steps between them.
constexpr int kFirstX = 85;
constexpr int kFirstY = 145;
constexpr int kColumnStep = 90;
constexpr int kRowStep = 135;

constexpr int PetX(int column)
{
    return kFirstX + column * kColumnStep;
}

constexpr int PetY(int row)
{
    return kFirstY + row * kRowStep;
}

const Velt::TColor kBackdropColour(0.98f, 0.95f, 0.9f, 1.0f);

} // namespace PetLooks
