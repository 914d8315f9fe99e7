#pragma once

#include <memory>

namespace Velt {
class TTexture;
}

// A device cursor image: the picture (empty: the standard arrow) and its hot spot.
struct CursorImage {
    std::shared_ptr<Velt::TTexture> texture;
    int hotX = 0;
    int hotY = 0;
};
