#pragma once

#include "tools/common/PetAnatomy.h"

#include <array>
#include <cstddef>
#include <vector>

namespace VeltTools {

// An animal's skin as one closed, smooth mesh ready for a COLLADA document: the surface of
// its blobs melted together, made coarse where it is flat and kept fine where it bends,
// each corner with the surface's normal (so shading and outlines run smoothly across the
// whole body), its place on the skin texture (the side view of the anatomy's frame, or a
// towel's small area of it) and up to three bones that move it, their weights summing to 1.
// Deterministic.
class TPetSkinMesh {
public:
    struct TInfluence {
        int bone;
        float weight;
    };

    // The mesh of the anatomy with about the given number of triangles.
    static TPetSkinMesh Build(const VgArt::TPetAnatomy& anatomy, size_t targetTriangles);

    std::vector<VgArt::TPoint3> positions;
    std::vector<VgArt::TPoint3> normals;
    // Texture coordinates (u, v) with v from the picture's top, as the painter lays it out:
    // one per position, then more for the corners along the seams between a towel and the
    // coat, where each side of the seam takes its texels from its own area.
    std::vector<std::array<float, 2>> texcoords;
    std::vector<std::vector<TInfluence>> influences;
    // Counter-clockwise seen from outside.
    std::vector<std::array<int, 3>> triangles;
    // Per triangle, the texture coordinate of each corner; the corner's own position index
    // away from the seams.
    std::vector<std::array<int, 3>> texcoordCorners;
};

} // namespace VeltTools
