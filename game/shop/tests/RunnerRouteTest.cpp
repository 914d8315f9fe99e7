// A runaway pet comes in where the player sees it and can walk its whole round: from where it
// comes in to each mark of its route and to the exit, on the shop floor of the days with the
// most furniture. (A runaway that came in behind the belt on day 41 found its first mark cut
// off by the belt's stations and shuttled out of sight behind them for good; nothing ends a
// day while it is in the shop, so the closed shop never showed its report.)
#include "DrawnOver.h"
#include "GameLevelsFixture.h"

#include "core/foundation/TPoint.h"
#include "game/framework/effects/TimedEventQueue.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/conveyor/TrayPathPoint.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace RunnerRouteTest {

constexpr int kTickMs = 20;
// The walking group of a pet on the shop floor.
constexpr int kPetGroup = 1;
// A pet shows where its paws and at least this share of its figure show.
constexpr float kLeastShareInView = 0.5f;

struct Day {
    int index;
    std::vector<int> upgrades;
};

class RunnerRoute : public GameLevelsFixture {
protected:
    GameMode1& OpenDay(const Day& day)
    {
        Record().ShowTutorials = false;
        for (const int upgrade : day.upgrades) {
            Game().SetUpgradeBought(upgrade);
        }
        SeedRandom(unsigned(day.index) + 1);
        GameMode1& mode = ContinueWithLevel(ReadManifestLevels()[std::size_t(day.index)], kTickMs);
        Tick(1, kTickMs);
        return mode;
    }

    // Puts the pet into the player's hand, moves it to the point and lets it go there.
    static void LetGoAt(GameMode1& mode, const std::shared_ptr<Cat>& pet, const TPoint& point)
    {
        mode.SetHeldCat(pet);
        mode.OnMouseDown(kNowhere);
        ASSERT_TRUE(pet->IsCarried()) << "the press takes the pet";
        mode.OnMouseMove(point);
        mode.OnMouseUp(point);
    }

    static TPoint Pixel(const TVec2& point) { return TPoint(int(std::lround(point.x)), int(std::lround(point.y))); }

    static std::string TileText(const TileRef& tile)
    {
        return "(" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ")";
    }

    static std::string PointText(const TPoint& point)
    {
        return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    }

    // Where a pet on the floor stands and whether it stands there in view on an open tile,
    // or what is wrong with it.
    static std::string FloorPlaceWrong(GameMode1& mode, const Cat& pet)
    {
        const std::shared_ptr<FloorGrid> grid = pet.GetFloor().lock();
        if (!pet.IsOnFloor() || grid == nullptr) {
            return "not on the floor";
        }
        const TPoint tile = pet.GetTileXY();
        const std::string where = "tile " + TileText(TileRef(grid, tile.x, tile.y));
        if (grid->GetTile(tile.x, tile.y).BlocksStanding(kPetGroup)) {
            return "on the closed " + where;
        }
        return StandsInView(mode, *grid, tile) ? "" : "out of view on " + where;
    }

    static constexpr TPoint kNowhere{-900, -900};

    // Whether a pet standing on the tile shows on the screen, no station, groomer or bought
    // furniture drawn after it over its paws and over more than half of its figure.
    static bool StandsInView(GameMode1& mode, FloorGrid& grid, const TPoint& tile)
    {
        const TVec2 at = grid.GetTilePosition(tile.x, tile.y);
        const FloorFigureInView view = FloorPetInView(mode, at.y, at);
        return view.pawsShow && view.share >= kLeastShareInView;
    }
};

// The days with runaways, each with the upgrades given bought.
std::vector<Day> RunawayDays(const std::vector<int>& upgrades)
{
    std::vector<Day> days;
    for (const int number : {29, 31, 34, 35, 37, 38, 41, 43, 45, 48}) {
        days.push_back({number - 1, upgrades});
    }
    return days;
}

std::vector<Day> BusiestDays()
{
    std::vector<int> allButTurbos;
    for (int upgrade = 0; upgrade <= 28; ++upgrade) {
        if (upgrade != 27) {
            allButTurbos.push_back(upgrade);
        }
    }
    return RunawayDays(allButTurbos);
}

