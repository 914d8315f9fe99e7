#pragma once

#include <memory>

class FloorGrid;

// The address of one tile: a grid, held weakly, and the tile's x and y on it. A reference
// whose grid has gone away counts as having no grid.
struct TileRef {
    std::weak_ptr<FloorGrid> floor;
    int x = 0;
    int y = 0;

    TileRef() = default;
    TileRef(std::weak_ptr<FloorGrid> floor_, int x_, int y_) : floor(std::move(floor_)), x(x_), y(y_) {}
};

// Equal when the live grids are the same object (two expired or empty references compare
// equal) and x and y are equal.
bool operator==(const TileRef& a, const TileRef& b);
inline bool operator!=(const TileRef& a, const TileRef& b)
{
    return !(a == b);
}
