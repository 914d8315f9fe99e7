#pragma once

// Where a pet's heart meter stands on the screen, and whether two meters read as one: a
// heart every 15 px from 20 px left of the pet and 20 px above it, as the pet draws it, and
// two rows at one height closer than a gap side by side run together. Main thread only (the
// heart's picture is read from the game's assets).

#include "core/foundation/TVec2.h"

class Cat;

namespace ShopTest {

struct HeartRowBox {
    float left;
    float right;
    float top;
    float bottom;
};

// The box of the pet's meter at its fullest, the pet drawn at the point.
HeartRowBox FullHeartRowAt(const Cat& pet, const Velt::TVec2& drawnAt);

bool HeartRowsRunTogether(const HeartRowBox& a, const HeartRowBox& b);

} // namespace ShopTest