TEST_F(RunnerRoute, ARunawayComesInInViewAndReachesEveryMarkOfItsRound)
{
    for (const Day& day : BusiestDays()) {
        SCOPED_TRACE("day " + std::to_string(day.index + 1));
        GameMode1& mode = OpenDay(day);
        FloorGridManager& grids = mode.GetFloorGrids();
        const char* const round[] = {"runner_start", "runner_mark_0", "runner_mark_1", "runner_mark_2",
            "runner_mark_3", "runner_exit", "runner_mark_0"};
        const TileRef start = grids.GetLegend(round[0]);
        const std::shared_ptr<FloorGrid> grid = start.floor.lock();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(StandsInView(mode, *grid, TPoint(start.x, start.y)))
            << "a runaway comes in at tile " << TileText(start) << ", out of view";
        TPoint at(start.x, start.y);
        for (std::size_t leg = 1; leg < std::size(round); ++leg) {
            const TileRef target = grids.GetLegend(round[leg]);
            ASSERT_EQ(target.floor.lock(), grid) << round[leg];
            std::vector<TPoint> path;
            grid->FindPath(path, at.x, at.y, target.x, target.y, kPetGroup);
            const TPoint reached = path.empty() ? at : path.back();
            EXPECT_TRUE(reached.x == target.x && reached.y == target.y)
                << "from " << round[leg - 1] << " a runaway reaches tile (" << reached.x << ", " << reached.y
                << ") on its way to " << round[leg] << " at " << TileText(target);
            EXPECT_TRUE(StandsInView(mode, *grid, TPoint(target.x, target.y)))
                << round[leg] << " at tile " << TileText(target) << " is out of view";
            at = TPoint(target.x, target.y);
        }
    }
}

// A runaway shows all the way in: on its entry tile and on every tile of its walk to the first
// mark of its round, most of its figure and its paws are in view. (It came in by the door, on
// the corner tile beside the wrap table, and walked behind the table and the pick-up counter
// to its first mark, so that a person saw only a tail sticking up over the table's blanket.)
TEST_F(RunnerRoute, ARunawayWalksInInViewAllTheWayToItsFirstMark)
{
    // Nothing bought first: upgrades once bought stay bought for the later days. Then every
    // upgrade but the fastest belt, the large coffee pot among them, whose maker stands tall
    // on the coffee table.
    std::vector<Day> days = RunawayDays({});
    std::vector<int> everything;
    for (int upgrade = 0; upgrade <= 31; ++upgrade) {
        everything.push_back(upgrade);
    }
    const std::vector<Day> furnished = RunawayDays(everything);
    days.insert(days.end(), furnished.begin(), furnished.end());
    for (const Day& day : days) {
        SCOPED_TRACE("day " + std::to_string(day.index + 1) + ", " + std::to_string(day.upgrades.size())
            + " upgrades bought");
        GameMode1& mode = OpenDay(day);
        FloorGridManager& grids = mode.GetFloorGrids();
        const TileRef start = grids.GetLegend("runner_start");
        const TileRef mark = grids.GetLegend("runner_mark_0");
        const std::shared_ptr<FloorGrid> grid = start.floor.lock();
        ASSERT_NE(grid, nullptr);
        std::vector<TPoint> walk;
        grid->FindPath(walk, start.x, start.y, mark.x, mark.y, kPetGroup);
        walk.insert(walk.begin(), TPoint(start.x, start.y));
        ASSERT_TRUE(walk.back().x == mark.x && walk.back().y == mark.y) << "the first mark is out of reach";
        for (const TPoint& tile : walk) {
            const TVec2 at = grid->GetTilePosition(tile.x, tile.y);
            const FloorFigureInView view = FloorPetInView(mode, at.y, at);
            EXPECT_TRUE(view.pawsShow && view.share >= kLeastShareInView)
                << "on its way in a runaway at tile (" << tile.x << ", " << tile.y << ") shows "
                << int(view.share * 100.0f) << "% of its figure" << (view.pawsShow ? "" : ", not its paws");
        }
    }
}

// A runaway the player drops on a belt or a counter is put back on the floor at the open tile
// nearest the drop: from wherever that is, it walks on to the first mark of its round. (The
// strip behind the belt is cut off from the rest of the floor by the belt itself: a runaway
// dropped on the belt's back run landed there, out of sight, and never came out.)
TEST_F(RunnerRoute, ARunawayPutDownOnAnyOpenTileWalksOnToItsRound)
{
    for (const Day& day : BusiestDays()) {
        SCOPED_TRACE("day " + std::to_string(day.index + 1));
        GameMode1& mode = OpenDay(day);
        const TileRef mark = mode.GetFloorGrids().GetLegend("runner_mark_0");
        const std::shared_ptr<FloorGrid> grid = mark.floor.lock();
        ASSERT_NE(grid, nullptr);
        for (int y = 0; y < grid->GetHeight(); ++y) {
            for (int x = 0; x < grid->GetWidth(); ++x) {
                if (grid->GetTile(x, y).BlocksStanding(kPetGroup) || (x == mark.x && y == mark.y)) {
                    continue;
                }
                std::vector<TPoint> path;
                grid->FindPath(path, x, y, mark.x, mark.y, kPetGroup);
                const bool reaches = !path.empty() && path.back().x == mark.x && path.back().y == mark.y;
                EXPECT_TRUE(reaches) << "a runaway put down on tile (" << x << ", " << y
                                     << ") never reaches the first mark of its round";
            }
        }
    }
}

