#pragma once

#include "tools/models/TTriangleMesh.h"

namespace VeltTools {

class TPetField;

// Turns a field's zero surface into a closed mesh: the field is sampled on a grid of the
// given step over its bounds, every grid cube is cut into six tetrahedra along its main
// diagonal (the same way in every cube, so that neighbours share their faces' cuts), and
// each tetrahedron the surface passes through gives one or two triangles whose corners lie
// where the field, taken as linear along the edge, crosses zero (each crossing shared by
// all the tetrahedra round that edge). The result is one closed sheet with every edge
// shared by two triangles, whatever thin parts or narrow gaps the shape has.
// Deterministic; single-threaded.
class TIsoSurface {
public:
    static TTriangleMesh Build(const TPetField& field, float step);
};

} // namespace VeltTools
