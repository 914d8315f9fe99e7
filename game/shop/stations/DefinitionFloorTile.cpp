/*
 * Turns a definition's three floats into a floor grid and a tile on it; the out parameter is
 * written after the last check has passed.
 */
#include "game/shop/stations/DefinitionFloorTile.h"

#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"

#include <cmath>

using namespace Velt;

std::shared_ptr<FloorGrid> FindDefinitionFloorTile(const TVec3& place, TPoint& tile)
{
    // Also refuses NaN, which compares false.
    const float limit = 1.0e9f;
    // Casting a float outside int's range is undefined, so this guards the casts below.
    const bool whole = std::fabs(place.x) < limit && std::fabs(place.y) < limit && std::fabs(place.z) < limit;
    const FloorGridManager* grids = FloorGridManager::GetCurrent();
    if (grids == nullptr || !whole) {
        return nullptr;
    }
    const std::shared_ptr<FloorGrid> grid = grids->GetGrid(int(place.z));
    if (grid == nullptr || !grid->IsValidTile(int(place.x), int(place.y))) {
        return nullptr;
    }
    tile = TPoint(int(place.x), int(place.y));
    return grid;
}
