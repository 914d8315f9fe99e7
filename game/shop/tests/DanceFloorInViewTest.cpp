// The dance floor lies where a person sees it: on day 13, with both cat toys bought, every
// place a cat can dance on is on the screen and on a part of the floor that nothing drawn
// after the floor covers, and a cat carried to any point where the floor shows dances beside
// that point, in view, until the player takes it off again. (A floor hidden under the belt's
// stations let a cat dropped on its one visible corner dance out of sight, and the day never
// ended.)
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "HeartRows.h"
#include "ScreenSpec.h"
#include "ShopPointer.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorTile.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatAssetNames.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/ShownFloorTile.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace DanceFloorInViewTest {

constexpr int kTickMs = 20;
constexpr int kDanceDayIndex = 12;
constexpr int kCatToyUpgrades[] = {5, 14};
// Six seconds in: the first pets wait at the drop-off counter.
constexpr int kTicksIn = 300;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kStep = 8;
constexpr int kRegistryAlpha = 1;
// The walking group of a dancing cat.
constexpr int kCatGroup = 1;
// A dancing cat shows where at least this share of its figure shows.
constexpr float kLeastShareInView = 0.9f;
// A dancing cat stands no further than this from where it was put down: a floor tile's width
// and the stage's rim, as a cat put down on the rim or on a tile no cat stands on dances at the
// nearest tile's middle.
constexpr float kBesideDrop = 130.0f;
// One drop in this many of the points where the floor takes the pointer.
constexpr std::size_t kDropEvery = 7;
constexpr int kFirstCatType = 0;
// The floor holds this many dancing cats at most.
constexpr int kMostDancers = 6;
// Long enough for the owners to bring six pets.
constexpr int kMaxWaitTicks = 6000;

class DanceFloorInView : public GameLevelsFixture {
protected:
    GameMode1& OpenDanceDay()
    {
        Record().ShowTutorials = false;
        Record().UseClick = false;
        for (const int upgrade : kCatToyUpgrades) {
            Game().SetUpgradeBought(upgrade);
        }
        SeedRandom(unsigned(kDanceDayIndex) + 1);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDanceDayIndex)], kTickMs);
        Tick(kTicksIn, kTickMs);
        return day;
    }

    static std::shared_ptr<FloorStation> DanceFloor(GameMode1& day)
    {
        return CastToFloorStation(day.GetStations().FindStation("attitude").get());
    }

    static bool ShowsAt(GameMode1& day, const std::shared_ptr<FloorStation>& floor, const TPoint& point)
    {
        return point.x >= 0 && point.x < kScreenWidth && point.y >= 0 && point.y < kScreenHeight &&
            floor->HitTest(point, ScreenSpec(), kRegistryAlpha, -1) && !DrawnOverAt(day, floor, point);
    }

    // A cat dancing at the place shows: its paws on a shown part of the floor and nearly all of
    // its figure on the screen under nothing drawn after it.
    static bool DancesInView(GameMode1& day, const std::shared_ptr<FloorStation>& floor, const TVec2& place)
    {
        const FloorFigureInView view = FloorPetInView(day, place.y, place);
        const TPoint paws(int(std::lround(place.x)), int(std::lround(place.y)) + ShownFloorTile::kFigureBottom - 1);
        return view.pawsShow && view.share >= kLeastShareInView && ShowsAt(day, floor, paws);
    }

    // The points where the floor shows and the pointer, over it, hovers the floor.
    static std::vector<TPoint> PointsThatTakeADrop(GameMode1& day, const std::shared_ptr<FloorStation>& floor)
    {
        std::vector<TPoint> points;
        for (int y = kStep / 2; y < kScreenHeight; y += kStep) {
            for (int x = kStep / 2; x < kScreenWidth; x += kStep) {
                const TPoint point(x, y);
                if (!ShowsAt(day, floor, point)) {
                    continue;
                }
                std::shared_ptr<MouseObject> top;
                std::shared_ptr<MouseObject3D> top3D;
                day.GetObjects().PeekHover(point, ScreenSpec(), top, top3D);
                if (top == floor && top3D == nullptr) {
                    points.push_back(point);
                }
            }
        }
        return points;
    }

    // Pets that can be carried to the floor: waiting on the counter or riding the belt.
    static std::vector<std::shared_ptr<Cat>> CarriablePets(GameMode1& day)
    {
        std::vector<std::shared_ptr<Cat>> pets;
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            const int state = pet->GetState();
            if (!pet->IsRunner() && (state == Cat::kStateOnCounter || state == Cat::kStateOnConveyor)) {
                pets.push_back(pet);
            }
        }
        return pets;
    }

    static std::shared_ptr<Cat> WaitingPet(GameMode1& day)
    {
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateOnCounter && !pet->IsRunner()) {
                return pet;
            }
        }
        return nullptr;
    }
};

