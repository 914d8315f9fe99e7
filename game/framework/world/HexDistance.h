#pragma once

#include <cstdint>

// Steps between tiles (x1, y1) and (x2, y2) of a floor grid, whose tiles touch six
// neighbours: the four along the axes and the diagonal pair (+1, +1) and (-1, -1). With
// dx = x1 - x2 and dy = y1 - y2 it is the larger of |dx| and |dy| when their signs do not
// oppose, else |dx| + |dy|. Any ints give the exact count (wrapped to 32 bits beyond it).
std::uint32_t HexDistance(int x1, int y1, int x2, int y2);
