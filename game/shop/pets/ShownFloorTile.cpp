#include "game/shop/pets/ShownFloorTile.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/FloorTile.h"
#include "game/framework/world/GSActor.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Velt;

namespace {

// The figure is looked at on a grid of points this far apart.
constexpr int kFigureStep = 6;
// A point counts as drawn over where a picture there is not wholly clear.
constexpr int kDrawnAlpha = 1;
constexpr int kAllLayers = -1;

struct Candidate {
    TileRef tile;
    float distance = 0.0f;
};

// A piece whose depth is not below the pet's is drawn after it.
bool IsDrawnOver(const std::vector<std::shared_ptr<GSActor>>& furniture, const TPoint& point, float depth)
{
    static const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    for (const std::shared_ptr<GSActor>& piece : furniture) {
        if (piece == nullptr || !piece->IsActive() || piece->GetDepth() < depth) {
            continue;
        }
        piece->ApplyTransform();
        if (piece->GetSprite()->HitTest(point, screen, kDrawnAlpha, kAllLayers)) {
            return true;
        }
    }
    return false;
}

// Every open tile of every grid with its distance to the point, nearest first; equally near
// tiles keep the grids' order and the tiles' row order.
std::vector<Candidate> OpenTilesByDistance(const FloorGridManager& grids, int group, const TVec2& point)
{
    std::vector<Candidate> candidates;
    for (int index = 0; index < grids.GetGridCount(); ++index) {
        const std::shared_ptr<FloorGrid> grid = grids.GetGrid(index);
        if (grid == nullptr) {
            continue;
        }
        for (int y = 0; y < grid->GetHeight(); ++y) {
            for (int x = 0; x < grid->GetWidth(); ++x) {
                if (grid->GetTile(x, y).BlocksStanding(group)) {
                    continue;
                }
                const TVec2 at = grid->GetTilePosition(x, y);
                candidates.push_back({TileRef(grid, x, y), std::hypot(at.x - point.x, at.y - point.y)});
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    return candidates;
}

} // namespace

TileRef ShownFloorTile::FindNearest(const FloorGridManager& grids,
    const std::vector<std::shared_ptr<GSActor>>& furniture, int group, const TVec2& point)
{
    const std::vector<Candidate> candidates = OpenTilesByDistance(grids, group, point);
    for (const Candidate& candidate : candidates) {
        const std::shared_ptr<FloorGrid> grid = candidate.tile.floor.lock();
        if (ShowsPetAt(furniture, grid->GetTilePosition(candidate.tile.x, candidate.tile.y))) {
            return candidate.tile;
        }
    }
    // Not the grids' own nearest answer: that is a grid's corner tile, open or not, whenever
    // no open tile lies nearer than the corner.
    if (!candidates.empty()) {
        return candidates.front().tile;
    }
    return grids.FindNearestOpenTile(group, point);
}

bool ShownFloorTile::ShowsPetAt(const std::vector<std::shared_ptr<GSActor>>& furniture, const TVec2& drawPoint)
{
    const TPoint at(int(std::lround(drawPoint.x)), int(std::lround(drawPoint.y)));
    // The paws stand on bare floor: on a picture drawn before the pet they would stand in the
    // air in front of it, on one drawn after it they would be hidden.
    constexpr float kEveryDepth = std::numeric_limits<float>::lowest();
    if (IsDrawnOver(furniture, TPoint(at.x, at.y + kFigureBottom - 1), kEveryDepth)) {
        return false;
    }
    int points = 0;
    int covered = 0;
    for (int dy = kFigureTop + kFigureStep / 2; dy < kFigureBottom; dy += kFigureStep) {
        for (int dx = -kFigureHalfWidth + 2; dx <= kFigureHalfWidth - 2; dx += kFigureStep) {
            ++points;
            covered += IsDrawnOver(furniture, TPoint(at.x + dx, at.y + dy), drawPoint.y) ? 1 : 0;
        }
    }
    return 2 * covered <= points;
}
