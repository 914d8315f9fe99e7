// Both counters hold their four pets where a person sees them: on days across the game, with
// and without the furniture a player buys, a pet put on each place of the drop-off counter (as
// its owner hands it over) or of the pick-up counter (as the player hands it in) stands on that
// counter's picture where the picture shows, with nothing drawn over the pet, and the four
// pets' heart rows stand apart. (Places beyond the picture's ends left pets standing in the air
// beside the counter, and places too close together ran the four rows into one band of hearts.)
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "HeartRows.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/PaperAnimation.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/conveyor/TrayPathPoint.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/ShownFloorTile.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace DropOffCounterPlacesTest {

constexpr int kTickMs = 20;
// Six seconds in: the first owners have come in with their pets.
constexpr int kTicksIn = 300;
constexpr int kPlaces = 4;
// A pixel of the counter's picture at least this opaque carries a pet.
constexpr int kOpaqueAlpha = 128;
// A sitting pet is drawn about its place: its paws rest this far below the place and reach
// this far either side of it, its head this far above.
constexpr int kPawsBelow = 24;
constexpr int kPawReach = 10;
constexpr int kHeadAbove = 14;

struct Day {
    int index;
    bool everythingBought;
};

const Day kDays[] = {{0, false}, {5, false}, {12, true}, {28, true}, {47, true}};

class DropOffCounterPlaces : public GameLevelsFixture {
protected:
    GameMode1& OpenDay(const Day& wanted)
    {
        Record().ShowTutorials = false;
        if (wanted.everythingBought) {
            for (int upgrade = 0; upgrade < ProgressRecord::kUpgradeCount; ++upgrade) {
                Game().SetUpgradeBought(upgrade);
            }
        }
        SeedRandom(unsigned(wanted.index) + 1);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(wanted.index)], kTickMs);
        Tick(kTicksIn, kTickMs);
        return day;
    }

    // Puts the pet on the counter's place in the state it sits there in (by default as its
    // owner hands it over), and lets a tick draw it there.
    void SitOnPlace(
        Cat& pet, const std::shared_ptr<Counter>& counter, int place, int state = Cat::kStateOnCounter)
    {
        const TVec2 offset = counter->GetPosition(place).offset;
        pet.SetPosition(TVec3(offset.x, offset.y, 0.0f));
        pet.SetCounterSlot(place);
        pet.PlaceOnStation(counter);
        pet.SetState(state);
        Tick(1, kTickMs);
    }

    // What is wrong with a pet sitting at the point, or "" when it sits in plain view on the
    // counter's shown picture: its paws, and with bodyOverTop its middle too, over the counter.
    static std::string SeenWrong(
        GameMode1& day, const std::shared_ptr<Counter>& counter, Cat& pet, const TVec2& at, bool bodyOverTop)
    {
        const TPoint place(int(std::lround(at.x)), int(std::lround(at.y)));
        const int pawsY = place.y + kPawsBelow;
        std::vector<TPoint> onCounter = {
            TPoint(place.x - kPawReach, pawsY), TPoint(place.x, pawsY), TPoint(place.x + kPawReach, pawsY)};
        if (bodyOverTop) {
            onCounter.push_back(place);
        }
        for (const TPoint& point : onCounter) {
            if (!counter->HitTest(point, ScreenSpec(), kOpaqueAlpha, -1)) {
                return PointText(point) + " is off the counter's picture";
            }
            if (DrawnOverAt(day, counter, point)) {
                return "the counter at " + PointText(point) + " is drawn over";
            }
        }
        const float depth = pet.GetDepth();
        for (const TPoint& body : {TPoint(place.x, place.y - kHeadAbove), place, TPoint(place.x, pawsY)}) {
            if (DrawnOverAt(day, depth, body)) {
                return "the pet at " + PointText(body) + " is drawn over";
            }
        }
        return "";
    }
};

