#pragma once

#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

// A named point of an animation frame, in frame pixels.
struct TAnimAnchor {
    TString name;
    int32_t x = 0;
    int32_t y = 0;
};

} // namespace Velt