// A runaway the player lets go over either belt lands on an open tile in view, wherever on the
// belt that is. (Around the belt's back run the stations cover the floor, and the floor's own
// nearest answer there is its corner tile, closed and hidden behind the belt: a runaway let go
// there sat out of sight with no way out, and nothing ended the closed shop's day.)
TEST_F(RunnerRoute, ARunawayLetGoOverAnyPointOfTheBeltsLandsOnAnOpenTileInView)
{
    for (const Day& day : BusiestDays()) {
        SCOPED_TRACE("day " + std::to_string(day.index + 1));
        GameMode1& mode = OpenDay(day);
        WordList record = Words("end");
        LevelWordReader reader(record, "runaway");
        const std::shared_ptr<Cat> runaway = mode.GetCats().CreatePet(reader);
        runaway->MakeRunner();
        for (const char* name : {"conveyor", "roundabout"}) {
            const std::shared_ptr<Conveyor> belt = CastToConveyor(mode.GetStations().FindStation(name).get());
            ASSERT_NE(belt, nullptr) << name;
            for (const TrayPathPoint& point : belt->GetPathPoints()) {
                const TPoint at = Pixel(point.position);
                LetGoAt(mode, runaway, at);
                EXPECT_EQ(FloorPlaceWrong(mode, *runaway), "") << "let go over the " << name << " at " << PointText(at);
            }
        }
        mode.GetCats().Remove(runaway);
    }
}

// The day of a player who lets a runaway go over the belt's back run after closing, the last
// pet in the shop: it runs on in view, and handed in at the pick-up counter it is taken home
// by its owner and the day ends.
TEST_F(RunnerRoute, ARunawayLetGoOverTheBeltAfterClosingRunsOnAndOnceHandedInTheDayEnds)
{
    constexpr int kTicksPerSecond = 1000 / kTickMs;
    constexpr int kSecondsToRunOn = 2;
    constexpr int kSecondsToCollect = 15;
    // Day 37, with every upgrade but the fastest belt.
    GameMode1& mode = OpenDay(BusiestDays()[4]);
    // Closed: nobody else comes, and every customer and pet of the day is gone.
    mode.GetTimedEvents() = TimedEventQueue();
    mode.GetCustomers().Clear();
    mode.GetCats().Clear();
    mode.OnGameMessage("SpawnWalker Type 9 Cat Cat_Type 2 Runner Health 80 end end");
    ASSERT_EQ(mode.GetCats().GetPets().size(), 1u);
    const std::shared_ptr<Cat> runaway = mode.GetCats().GetPets().front();
    Tick(1, kTickMs);

    // Over the belt where the floor's own nearest open tile would be its closed corner.
    const std::shared_ptr<Conveyor> belt = CastToConveyor(mode.GetStations().FindStation("conveyor").get());
    ASSERT_NE(belt, nullptr);
    FloorGridManager& grids = mode.GetFloorGrids();
    const auto coveredFloor = std::find_if(belt->GetPathPoints().begin(), belt->GetPathPoints().end(),
        [&grids](const TrayPathPoint& point) {
            const TileRef plain = grids.FindNearestOpenTile(kPetGroup, point.position);
            const std::shared_ptr<FloorGrid> grid = plain.floor.lock();
            return grid != nullptr && grid->GetTile(plain.x, plain.y).BlocksStanding(kPetGroup);
        });
    ASSERT_NE(coveredFloor, belt->GetPathPoints().end()) << "the belt covers no floor up to the grid's corner";
    LetGoAt(mode, runaway, Pixel(coveredFloor->position));
    ASSERT_EQ(FloorPlaceWrong(mode, *runaway), "");
    const TPoint landed = runaway->GetTileXY();
    Tick(kSecondsToRunOn * kTicksPerSecond, kTickMs);
    EXPECT_FALSE(runaway->GetTileXY().x == landed.x && runaway->GetTileXY().y == landed.y) << "it does not run on";
    ASSERT_FALSE(mode.IsDayOver());

    const std::shared_ptr<Counter> pickUp = CastToCounter(mode.GetStations().FindStation("depository").get());
    ASSERT_NE(pickUp, nullptr);
    // On the middle of the counter's picture.
    LetGoAt(mode, runaway, Pixel(pickUp->GetSpritePosition()));
    ASSERT_EQ(runaway->GetState(), Cat::kStateCollected) << "the pick-up counter does not take it";
    int ticks = 0;
    while (ticks < kSecondsToCollect * kTicksPerSecond && !mode.IsDayOver()) {
        Tick(1, kTickMs);
        ++ticks;
    }
    EXPECT_TRUE(mode.IsDayOver()) << "the day goes on " << kSecondsToCollect << " seconds after the hand-in";
    EXPECT_TRUE(mode.GetCats().GetPets().empty());
}

} // namespace RunnerRouteTest
