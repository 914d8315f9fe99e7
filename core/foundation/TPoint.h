#pragma once

#include <cstdint>

namespace Velt {

// Integer point: pointer positions, offsets and registration points in pixels.
class TPoint {
public:
    int32_t x = 0;
    int32_t y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
};

} // namespace Velt
