#pragma once

#include "tools/common/PetAnatomy.h"

#include <array>
#include <vector>

namespace VeltTools {

// A closed surface as shared corners and triangles, each triangle counter-clockwise seen
// from outside.
struct TTriangleMesh {
    std::vector<VgArt::TPoint3> positions;
    std::vector<std::array<int, 3>> triangles;
};

} // namespace VeltTools
