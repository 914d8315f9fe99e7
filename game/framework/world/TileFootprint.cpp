/*
 * Answers which tiles an occupant covers and from which tile it is used. Positions are kept as an
 * anchor plus offsets, so exemptions and approach cells move along with the anchor. VisitCells is
 * the one walk over the covered cells, and it gathers its sums whether or not a visitor is given.
 */
#include "game/framework/world/TileFootprint.h"

#include "game/framework/world/FloorGrid.h"

#include <algorithm>

using namespace Velt;

TileFootprint::TileFootprint() : m_approachOffsets{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}
{}

void TileFootprint::ClampToFloor()
{
    const std::shared_ptr<FloorGrid> grid = floor.lock();
    // A footprint larger than the grid would make the upper limit below negative.
    if (grid == nullptr || w > grid->GetWidth() || h > grid->GetHeight()) {
        return;
    }
    // On a grid 10 wide, a footprint 3 wide at x = 9 moves to 7, and one at -2 moves to 0.
    x = std::min(std::max(x, 0), grid->GetWidth() - w);
    y = std::min(std::max(y, 0), grid->GetHeight() - h);
}

TileFootprint::CellSums TileFootprint::VisitCells(
    FloorGrid& grid, const std::function<void(FloorTile&)>& visit) const
{
    CellSums sums;
    // Only the part of the footprint that overlaps the grid is walked, so a huge footprint
    // from a broken file costs no more than the grid.
    const long long firstDx = std::max(0LL, -(long long)x);
    // With x = -2, w = 5 and a grid 10 wide, dx runs from 2 to 4 and covers columns 0 to 2. The
    // 64-bit arithmetic keeps extreme anchors from overflowing.
    const long long endDx = std::min((long long)w, (long long)grid.GetWidth() - x);
    const long long firstDy = std::max(0LL, -(long long)y);
    const long long endDy = std::min((long long)h, (long long)grid.GetHeight() - y);
    for (long long dy = firstDy; dy < endDy; ++dy) {
        for (long long dx = firstDx; dx < endDx; ++dx) {
            const int cellX = int(x + dx);
            const int cellY = int(y + dy);
            if (!grid.IsValidTile(cellX, cellY) || IsAreaExemption(int(dx), int(dy))) {
                continue;
            }
            FloorTile& tile = grid.GetTile(cellX, cellY);
            if (visit) {
                visit(tile);
            }
            sums.count += 1;
            sums.offsetSum.x += float(dx);
            sums.offsetSum.y += float(dy);
            sums.positionSum.x += tile.GetPosition().x;
            sums.positionSum.y += tile.GetPosition().y;
        }
    }
    return sums;
}

bool TileFootprint::IsAt(const std::weak_ptr<FloorGrid>& grid, int tileX, int tileY) const
{
    return IsOn(grid) && x == tileX && y == tileY;
}

bool TileFootprint::IsOn(const std::weak_ptr<FloorGrid>& grid) const
{
    return floor.lock() == grid.lock();
}

TileRef TileFootprint::GetApproachTile() const
{
    if (m_approachOffsets.empty()) {
        return GetTile();
    }
    // The constructor puts (0, 0) first, so the anchor is the answer until the offsets are cleared
    // and others added.
    const TPoint& offset = m_approachOffsets.front();
    return TileRef(floor, x + offset.x, y + offset.y);
}

bool TileFootprint::IsAreaExemption(int dx, int dy) const
{
    return std::any_of(m_exemptions.begin(), m_exemptions.end(),
        [dx, dy](const TPoint& cell) { return cell.x == dx && cell.y == dy; });
}