TEST_F(DropOffCounterPlaces, EachPetSitsInViewOnEitherCounterWithItsHeartRowApart)
{
    // The drop-off counter's deep top lies behind its pets' bodies too; the pick-up counter's
    // stays low, clear of the roundabout's riders behind it, and holds its pets' paws.
    const struct {
        const char* name;
        int state;
        bool bodyOverTop;
    } kCounters[] = {{"counter", Cat::kStateOnCounter, true}, {"depository", Cat::kStateCollected, false}};
    for (const auto& sitting : kCounters) {
        for (const Day& wanted : kDays) {
            SCOPED_TRACE(std::string(sitting.name) + ", day " + std::to_string(wanted.index + 1)
                + (wanted.everythingBought ? ", everything bought" : ""));
            GameMode1& day = OpenDay(wanted);
            const std::shared_ptr<Counter> counter
                = CastToCounter(day.GetStations().FindStation(sitting.name).get());
            ASSERT_NE(counter, nullptr);
            ASSERT_EQ(counter->GetPositionCount(), kPlaces);
            ASSERT_FALSE(day.GetCats().GetPets().empty());
            Cat& pet = *day.GetCats().GetPets().front();
            std::vector<HeartRowBox> rows;
            for (int place = 0; place < kPlaces; ++place) {
                SitOnPlace(pet, counter, place, sitting.state);
                const TVec2 at = pet.GetDrawPositionXY();
                EXPECT_EQ(SeenWrong(day, counter, pet, at, sitting.bodyOverTop), "") << "place " << place + 1;
                rows.push_back(FullHeartRowAt(pet, at));
            }
            for (std::size_t a = 0; a < rows.size(); ++a) {
                for (std::size_t b = a + 1; b < rows.size(); ++b) {
                    EXPECT_FALSE(HeartRowsRunTogether(rows[a], rows[b]))
                        << "the heart rows of places " << a + 1 << " and " << b + 1 << " run together";
                }
            }
            mode.reset();
        }
    }
}

// A pet that storms off a counter's place (out of hearts on the drop-off counter; frightened
// off the pick-up counter by a runaway, which sends it the same way) shows where it lands on
// the floor: at least half of its figure, its paws among it, clear of the stations, groomers
// and furniture drawn after it, and its paws on bare floor, not on a picture drawn before it. The first such pet of a career stops the day there with the
// host's arrow on it: the arrow's tip lies on the pet's figure where it shows, a click there
// moves the host on, and the pet then goes out through the door. (Put down on the open floor
// nearest its place, a pet landed behind the counter whose top it had sat on, and the counter
// hid all but its hearts; the arrow's tip stood on the counter. Put down where only the top of
// its figure was clear, one showed its head alone over a counter's top edge.)
class StormingOffACounter : public DropOffCounterPlaces {
protected:
    static constexpr float kLeastShareInView = 0.5f;
    // The arrow's picture is painted with its tip this far left of and below its frame's
    // position, the point the game stands it by.
    const TVec2 kTipFromFrame{-75.0f, 75.0f};
    static constexpr int kMadPetsMetric = 31;
    static constexpr int kTicksToTheDoor = 1500;

    static bool OnShownFigure(GameMode1& day, Cat& pet, const TPoint& point)
    {
        const TVec2 at = pet.GetDrawPositionXY();
        const bool onFigure = std::abs(float(point.x) - at.x) <= float(ShownFloorTile::kFigureHalfWidth)
            && float(point.y) <= at.y + float(ShownFloorTile::kFigureBottom)
            && float(point.y) >= at.y + float(ShownFloorTile::kFigureTop);
        return onFigure && !PictureDrawnOver(day, pet.GetDepth(), point);
    }

    // Runs the day until the host's arrow points at the storming pet and waits for it.
    bool ArrowWaitsOnPet(GameMode1& day, const std::shared_ptr<Cat>& pet)
    {
        TutorialPlayer& tutorial = day.GetTutorial();
        for (int tick = 0; tick < 200 && !tutorial.IsWaitingForInteraction(); ++tick) {
            Tick(1, kTickMs);
            if (tutorial.IsWaitingForClick()) {
                tutorial.OnMouseDown(0, 0);
                tutorial.OnClick(0, 0);
            }
        }
        return tutorial.IsWaitingForInteraction() && tutorial.IsArrowShown() && tutorial.GetArrowTarget3D() == pet;
    }
};

