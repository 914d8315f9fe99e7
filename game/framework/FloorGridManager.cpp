/*
 * Keeps the floor grids in the order they were added, and finds them by index, by identity or by
 * the open tile nearest to a point. The manager constructed last is the current one, which the
 * static functions use; without one they answer null or -1. An index is a position in the list, so
 * it means nothing after Clear.
 */
#include "game/framework/FloorGridManager.h"

#include "game/framework/FloorGrid.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(FloorGridManager);

namespace {

FloorGridManager* s_current = nullptr;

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
    m_grids.clear();
    m_legend.clear();
}

void FloorGridManager::AddGrid(std::shared_ptr<FloorGrid> grid)
{
    m_grids.push_back(std::move(grid));
}

std::shared_ptr<FloorGrid> FloorGridManager::GetGrid(int index) const
{
    // Tested while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= GetGridCount()) {
        return nullptr;
    }
    return m_grids[std::size_t(index)];
}

int FloorGridManager::IndexOfGrid(const std::weak_ptr<FloorGrid>& grid) const
{
    // The lock keeps the grid alive during the search; an expired reference gives -1, like a grid
    // that is not in the list.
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

TileRef FloorGridManager::GetLegend(const TString& name)
{
    return m_legend[name];
}

TileRef FloorGridManager::FindNearestOpenTile(int group, const TVec2& point) const
{
    TileRef answer;
    // Negative means that no grid has been measured yet, so the first one is taken whatever its
    // distance. Later ones must be strictly nearer: distances 5, 3 and 3 choose the second grid.
    // Without grids the answer is a default TileRef.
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

std::shared_ptr<FloorGrid> FloorGridManager::CurrentGrid(int index)
{
    return s_current != nullptr ? s_current->GetGrid(index) : nullptr;
}

int FloorGridManager::CurrentIndexOf(const std::weak_ptr<FloorGrid>& grid)
{
    return s_current != nullptr ? s_current->IndexOfGrid(grid) : -1;
}
