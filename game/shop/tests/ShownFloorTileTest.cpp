// Where a pet put down on the shop floor lands when pictures hide the whole floor: still on the
// open tile nearest to the point. (With no tile in view, the answer was the floor's own
// nearest tile, and that is the grid's corner tile, closed or not, when no open tile lies
// nearer than it: near the corner, behind the belt, a pet landed there with no way out.)
#include "GameLevelsFixture.h"

#include "core/foundation/TVec2.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/FloorTile.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/ShownFloorTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <algorithm>
#include <memory>

using namespace ShopTest;
using namespace Velt;

namespace ShownFloorTileTest {

constexpr int kTickMs = 20;
constexpr int kPetGroup = 1;
constexpr int kDay = 36;

class ShownFloorTileOnTheShopFloor : public GameLevelsFixture {
protected:
    // The distance from the point to the nearest open tile of the grid.
    static float NearestOpenDistance(FloorGrid& grid, const TVec2& point)
    {
        float nearest = std::numeric_limits<float>::infinity();
        for (int y = 0; y < grid.GetHeight(); ++y) {
            for (int x = 0; x < grid.GetWidth(); ++x) {
                if (!grid.GetTile(x, y).BlocksStanding(kPetGroup)) {
                    const TVec2 at = grid.GetTilePosition(x, y);
                    nearest = std::min(nearest, std::hypot(at.x - point.x, at.y - point.y));
                }
            }
        }
        return nearest;
    }
};

TEST_F(ShownFloorTileOnTheShopFloor, APetPutDownByTheClosedCornerLandsOnTheNearestOpenTileEvenOutOfView)
{
    Record().ShowTutorials = false;
    GameMode1& mode = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDay)], kTickMs);
    Tick(1, kTickMs);
    FloorGridManager& grids = mode.GetFloorGrids();
    ASSERT_EQ(grids.GetGridCount(), 1);
    const std::shared_ptr<FloorGrid> grid = grids.GetGrid(0);
    ASSERT_TRUE(grid->GetTile(0, 0).BlocksStanding(kPetGroup)) << "the corner tile is open";
    // Just above the closed corner, which is nearer than any open tile.
    const TVec2 point = grid->GetTilePosition(0, 0) - TVec2(0.0f, 20.0f);
    const TileRef plain = grids.FindNearestOpenTile(kPetGroup, point);
    ASSERT_TRUE(plain.x == 0 && plain.y == 0) << "an open tile lies nearer than the corner";

    // A picture as large as the screen over the whole floor.
    const auto screenPicture = std::make_shared<GSActor>();
    screenPicture->GetSprite()->SetTexture(GetGameTexture("backgrounds/change_play_background.png"));
    screenPicture->SetSpriteOffset(TVec2(400.0f, 300.0f));
    ASSERT_FALSE(ShownFloorTile::ShowsPetAt({screenPicture}, grid->GetTilePosition(5, 8))) << "the floor still shows";

    const TileRef tile = ShownFloorTile::FindNearest(grids, {screenPicture}, kPetGroup, point);
    ASSERT_EQ(tile.floor.lock(), grid);
    EXPECT_FALSE(grid->GetTile(tile.x, tile.y).BlocksStanding(kPetGroup))
        << "on the closed tile (" << tile.x << ", " << tile.y << ")";
    const TVec2 at = grid->GetTilePosition(tile.x, tile.y);
    EXPECT_FLOAT_EQ(std::hypot(at.x - point.x, at.y - point.y), NearestOpenDistance(*grid, point))
        << "tile (" << tile.x << ", " << tile.y << ") is not the nearest open one";
}

} // namespace ShownFloorTileTest
