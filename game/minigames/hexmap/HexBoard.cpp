/*
 * Builds the grid and its hexes, then collects the roads and cities that a game lays on them.
 * Build must come first, since the laying methods hand mGrid to each new piece as it stands. The
 * position queries turn tile addresses into the screen points where a game puts its markers, which
 * the board makes but does not keep.
 */
#include "game/minigames/hexmap/HexBoard.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/hexmap/HexTerrain.h"
#include "game/minigames/hexmap/Road.h"

using namespace Velt;

namespace {

// The kinds of the seven hexes, drawn without replacement.
const int kBoardHexKinds[HexTerrain::kKindCount] = {1, 0, 2, 3, 4, 5, 6};
// Build removes a kind with every hex, so an extra hex would take the modulo of an empty list.
static_assert(HexLattice::kHexCount == HexTerrain::kKindCount, "every hex gets a kind of its own");

constexpr float kMarkerScale = 0.5f;

} // namespace

void HexBoard::Build()
{
    mGrid = std::make_shared<FloorGrid>();
    mGrid->SetShape(HexLattice::Origin(), HexLattice::XStep(), HexLattice::YStep());
    mGrid->SetSize(HexLattice::kGridSize, HexLattice::kGridSize);
    std::vector<int> kinds(std::begin(kBoardHexKinds), std::end(kBoardHexKinds));
    for (const TPoint& centre : HexLattice::kHexCentres) {
        auto hex = std::make_shared<HexTerrain>();
        // The index is taken over the kinds still left. If the generator gave 15 twice, 15 % 7 = 1
        // would pick kind 0, and then 15 % 6 = 3 would pick kind 4 from {1, 2, 3, 4, 5, 6}.
        const std::size_t pick = std::size_t(TRand15::GetInstance().Next()) % kinds.size();
        hex->SetKind(kinds[pick]);
        kinds.erase(kinds.begin() + std::ptrdiff_t(pick));
        hex->SetTile(mGrid, centre.x, centre.y);
        mHexes.push_back(hex);
    }
}

bool HexBoard::IsValidTile(int x, int y) const
{
    return mGrid != nullptr && mGrid->IsValidTile(x, y);
}

bool HexBoard::IsValidEdge(const BoardEdge& edge) const
{
    return IsValidTile(edge.x1, edge.y1) && IsValidTile(edge.x2, edge.y2);
}

TVec2 HexBoard::TilePosition(int x, int y) const
{
    return mGrid != nullptr ? mGrid->GetTilePosition(x, y) : TVec2();
}

TVec2 HexBoard::EdgeMiddle(const BoardEdge& edge) const
{
    if (!IsValidEdge(edge)) {
        return TVec2();
    }
    const TVec2 first = mGrid->GetTilePosition(edge.x1, edge.y1);
    const TVec2 second = mGrid->GetTilePosition(edge.x2, edge.y2);
    // The edge (3, 2) to (2, 3) runs from about (360, 205.7) to (320, 275), so its middle is about
    // (340, 240.4).
    return TVec2((first.x + second.x) * 0.5f, (first.y + second.y) * 0.5f);
}

void HexBoard::LayRoad(int owner, const TColor& tint, const BoardEdge& edge)
{
    auto road = std::make_shared<Road>();
    road->SetEnds(edge.x1, edge.y1, edge.x2, edge.y2, mGrid);
    road->SetOwner(owner, tint);
    mRoads.push_back(road);
}

void HexBoard::FoundCity(int owner, std::shared_ptr<TTexture> flag, int x, int y)
{
    auto city = std::make_shared<City>();
    city->SetTile(mGrid, x, y);
    city->SetOwner(owner, std::move(flag));
    mCities.push_back(city);
}

std::shared_ptr<GSActor> HexBoard::MakeMarker(const TVec2& position)
{
    auto marker = std::make_shared<GSActor>();
    marker->GetSprite()->SetTexture(TTexture::Get("buttons/checkover.png"));
    marker->SetScaleXY(kMarkerScale, kMarkerScale);
    // Placed by sprite offset instead of by tile, so a marker can also stand between two tiles, at
    // the middle of an edge.
    marker->SetSpriteOffset(position);
    return marker;
}

void HexBoard::Draw(const TDrawSpec& spec) const
{
    // Later pieces cover earlier ones, so flags stay visible over the road ends that meet at their
    // corner.
    for (const std::shared_ptr<HexTerrain>& hex : mHexes) {
        hex->Draw(spec);
    }
    for (const std::shared_ptr<Road>& road : mRoads) {
        road->Draw(spec);
    }
    for (const std::shared_ptr<City>& city : mCities) {
        city->Draw(spec);
    }
}
