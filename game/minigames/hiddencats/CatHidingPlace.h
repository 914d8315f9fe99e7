#pragma once

#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

// Where one cat of the hidden-cats room hides: its draw offset on the screen, the animation
// it plays until replaced (none keeps the pet's own), its rotation in radians (kept when
// not given) and, for the cats that bob over a wall, the lowered offset it sinks to.
// Plain constant data.
struct CatHidingPlace {
    static constexpr int kLayerCount = 5;
    static constexpr int kCatsPerLayer = 5;

    Velt::TVec2 offset;
    // Null: the pet's default animation.
    const char* animation;
    bool turns;
    Velt::TVec3 rotation;
    bool bobs;
    Velt::TVec2 loweredOffset;

    // The place of the cat at index 0 to 4 of layer 1 to 5 (back to front); a layer or index
    // outside those ranges gives the first place.
    static const CatHidingPlace& Of(int layer, int index);
};
