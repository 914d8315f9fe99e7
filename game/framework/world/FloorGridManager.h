#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TMat3.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/framework/app/WordList.h"
#include "game/framework/world/TileRef.h"

#include <map>
#include <memory>
#include <vector>

class FloorGrid;

// The floor grids of one level, numbered by their place in the list, and the level's legend
// of named tiles. Tile actors turn their grid into a number through the current manager when
// they are saved and back when they are loaded: the most recently constructed manager is
// current until any manager is destroyed, which leaves none current.
//
// Bridges join tiles of two grids; from them the manager derives, for any two grids, the
// grid to go to next on a shortest chain of bridges (ties go through the lower-numbered
// neighbour), rebuilt when the grids or bridges changed.
//
// Grid numbers from files are checked: a number that names no grid gives no grid. Main
// thread only.
class FloorGridManager {
public:
    VG_DECLARE_ROOT_CLASS(FloorGridManager);

    FloorGridManager();
    FloorGridManager(const FloorGridManager&) = delete;
    FloorGridManager& operator=(const FloorGridManager&) = delete;
    virtual ~FloorGridManager();

    // The current manager; null when there is none.
    static FloorGridManager* GetCurrent();

    // A link between two tiles, walked either way.
    struct Bridge {
        TileRef a;
        TileRef b;
    };

    // Removes every grid, bridge and legend entry.
    void Clear();
    void AddGrid(std::shared_ptr<FloorGrid> grid);
    void AddBridge(const TileRef& a, const TileRef& b);
    int GetGridCount() const { return int(m_grids.size()); }
    // Null when the number names no grid.
    std::shared_ptr<FloorGrid> GetGrid(int index) const;
    // The number of the grid; -1 when the reference is empty, expired or not in the list.
    int IndexOfGrid(const std::weak_ptr<FloorGrid>& grid) const;
    // The named tile; a name not yet known is added with an empty reference.
    TileRef GetLegend(const Velt::TString& name);
    void SetLegend(const Velt::TString& name, const TileRef& tile) { m_legend[name] = tile; }

    // The grid after from on a shortest chain of bridges to to; from itself when equal; -1
    // when to cannot be reached or either number names no grid.
    int GetNextGrid(int from, int to);
    // Rebuilds the next-grid table when the grids or bridges changed.
    void RebuildRoutes();

    // Reads the level's definition object of that name: after Clear, grids from the
    // definitions named by "fg1" to "fg<floorgrids>" (missing keys leave no gap) and legend
    // entries "lgnd1" to "lgnd<legend>" with their "_floor" (grid, x, y). Nothing more
    // without such an object.
    void LoadDefinition(const Velt::TString& name);
    // Appends "floorgridmanager", "floorgrids", every grid's block, "end", "bridges", per
    // bridge grid "x y" grid "x y", "end", "legend", per entry name grid "x y", "end", "end".
    void Save(WordList& words) const;

    // The debug overlay of every grid in list order.
    void DrawDebug(const Velt::TMat3& transform);

    // Replaces route with the bridges to cross, in order, from one tile to a tile of another
    // grid: along the shortest chain of grids (GetNextGrid), on each grid the bridge to the
    // next whose two end tiles cost least to enter, then the one whose end here is nearest
    // (x plus y difference) to where the route stands, then the earlier one. Empty for two
    // tiles of one grid and for grids no chain joins; ends early where no bridge joins two
    // grids of the chain. A bridge whose end tile lies off its grid is not used.
    void FindBridgeRoute(std::vector<Bridge>& route, const TileRef& from, const TileRef& to);

    // The open tile nearest to the point over all grids (ties keep the earlier grid); an
    // empty reference without grids.
    TileRef FindNearestOpenTile(int group, const Velt::TVec2& point) const;

    // The grid of a number read from a level file, null for none, for any of the current
    // manager's numbers and for no current manager.
    static std::shared_ptr<FloorGrid> CurrentGrid(int index);
    // The number of the grid in the current manager; -1 when it is not there or there is
    // no current manager.
    static int CurrentIndexOf(const std::weak_ptr<FloorGrid>& grid);

private:
    // Records for every grid a shortest chain of grids from start and fills the table's
    // empty entries of start's row and column from the chains.
    void BuildRoutesFrom(int start);
    int TableIndex(int from, int to) const { return from * GetGridCount() + to; }
    void AppendTile(WordList& words, const TileRef& tile) const;
    // The grids from one to the other along GetNextGrid, both included; empty when no chain
    // joins them.
    std::vector<int> GridChain(int from, int to);
    // The best bridge between grid `from` and grid `to` for a route standing at (x, y) on
    // `from`; null when no usable bridge joins them.
    const Bridge* ChooseBridge(int from, int to, int x, int y) const;

    std::map<Velt::TString, TileRef> m_legend;
    std::vector<std::shared_ptr<FloorGrid>> m_grids;
    std::vector<Bridge> m_bridges;
    std::vector<int> m_adjacency;
    std::vector<int> m_nextGrid;
    bool m_routesStale = true;
};
