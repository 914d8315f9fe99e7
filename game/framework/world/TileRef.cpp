/*
 * Compares tile addresses by live grid, then by coordinates.
 */
#include "game/framework/world/TileRef.h"

bool operator==(const TileRef& a, const TileRef& b)
{
    return a.floor.lock() == b.floor.lock() && a.x == b.x && a.y == b.y;
}
