#pragma once

#include "core/graphics/TVertexArray.h"

#include <cstdint>
#include <vector>

namespace Velt {

// Completes the normals of a lit triangle mesh (list, strip or fan; other primitive types
// are left alone). A vertex that has a normal keeps it; every other vertex gets the
// normalised sum of the unnormalised face normals (p1 - p0) x (p2 - p0) of its triangles,
// so larger triangles weigh more, or stays (0, 0, 0) when that sum is zero. Every second
// triangle of a strip is wound the other way round and is turned back before its normal is
// taken, so a flat strip has one facing. Corners outside the vertex array are skipped.
void GenerateMeshNormals(
    std::vector<TMeshVertex>& vertices, const std::vector<uint16_t>& indices, int32_t primitiveType);

} // namespace Velt
