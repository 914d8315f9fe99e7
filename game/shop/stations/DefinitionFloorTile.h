#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec3.h"

#include <memory>

class FloorGrid;

// The tile that a data-object definition's "floorpos" names: x and y truncated towards zero
// are the tile, z truncated is the number of the current floor-grid manager's grid. Empty
// (tile untouched) when no manager is current, a value does not fit a whole number, the
// manager has no such grid or the tile lies outside it. Main thread only.
std::shared_ptr<FloorGrid> FindDefinitionFloorTile(const Velt::TVec3& place, Velt::TPoint& tile);
