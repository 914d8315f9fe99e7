#pragma once

#include <algorithm>

namespace Velt {

// The nearest whole number, halves away from zero; values beyond a billion either way are
// clamped first, so that the conversion cannot overflow.
inline int RoundHalfAway(float v)
{
    v = std::clamp(v, -1.0e9f, 1.0e9f);
    return int(v < 0.0f ? v - 0.5f : v + 0.5f);
}

// The whole number towards zero, clamped the same way.
inline int TruncateClamped(float v)
{
    return int(std::clamp(v, -1.0e9f, 1.0e9f));
}

} // namespace Velt
