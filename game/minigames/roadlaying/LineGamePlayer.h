#pragma once

#include "core/foundation/TColor.h"

#include <memory>

namespace Velt {
class TTexture;
}

// One player of the road-laying game: the flag planted on the hexes it claims, the tint of
// its roads and the number of hexes it has claimed. Plain value.
struct LineGamePlayer {
    std::shared_ptr<Velt::TTexture> flag;
    Velt::TColor colour = Velt::TColor(1.0f, 1.0f, 1.0f, 1.0f);
    int claims = 0;
};
