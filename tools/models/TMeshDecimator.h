#pragma once

#include "tools/models/TTriangleMesh.h"

#include <cstddef>
#include <functional>

namespace VeltTools {

// Makes a closed mesh coarser by joining the two corners of an edge into one: first every
// edge much shorter than the usual one (at its middle), then the edge that changes the
// shape least (the sum of squared distances from the planes of the corners' original
// triangles), until no more than the target number of triangles remain or no edge can be
// joined without folding a triangle over or breaking the surface apart; a closed surface
// stays closed. The place function puts each corner the second stage joins where it
// belongs (onto the true surface). Deterministic; single-threaded.
class TMeshDecimator {
public:
    using TPlace = std::function<VgArt::TPoint3(const VgArt::TPoint3&)>;

    static TTriangleMesh Decimate(const TTriangleMesh& mesh, size_t targetTriangles, const TPlace& place);
};

} // namespace VeltTools
