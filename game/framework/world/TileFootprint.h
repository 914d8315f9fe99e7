#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"
#include "game/framework/world/TileRef.h"

#include <functional>
#include <memory>
#include <vector>

class FloorGrid;
class FloorTile;

// Where a tile occupant stands: a grid (held weakly), the anchor tile (the footprint's
// corner with the smallest coordinates), the footprint size, the occupancy group, the
// footprint cells it leaves free (exemptions) and the cells from which it is used (approach
// offsets; only the first is consulted). Tile actors and 3D objects embed one. Plain value;
// main thread only.
class TileFootprint {
public:
    // What the counted cells of a footprint add up to.
    struct CellSums {
        int count = 0;
        Velt::TVec2 offsetSum;   // (dx, dy) relative to the anchor
        Velt::TVec2 positionSum; // the tiles' world points
    };

    TileFootprint();

    std::weak_ptr<FloorGrid> floor;
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
    int group = 4;

    // Moves the anchor so that the footprint lies on the grid, only when the grid is alive
    // and the footprint fits on it.
    void ClampToFloor();
    // Calls visit for every cell of the footprint that lies on the grid (inside its
    // width, height and tile array) and is not exempt, rows first, and sums them.
    CellSums VisitCells(FloorGrid& grid, const std::function<void(FloorTile&)>& visit) const;
    // True when grid and anchor are those given (the grids compared as live objects).
    bool IsAt(const std::weak_ptr<FloorGrid>& grid, int tileX, int tileY) const;
    bool IsOn(const std::weak_ptr<FloorGrid>& grid) const;

    // Moves the occupant to the grid and anchor: nothing (false) when it is there already;
    // otherwise the occupant's ReleaseTiles, the move, its ClaimTiles, and true.
    template <typename Occupant>
    bool MoveTo(Occupant& occupant, const std::weak_ptr<FloorGrid>& grid, int tileX, int tileY)
    {
        return Change(occupant, IsAt(grid, tileX, tileY), [&] {
            floor = grid;
            x = tileX;
            y = tileY;
        });
    }
    // The same for another grid with the anchor kept.
    template <typename Occupant>
    bool MoveToFloor(Occupant& occupant, const std::weak_ptr<FloorGrid>& grid)
    {
        return Change(occupant, IsOn(grid), [&] { floor = grid; });
    }
    // The same for another anchor on the same grid.
    template <typename Occupant>
    bool MoveToTile(Occupant& occupant, int tileX, int tileY)
    {
        return Change(occupant, x == tileX && y == tileY, [&] {
            x = tileX;
            y = tileY;
        });
    }
    // The same for another size.
    template <typename Occupant>
    bool Resize(Occupant& occupant, int width, int height)
    {
        return Change(occupant, w == width && h == height, [&] {
            w = width;
            h = height;
        });
    }

    TileRef GetTile() const { return TileRef(floor, x, y); }
    // The first approach cell; the anchor when there is none.
    TileRef GetApproachTile() const;

    void AddAreaExemption(int dx, int dy) { m_exemptions.emplace_back(dx, dy); }
    void ClearAreaExemptions() { m_exemptions.clear(); }
    bool IsAreaExemption(int dx, int dy) const;
    const std::vector<Velt::TPoint>& GetAreaExemptions() const { return m_exemptions; }
    void AddApproachOffset(int dx, int dy) { m_approachOffsets.emplace_back(dx, dy); }
    void ClearApproachOffsets() { m_approachOffsets.clear(); }

private:
    template <typename Occupant, typename Store>
    static bool Change(Occupant& occupant, bool unchanged, const Store& store)
    {
        if (unchanged) {
            return false;
        }
        occupant.ReleaseTiles();
        store();
        occupant.ClaimTiles();
        return true;
    }

    std::vector<Velt::TPoint> m_exemptions;
    std::vector<Velt::TPoint> m_approachOffsets;
};