TEST_F(DanceFloorInView, EveryPlaceACatCanDanceOnShowsOnTheScreen)
{
    GameMode1& day = OpenDanceDay();
    const std::shared_ptr<FloorStation> floor = DanceFloor(day);
    ASSERT_NE(floor, nullptr);
    const std::shared_ptr<FloorGrid> grid = floor->GetFloorGrid();
    ASSERT_NE(grid, nullptr);
    int places = 0;
    for (int y = 0; y < grid->GetHeight(); ++y) {
        for (int x = 0; x < grid->GetWidth(); ++x) {
            if (grid->GetTile(x, y).BlocksStanding(kCatGroup)) {
                continue;
            }
            ++places;
            const TVec2 place = grid->GetTilePosition(x, y);
            EXPECT_TRUE(DancesInView(day, floor, place))
                << "a cat dancing on tile (" << x << ", " << y << ") at "
                << PointText(TPoint(int(place.x), int(place.y))) << " is off the screen or behind the furniture";
        }
    }
    EXPECT_GE(places, 6) << "the floor holds six dancing cats";
}

TEST_F(DanceFloorInView, ACatPutDownWhereTheFloorShowsDancesBesideThatPointAndIsTakenOffAgain)
{
    GameMode1& day = OpenDanceDay();
    const std::shared_ptr<FloorStation> floor = DanceFloor(day);
    ASSERT_NE(floor, nullptr);
    const std::vector<TPoint> points = PointsThatTakeADrop(day, floor);
    ASSERT_GE(points.size(), 50u) << "the floor shows at " << points.size() << " points";
    const std::shared_ptr<Cat> cat = WaitingPet(day);
    ASSERT_NE(cat, nullptr);
    cat->SetPetType(kFirstCatType);
    ShopPointer hand(day);
    int drops = 0;
    for (std::size_t index = 0; index < points.size(); index += kDropEvery) {
        const TPoint& point = points[index];
        const std::string where = PointText(point);
        ASSERT_TRUE(hand.Press(*cat)) << "the cat is taken before the drop at " << where;
        day.OnMouseMove(point);
        day.OnMouseUp(point);
        ++drops;
        ASSERT_EQ(cat->GetState(), Cat::kStateOnDanceFloor) << "the cat dropped at " << where;
        EXPECT_EQ(floor->GetPetCount(), 1) << "the cat taken off and put back counts once";
        const TVec2 place = cat->GetDrawPositionXY();
        const float away = std::hypot(place.x - float(point.x), place.y - float(point.y));
        EXPECT_LE(away, kBesideDrop) << "the cat dropped at " << where << " dances "
                                     << int(away) << " px away";
        EXPECT_TRUE(DancesInView(day, floor, place))
            << "the cat dropped at " << where << " dances at " << PointText(TPoint(int(place.x), int(place.y)))
            << ", out of view";
    }
    EXPECT_GE(drops, 8);
}

// Cats put down one after another at the floor's middle, as a player drops them, dance far
// enough apart that their heart rows never run together into one.
TEST_F(DanceFloorInView, CatsPutDownAtOnePointDanceWithTheirHeartRowsApart)
{
    GameMode1& day = OpenDanceDay();
    const std::shared_ptr<FloorStation> floor = DanceFloor(day);
    ASSERT_NE(floor, nullptr);
    const TVec2 middle = floor->GetFloorGrid()->GetTilePosition(2, 2);
    const TPoint dropAt(int(middle.x), int(middle.y));
    ShopPointer hand(day);
    std::vector<std::shared_ptr<Cat>> dancers;
    // The owners bring pets as the counter's places free up.
    for (int tick = 0; tick < kMaxWaitTicks && dancers.size() < std::size_t(kMostDancers); tick += kTicksIn) {
        for (const std::shared_ptr<Cat>& cat : CarriablePets(day)) {
            if (dancers.size() == std::size_t(kMostDancers)) {
                break;
            }
            cat->SetPetType(kFirstCatType);
            ASSERT_TRUE(hand.Press(*cat)) << "cat " << dancers.size();
            day.OnMouseMove(dropAt);
            day.OnMouseUp(dropAt);
            ASSERT_EQ(cat->GetState(), Cat::kStateOnDanceFloor) << "cat " << dancers.size();
            dancers.push_back(cat);
        }
        Tick(kTicksIn, kTickMs);
    }
    ASSERT_EQ(dancers.size(), std::size_t(kMostDancers));
    // A tick draws each dancer where it stands.
    Tick(1, kTickMs);
    ASSERT_NE(GetGameAnimatedTexture(CatAssetNames::kHeartAnimation), nullptr);
    for (std::size_t a = 0; a < dancers.size(); ++a) {
        for (std::size_t b = a + 1; b < dancers.size(); ++b) {
            const TVec2 at = dancers[a]->GetDrawPositionXY();
            const TVec2 other = dancers[b]->GetDrawPositionXY();
            EXPECT_FALSE(HeartRowsRunTogether(FullHeartRowAt(*dancers[a], at), FullHeartRowAt(*dancers[b], other)))
                << "the heart rows of the cats dancing at " << PointText(TPoint(int(at.x), int(at.y))) << " and "
                << PointText(TPoint(int(other.x), int(other.y))) << " run together";
        }
    }
}

} // namespace DanceFloorInViewTest
