/*
 * Keeps a level's grids in a numbered list and works out which bridges to cross from one grid to
 * another. Adding a grid or bridge, or clearing, only marks the routes stale; the next route query
 * rebuilds a table that gives, for each pair of grids, the next one to enter. FindBridgeRoute
 * follows that table through GridChain and picks a bridge per step with ChooseBridge. Grid numbers
 * are list positions, so numbers written by Save have a meaning only together with that order.
 */
#include "game/framework/world/FloorGridManager.h"

#include "game/framework/app/Database.h"
#include "game/framework/app/GameText.h"
#include "game/framework/world/FloorGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(FloorGridManager);

namespace {

FloorGridManager* s_current = nullptr;

// The move cost of the tile; false when the reference names no tile.
bool BridgeEndCost(const TileRef& end, int& cost)
{
    const std::shared_ptr<FloorGrid> grid = end.floor.lock();
    if (grid == nullptr || !grid->IsValidTile(end.x, end.y)) {
        return false;
    }
    cost = grid->GetTile(end.x, end.y).GetMoveCost();
    return true;
}

} // namespace

FloorGridManager::FloorGridManager()
{
    s_current = this;
    Clear();
}

FloorGridManager::~FloorGridManager()
{
    s_current = nullptr;
}

FloorGridManager* FloorGridManager::GetCurrent()
{
    return s_current;
}

void FloorGridManager::Clear()
{
    // m_nextGrid may keep old values here: the stale flag makes RebuildRoutes overwrite it before
    // GetNextGrid reads it.
    m_grids.clear();
    m_bridges.clear();
    m_legend.clear();
    m_adjacency.clear();
    m_routesStale = true;
}

// The grid must not be null, since Save, DrawDebug and FindNearestOpenTile call through each entry
// unchecked.
void FloorGridManager::AddGrid(std::shared_ptr<FloorGrid> grid)
{
    m_grids.push_back(std::move(grid));
    m_routesStale = true;
}

// The ends are resolved to grid numbers only on a rebuild, so a bridge may be added before its
// grids are in the list.
void FloorGridManager::AddBridge(const TileRef& a, const TileRef& b)
{
    m_bridges.push_back(Bridge{a, b});
    m_routesStale = true;
}

int FloorGridManager::GetNextGrid(int from, int to)
{
    const int count = GetGridCount();
    if (from < 0 || to < 0 || from >= count || to >= count) {
        return -1;
    }
    RebuildRoutes();
    return m_nextGrid[std::size_t(TableIndex(from, to))];
}

void FloorGridManager::RebuildRoutes()
{
    if (!m_routesStale) {
        return;
    }
    const int count = GetGridCount();
    // Cell (from, to) holds to when a bridge joins the two directly, the grid itself on the
    // diagonal and -1 otherwise.
    m_adjacency.assign(std::size_t(count) * std::size_t(count), -1);
    for (int i = 0; i < count; ++i) {
        m_adjacency[std::size_t(TableIndex(i, i))] = i;
    }
    for (const Bridge& bridge : m_bridges) {
        const int a = IndexOfGrid(bridge.a.floor);
        const int b = IndexOfGrid(bridge.b.floor);
        // A bridge to a grid that is not in the list joins nothing.
        if (a >= 0 && b >= 0) {
            m_adjacency[std::size_t(TableIndex(a, b))] = b;
            m_adjacency[std::size_t(TableIndex(b, a))] = a;
        }
    }
    // The direct links stay apart in m_adjacency because BuildRoutesFrom searches them while it
    // writes longer hops into m_nextGrid. With bridges 0-1 and 1-2, cell (0, 2) starts at -1 and
    // becomes 1.
    m_nextGrid = m_adjacency;
    for (int start = 0; start < count; ++start) {
        BuildRoutesFrom(start);
    }
    m_routesStale = false;
}