TEST_F(StormingOffACounter, EachPlacesPetLandsInViewWithTheArrowTipOnItAndLeaves)
{
    const Day days[] = {{0, false}, {1, false}, {5, false}, {28, true}};
    for (const Day& wanted : days) {
        for (const char* name : {"counter", "depository"}) {
            for (int place = 0;; ++place) {
                const std::string where = "day " + std::to_string(wanted.index + 1) + ", " + name + " place "
                    + std::to_string(place + 1);
                SCOPED_TRACE(where);
                GameMode1& day = OpenDay(wanted);
                const std::shared_ptr<Counter> counter = CastToCounter(day.GetStations().FindStation(name).get());
                ASSERT_NE(counter, nullptr);
                if (place >= counter->GetPositionCount()) {
                    mode.reset();
                    break;
                }
                Record().ShowTutorials = true;
                Game().SetMetric(kMadPetsMetric, 0);
                const std::shared_ptr<Cat> pet = day.GetCats().GetPets().front();
                SitOnPlace(*pet, counter, place);
                pet->SetHealth(0.0f);
                ASSERT_TRUE(ArrowWaitsOnPet(day, pet)) << "the host does not point at the pet";
                ASSERT_TRUE(pet->IsOnFloor());
                const TVec2 landed = pet->GetDrawPositionXY();
                const FloorFigureInView view = FloorPetInView(day, pet->GetDepth(), landed);
                EXPECT_GE(view.share, kLeastShareInView) << "landed at " << PointText(TPoint(int(landed.x), int(landed.y)));
                EXPECT_TRUE(view.pawsShow) << "its paws hidden, landed at " << PointText(TPoint(int(landed.x), int(landed.y)));
                EXPECT_TRUE(view.pawsOnBareFloor)
                    << "its paws on a station's picture, landed at " << PointText(TPoint(int(landed.x), int(landed.y)));
                const TVec2 tipAt = day.GetTutorial().GetArrow()->GetSpritePosition() + kTipFromFrame;
                const TPoint tip(int(std::lround(tipAt.x)), int(std::lround(tipAt.y)));
                EXPECT_TRUE(OnShownFigure(day, *pet, tip)) << "the arrow's tip at " << PointText(tip);
                day.OnMouseMove(tip);
                day.OnMouseDown(tip);
                day.OnMouseUp(tip);
                Tick(1, kTickMs);
                EXPECT_FALSE(day.GetTutorial().IsRunning()) << "a click at the tip does not end the host's tip";
                day.GetTutorial().Stop();
                for (int tick = 0; tick < kTicksToTheDoor && !pet->IsMarkedForRemoval(); ++tick) {
                    Tick(1, kTickMs);
                }
                EXPECT_TRUE(pet->IsMarkedForRemoval()) << "the pet never went out through the door";
                mode.reset();
            }
        }
    }
}

// A pet that runs for the door off the belt sets off where it shows, its paws on bare floor.
// (The open tile nearest a rider at the belt's front lay over a ring station's cabinet, and the
// pet stood in the air before the cabinet doors.)
TEST_F(StormingOffACounter, APetRunningOffAnyPointOfTheBeltSetsOffOnBareFloorInView)
{
    constexpr int kPetGroup = 1;
    const Day days[] = {{0, false}, {1, false}, {5, false}, {28, true}};
    for (const Day& wanted : days) {
        SCOPED_TRACE("day " + std::to_string(wanted.index + 1));
        GameMode1& day = OpenDay(wanted);
        const std::shared_ptr<Conveyor> belt = CastToConveyor(day.GetStations().FindStation("conveyor").get());
        ASSERT_NE(belt, nullptr);
        for (const TrayPathPoint& point : belt->GetPathPoints()) {
            const TileRef tile
                = ShownFloorTile::FindNearest(day.GetFloorGrids(), day.GetFloorFurniture(), kPetGroup, point.position);
            const std::shared_ptr<FloorGrid> grid = tile.floor.lock();
            ASSERT_NE(grid, nullptr);
            const TVec2 at = grid->GetTilePosition(tile.x, tile.y);
            const FloorFigureInView view = FloorPetInView(day, at.y, at);
            const std::string where = "off the belt at " + PointText(TPoint(int(point.position.x), int(point.position.y)))
                + ", set off at " + PointText(TPoint(int(at.x), int(at.y)));
            EXPECT_TRUE(view.pawsOnBareFloor) << "its paws on a station's picture, " << where;
            EXPECT_TRUE(view.pawsShow) << "its paws hidden, " << where;
            EXPECT_GE(view.share, kLeastShareInView) << where;
        }
        mode.reset();
    }
}

} // namespace DropOffCounterPlacesTest
