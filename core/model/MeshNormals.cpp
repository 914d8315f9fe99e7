/*
 * Fills in missing vertex normals by adding up triangle cross products per vertex and normalising
 * the sums. Which vertices lack a normal is recorded before the first sum is written, because the
 * sums build up in the same normal fields that the test reads.
 */
#include "core/model/MeshNormals.h"

#include <cstddef>

namespace Velt {

namespace {

const TVec3 kNoNormal(0.0f, 0.0f, 0.0f);

void AddFaceNormal(
    std::vector<TMeshVertex>& vertices, const std::vector<bool>& done, uint32_t a, uint32_t b, uint32_t c)
{
    const std::size_t count = vertices.size();
    if (a >= count || b >= count || c >= count)
        return;
    const TVec3& p0 = vertices[a].position;
    // The cross product is twice as long as the triangle's area, which gives the weighting; a
    // triangle that repeats an index yields zero and adds nothing.
    const TVec3 face = Cross(vertices[b].position - p0, vertices[c].position - p0);
    for (uint32_t corner : {a, b, c}) {
        if (!done[corner])
            vertices[corner].normal += face;
    }
}

} // namespace

void GenerateMeshNormals(
    std::vector<TMeshVertex>& vertices, const std::vector<uint16_t>& indices, int32_t primitiveType)
{
    if (primitiveType != kTriangleList && primitiveType != kTriangleStrip && primitiveType != kTriangleFan)
        return;
    std::vector<bool> done(vertices.size());
    bool allDone = true;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        done[i] = vertices[i].normal != kNoNormal;
        allDone = allDone && done[i];
    }
    if (allDone)
        return;

    const std::size_t stride = primitiveType == kTriangleList ? 3 : 1;
    // Writing k + 2 < size() avoids the unsigned wrap of size() - 2 on very short lists. By index
    // position, a fan goes (0, 1, 2), (0, 2, 3) and a strip (0, 1, 2), (2, 1, 3).
    for (std::size_t k = 0; k + 2 < indices.size(); k += stride) {
        if (primitiveType == kTriangleFan)
            AddFaceNormal(vertices, done, indices[0], indices[k + 1], indices[k + 2]);
        else if (primitiveType == kTriangleStrip && k % 2 == 1)
            AddFaceNormal(vertices, done, indices[k + 1], indices[k], indices[k + 2]);
        else
            AddFaceNormal(vertices, done, indices[k], indices[k + 1], indices[k + 2]);
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!done[i])
            vertices[i].normal.Normalize();
    }
}

} // namespace Velt