void FloorGridManager::BuildRoutesFrom(int start)
{
    // Distances in bridges from start by a breadth-first search; then, nearest first, each
    // grid's chain continues that of its lowest-numbered neighbour one bridge nearer.
    const std::size_t count = std::size_t(GetGridCount());
    // -1 marks a grid not reached yet, which also keeps it from being queued twice. order is the
    // queue and afterwards the list of reached grids sorted by distance.
    std::vector<int> distance(count, -1);
    std::vector<int> order = {start};
    distance[std::size_t(start)] = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const int current = order[at];
        for (std::size_t j = 0; j < count; ++j) {
            if (m_adjacency[std::size_t(TableIndex(current, int(j)))] >= 0 && distance[j] < 0) {
                distance[j] = distance[std::size_t(current)] + 1;
                order.push_back(int(j));
            }
        }
    }
    std::vector<std::vector<int>> chains(count);
    chains[std::size_t(start)] = {start};
    for (std::size_t at = 1; at < order.size(); ++at) {
        const int grid = order[at];
        for (std::size_t j = 0; j < count; ++j) {
            // A neighbour one bridge nearer came earlier in order, so its chain is complete. With
            // bridges 0-1, 0-2, 1-3 and 2-3, grid 3 seen from 0 takes neighbour 1 and gets the
            // chain 0, 1, 3.
            if (m_adjacency[std::size_t(TableIndex(grid, int(j)))] >= 0
                && distance[j] == distance[std::size_t(grid)] - 1) {
                chains[std::size_t(grid)] = chains[j];
                chains[std::size_t(grid)].push_back(grid);
                break;
            }
        }
    }
    for (int j = 0; j < int(count); ++j) {
        const std::vector<int>& chain = chains[std::size_t(j)];
        if (chain.size() < 2) {
            continue;
        }
        int& forward = m_nextGrid[std::size_t(TableIndex(start, j))];
        if (forward < 0) {
            forward = chain[1];
        }
        // The same chain read from its end gives the way back: for 0, 1, 3 the step from 3 toward
        // 0 is 1. Only empty cells are filled, so direct links and the results of earlier starts
        // stand.
        int& backward = m_nextGrid[std::size_t(TableIndex(j, start))];
        if (backward < 0) {
            backward = chain[chain.size() - 2];
        }
    }
}

void FloorGridManager::FindBridgeRoute(std::vector<Bridge>& route, const TileRef& from, const TileRef& to)
{
    route.clear();
    if (from.floor.lock() == to.floor.lock()) {
        return;
    }
    RebuildRoutes();
    const std::vector<int> chain = GridChain(IndexOfGrid(from.floor), IndexOfGrid(to.floor));
    int x = from.x;
    int y = from.y;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Bridge* bridge = ChooseBridge(chain[i - 1], chain[i], x, y);
        // The route table looks at grid membership alone, so two grids can count as joined
        // although each bridge between them has an end tile off its grid. The bridges chosen so
        // far are kept.
        if (bridge == nullptr) {
            return;
        }
        route.push_back(*bridge);
        const TileRef& farEnd = IndexOfGrid(bridge->a.floor) == chain[i] ? bridge->a : bridge->b;
        x = farEnd.x;
        y = farEnd.y;
    }
}

std::vector<int> FloorGridManager::GridChain(int from, int to)
{
    std::vector<int> chain = {from};
    // A shortest chain visits each grid at most once.
    while (chain.back() != to && int(chain.size()) <= GetGridCount()) {
        const int next = GetNextGrid(chain.back(), to);
        if (next < 0) {
            return {};
        }
        chain.push_back(next);
    }
    return chain.back() == to ? chain : std::vector<int>();
}

// Cost decides first, then distance: cost 2 at distance 9 beats cost 3 at distance 1. The strict
// tests keep the earlier bridge on a tie. The result points into m_bridges and is good only until
// that list changes.
const FloorGridManager::Bridge* FloorGridManager::ChooseBridge(int from, int to, int x, int y) const
{
    const Bridge* best = nullptr;
    long long bestCost = 0;
    long long bestDistance = 0;
    for (const Bridge& bridge : m_bridges) {
        const int gridA = IndexOfGrid(bridge.a.floor);
        const int gridB = IndexOfGrid(bridge.b.floor);
        if (!((gridA == from && gridB == to) || (gridA == to && gridB == from))) {
            continue;
        }
        int costA = 0;
        int costB = 0;
        if (!BridgeEndCost(bridge.a, costA) || !BridgeEndCost(bridge.b, costB)) {
            continue;
        }
        const TileRef& nearEnd = gridA == from ? bridge.a : bridge.b;
        // Widened first, as the sum of two int costs or a difference of coordinates can exceed
        // int.
        const long long cost = (long long)costA + costB;
        const long long distance = std::llabs((long long)nearEnd.x - x) + std::llabs((long long)nearEnd.y - y);
        if (best == nullptr || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
            best = &bridge;
            bestCost = cost;
            bestDistance = distance;
        }
    }
    return best;
}

