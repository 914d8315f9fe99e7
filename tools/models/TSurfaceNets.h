#pragma once

#include "tools/models/TTriangleMesh.h"

namespace VeltTools {

class TPetField;

// Turns a field's zero surface into triangles: the field is sampled on a grid of the given
// step over its bounds; every grid cell the surface passes through gives one corner, placed
// where the surface crosses the cell's edges and then moved onto the surface, and every
// grid edge the surface crosses gives the two triangles joining the four cells around it.
// Deterministic; single-threaded.
class TSurfaceNets {
public:
    static TTriangleMesh Build(const TPetField& field, float step);
};

} // namespace VeltTools
