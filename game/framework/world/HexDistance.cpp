/*
 * Counts the steps between two tiles on a six-neighbour grid.
 */
#include "game/framework/world/HexDistance.h"

#include <algorithm>
#include <cstdlib>

std::uint32_t HexDistance(int x1, int y1, int x2, int y2)
{
    // 64-bit differences: no int difference overflows them.
    const long long dx = (long long)x1 - x2;
    const long long dy = (long long)y1 - y2;
    const long long ax = std::llabs(dx);
    const long long ay = std::llabs(dy);
    // From (0, 0), tile (2, 3) is 3 steps away, but (2, -3) is 5.
    const bool opposite = (dx < 0 && dy > 0) || (dx > 0 && dy < 0);
    return std::uint32_t(opposite ? ax + ay : std::max(ax, ay));
}