void FloorGridManager::LoadDefinition(const TString& name)
{
    Clear();
    Database* database = Database::GetInstance();
    const std::shared_ptr<DataObject> definition = database != nullptr ? database->GetObject(name) : nullptr;
    if (definition == nullptr) {
        return;
    }
    // Grids must be loaded before the legend, whose entries refer to them by list number. With
    // only fg1 and fg3 present, number 1 is fg3.
    const int grids = std::min(definition->GetInt("floorgrids"), DataObject::kMaxNumberedKeys);
    for (int i = 1; i <= grids; ++i) {
        const TString key = TString::Format("fg%d", i);
        if (definition->HasValue(key)) {
            auto grid = std::make_shared<FloorGrid>();
            grid->LoadDefinition(definition->GetString(key));
            AddGrid(std::move(grid));
        }
    }
    const int entries = std::min(definition->GetInt("legend"), DataObject::kMaxNumberedKeys);
    for (int i = 1; i <= entries; ++i) {
        const TString key = TString::Format("lgnd%d", i);
        if (!definition->HasValue(key)) {
            continue;
        }
        TileRef tile;
        const TString floorKey = key + "_floor";
        if (definition->HasValue(floorKey)) {
            const TVec3 place = definition->GetVec3(floorKey);
            // Converting a float outside int's range is undefined, and NaN fails these tests too;
            // such an entry keeps its name with an empty reference. A place of (1, 5, 7) means
            // grid 1, tile (5, 7).
            const bool representable = std::fabs(place.x) < 1.0e9f && std::fabs(place.y) < 1.0e9f
                && std::fabs(place.z) < 1.0e9f;
            if (representable) {
                tile = TileRef(GetGrid(int(place.x)), int(place.y), int(place.z));
            }
        }
        m_legend[definition->GetString(key)] = tile;
    }
}

void FloorGridManager::AppendTile(WordList& words, const TileRef& tile) const
{
    words.push_back(IntToString(IndexOfGrid(tile.floor)));
    words.push_back(TString::Format("%d %d", tile.x, tile.y));
}

void FloorGridManager::Save(WordList& words) const
{
    words.emplace_back("floorgridmanager");
    words.emplace_back("floorgrids");
    for (const std::shared_ptr<FloorGrid>& grid : m_grids) {
        grid->Save(words);
    }
    // Each grid's block closes with its own "end"; this one closes the list of grids.
    words.emplace_back("end");
    words.emplace_back("bridges");
    for (const Bridge& bridge : m_bridges) {
        AppendTile(words, bridge.a);
        AppendTile(words, bridge.b);
    }
    words.emplace_back("end");
    words.emplace_back("legend");
    for (const auto& entry : m_legend) {
        words.push_back(entry.first);
        AppendTile(words, entry.second);
    }
    words.emplace_back("end");
    words.emplace_back("end");
}

std::shared_ptr<FloorGrid> FloorGridManager::GetGrid(int index) const
{
    if (index < 0 || index >= GetGridCount()) {
        return nullptr;
    }
    return m_grids[std::size_t(index)];
}

int FloorGridManager::IndexOfGrid(const std::weak_ptr<FloorGrid>& grid) const
{
    const std::shared_ptr<FloorGrid> live = grid.lock();
    if (live == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < m_grids.size(); ++i) {
        if (m_grids[i] == live) {
            return int(i);
        }
    }
    return -1;
}

// Looking up an unknown name inserts it, so a later Save writes that entry too, with -1 as its
// grid.
TileRef FloorGridManager::GetLegend(const TString& name)
{
    return m_legend[name];
}

TileRef FloorGridManager::FindNearestOpenTile(int group, const TVec2& point) const
{
    TileRef answer;
    // A distance is not negative, so -1 can mean that no grid has answered yet; the first answer
    // is then taken however far away it is.
    float best = -1.0f;
    for (const std::shared_ptr<FloorGrid>& grid : m_grids) {
        float distance = 0.0f;
        const TPoint tile = grid->FindNearestOpenTile(point, group, &distance);
        if (distance < best || best < 0.0f) {
            best = distance;
            answer = TileRef(grid, tile.x, tile.y);
        }
    }
    return answer;
}

void FloorGridManager::DrawDebug(const TMat3& transform)
{
    for (const std::shared_ptr<FloorGrid>& grid : m_grids) {
        grid->DrawDebug(transform);
    }
}

std::shared_ptr<FloorGrid> FloorGridManager::CurrentGrid(int index)
{
    return s_current != nullptr ? s_current->GetGrid(index) : nullptr;
}

int FloorGridManager::CurrentIndexOf(const std::weak_ptr<FloorGrid>& grid)
{
    return s_current != nullptr ? s_current->IndexOfGrid(grid) : -1;
}
