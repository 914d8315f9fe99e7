#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "game/minigames/hexmap/BoardEdge.h"

#include <memory>
#include <vector>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

class City;
class FloorGrid;
class GSActor;
class HexTerrain;
class Road;

// The board that the two hex games play on: the 7 x 7 floor grid of the hex lattice, the
// seven hexes on it (their kinds dealt without replacement by the engine's 15-bit generator,
// in board order), and the roads and cities the players lay. It checks no rule: a game
// decides what may be laid and tests the tiles first. Empty, without a grid, until Build.
// Main thread.
class HexBoard {
public:
    // The grid and the seven hexes; call once.
    void Build();

    // Whether the point is a tile of the grid; false without one.
    bool IsValidTile(int x, int y) const;
    // Whether both ends of the edge are tiles of the grid.
    bool IsValidEdge(const BoardEdge& edge) const;
    // The tile's position on the screen; (0, 0) without a grid.
    Velt::TVec2 TilePosition(int x, int y) const;
    // The midpoint of the edge on the screen; (0, 0) unless both ends are tiles.
    Velt::TVec2 EdgeMiddle(const BoardEdge& edge) const;

    // A road of the owner along the edge, tinted; the ends are not tested.
    void LayRoad(int owner, const Velt::TColor& tint, const BoardEdge& edge);
    // A city of the owner showing the flag on the tile; the tile is not tested.
    void FoundCity(int owner, std::shared_ptr<Velt::TTexture> flag, int x, int y);

    // The marker of a place offered to the player ("buttons/checkover.png" at half size),
    // standing on the position.
    static std::shared_ptr<GSActor> MakeMarker(const Velt::TVec2& position);

    // The hexes, then the roads, then the cities.
    void Draw(const Velt::TDrawSpec& spec) const;

    const std::shared_ptr<FloorGrid>& GetGrid() const { return mGrid; }
    const std::vector<std::shared_ptr<HexTerrain>>& GetHexes() const { return mHexes; }
    const std::vector<std::shared_ptr<Road>>& GetRoads() const { return mRoads; }
    const std::vector<std::shared_ptr<City>>& GetCities() const { return mCities; }

private:
    std::shared_ptr<FloorGrid> mGrid;
    std::vector<std::shared_ptr<HexTerrain>> mHexes;
    std::vector<std::shared_ptr<Road>> mRoads;
    std::vector<std::shared_ptr<City>> mCities;
};
