// Pets put on places and on the floor, and their walks to a tile across floor grids.
#include "PetFixture.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatform.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/pets/PlacementRefusal.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Checks how a pet is accepted or refused by a station, put down on the floor, and sent walking
// over floor grids. The pet starts on tile 1,1 of the first of two 5 by 5 grids, which no bridge
// joins until a test adds one. WalkTo queues steps in the pet's path, and Steps and LastStep turn
// them into text to compare. No test here updates the pet, so the path stays as it was queued.
// Tests of the refusal roll seed the shared random generator first, so their draws repeat.
class CatPlacementTest : public PetFixture {
protected:
    CatPlacementTest()
    {
        // Called only for its effect: the game object exists from the first call on.
        Game();
        for (auto& grid : grids) {
            grid = std::make_shared<FloorGrid>();
            // Both grids have the same shape, so a floor point does not tell which grid a pet is
            // on; tests compare the grid itself or its number.
            grid->SetShape(TVec2(200.0f, 100.0f), TVec2(30.0f, 40.0f), TVec2(-30.0f, 40.0f));
            grid->SetSize(5, 5);
            // The order of adding gives the numbers that Steps prints: grids[0] is "0" and
            // grids[1] is "1".
            manager.AddGrid(grid);
        }
        GiveAnimationNames(*pet);
        pet->SetFloorTile(grids[0], 1, 1);
    }

    std::shared_ptr<Station> MakeStation(const char* name, int job)
    {
        auto station = std::make_shared<NamedStation>();
        station->SetName(name);
        station->SetJob(job);
        return station;
    }

    // Something no pet may walk through stands on the tile.
    void Block(const std::shared_ptr<FloorGrid>& grid, int x, int y)
    {
        auto blocker = std::make_shared<MouseObject3D>();
        blocker->SetGroup(0);
        blocker->SetFloorTile(grid, x, y);
        // The fixture holds the blocker, since the local pointer ends with this call and the tile
        // must stay blocked for the whole test.
        blockers.push_back(blocker);
    }

    // Walls the tile in on every side a pet can step to.
    void Enclose(const std::shared_ptr<FloorGrid>& grid, int x, int y)
    {
        // All eight neighbours, diagonals included. For a corner such as 0,0 only three of them
        // lie on the grid, and the check below skips the rest.
        const int offsets[][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
        for (const auto& offset : offsets) {
            if (grid->IsValidTile(x + offset[0], y + offset[1])) {
                Block(grid, x + offset[0], y + offset[1]);
            }
        }
    }

    // The queued steps as "grid:x,y" (a pause shows its wait), grids numbered in the manager.
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> steps;
        for (const PathStep& step : pet->GetPath()) {
            std::string text = std::to_string(manager.IndexOfGrid(step.floor)) + ":" + std::to_string(step.x) + ","
                + std::to_string(step.y);
            if (step.wait != 0.0f) {
                // Four characters are enough for a wait below ten seconds: "0.250000" becomes
                // "0.25".
                text += " wait " + std::to_string(step.wait).substr(0, 4);
            }
            steps.push_back(text);
        }
        return steps;
    }

    std::string LastStep() const
    {
        const std::vector<std::string> steps = Steps();
        // An empty path gets a word of its own, as back() on an empty vector is undefined.
        return steps.empty() ? "none" : steps.back();
    }

    // Declared first and so destroyed last, after the pet and the blockers that stand on its
    // grids.
    FloorGridManager manager;
    std::shared_ptr<FloorGrid> grids[2];
    std::shared_ptr<Cat> pet = std::make_shared<Cat>();
    std::vector<std::shared_ptr<MouseObject3D>> blockers;
};

TEST_F(CatPlacementTest, ARunnerIsHandedInOnlyAtTheCollectionPoint)
{
    pet->MakeRunner();
    pet->SetState(Cat::kStateOnConveyor);
    // The job is the same for all four, so the name alone decides, and its case counts. The
    // accepting place comes last, so the refused cases run while the pet has no place yet.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"conveyor", false}, {"counter", false}, {"Depository", false}, {"depository", true}};
    for (const auto& c : cases) {
        const std::shared_ptr<Station> place = MakeStation(c.name, 8);
        const unsigned seed = 7;
        SeedRandom(seed);
        EXPECT_EQ(pet->PlaceOnStation(place), c.accepted) << c.name;
        EXPECT_EQ(pet->GetPlace(), c.accepted ? place : nullptr) << c.name;
        EXPECT_EQ(pet->GetState(), Cat::kStateOnConveyor) << c.name;
        // A runner handed in draws the refusal roll as every placement does, which keeps the
        // shared generator in step; a refused one stops before it.
        TMersenneTwister reference;
        reference.Seed(seed);
        if (c.accepted) {
            reference.NextUInt32();
        }
        // Compares the next draw with a generator of the same seed: the second number after an
        // accepted placement, the first after a refused one. An extra or a missing draw would show
        // here.
        EXPECT_EQ(TPlatform::GetInstance()->Random(), reference.NextUInt32()) << c.name;
    }
    const auto fresh = std::make_shared<Cat>();
    fresh->MakeRunner();
    // For a runner, no place at all is a refusal too; the cat in the next test gets true for the
    // same call.
    EXPECT_FALSE(fresh->PlaceOnStation(std::weak_ptr<GSActor>()));
}

TEST_F(CatPlacementTest, AnUnwrappedCatStaysAtTheBurritoStationButBoltsFromAnUnmannedOne)
{
    manager.SetLegend("door", TileRef(grids[0], 4, 3));
    // The unmet burrito want is what makes the pet bolt from other stations.
    pet->AddWant(kServiceBurrito);

    const std::shared_ptr<Station> burrito = MakeStation("burrito", kServiceBurrito);
    EXPECT_TRUE(pet->PlaceOnStation(burrito));
    EXPECT_EQ(pet->GetPlace(), burrito);
    EXPECT_FALSE(pet->IsFleeing());

    // Let go of by its station, it stays as it was.
    pet->SetState(Cat::kStateInStation);
    EXPECT_TRUE(pet->PlaceOnStation(std::weak_ptr<GSActor>()));
    EXPECT_EQ(pet->GetPlace(), burrito);
    EXPECT_EQ(pet->GetState(), Cat::kStateInStation);

    const std::shared_ptr<Station> wash = MakeStation("wash", kServiceWash);
    // False here does not mean that nothing happened: the pet has left its old place and is loose
    // on the floor, with a path to the "door" tile.
    EXPECT_FALSE(pet->PlaceOnStation(wash));
    EXPECT_EQ(pet->GetPlace(), nullptr) << "it left the burrito station for the floor";
    EXPECT_TRUE(pet->IsOnFloor());
    EXPECT_TRUE(pet->IsFleeing());
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
    EXPECT_EQ(LastStep(), "0:4,3") << "on its way to the door";
    EXPECT_FALSE(pet->CapturesMouse()) << "a fleeing pet cannot be caught";
}

TEST_F(CatPlacementTest, DogsAndDancingCatsAcceptAnyStation)
{
    const std::shared_ptr<Station> wash = MakeStation("wash", kServiceWash);
    pet->AddWant(kServiceBurrito);
    // The burrito want is still open, which would make a loose cat bolt from the wash; the dance
    // floor state lifts that.
    pet->SetState(Cat::kStateOnDanceFloor);
    EXPECT_TRUE(pet->PlaceOnStation(wash));
    EXPECT_EQ(pet->GetPlace(), wash);

    // Not only dogs: 13 is a rabbit and 16 a skunk. Type 8 is the first number after the cats.
    for (int type : {8, 13, 16, 17}) {
        const auto dog = std::make_shared<Cat>();
        dog->SetPetType(type);
        dog->AddWant(kServiceBurrito);
        EXPECT_TRUE(dog->PlaceOnStation(wash)) << type;
        EXPECT_EQ(dog->GetPlace(), wash) << type;
    }
}

TEST_F(CatPlacementTest, AcceptingAPlaceStraightensThePetAndStopsItsAnimation)
{
    pet->SetState(Cat::kStateLoose);
    pet->SetCarried(true);
    pet->OnMouseMove(TPoint(0, 0));
    pet->OnMouseMove(TPoint(30, 0));
    // Without some tilt from the mouse moves, the zero checked after the placement would prove
    // nothing.
    ASSERT_GT(pet->GetTiltAmount(), 0.0f);
    pet->QueueAnimation("On_Mouse", MouseObject3D::kUntilReplaced);
    EXPECT_TRUE(pet->PlaceOnStation(MakeStation("counter", 8)));
    EXPECT_EQ(pet->GetTiltAmount(), 0.0f);
    // The animation was queued until replaced, so the empty name shows that the placement stopped
    // it.
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "");

    // A pet at the wall keeps no place it is handed.
    const auto flying = std::make_shared<Cat>();
    flying->ThrowToWall(1, 4.0f);
    // True means only that the pet was not refused; a caller must look at GetPlace to learn
    // whether it took the place.
    EXPECT_TRUE(flying->PlaceOnStation(MakeStation("counter", 8)));
    EXPECT_EQ(flying->GetPlace(), nullptr);
}

TEST_F(CatPlacementTest, TheRefusalRollHitsOnlyInHardMode)
{
    // A seed whose first draw hits the easiest chance, one in 60.
    unsigned hitting = 1;
    for (;; ++hitting) {
        SeedRandom(hitting);
        if (TPlatform::GetInstance()->Random() % 60u == 0) {
            break;
        }
    }
    // The search has already used up the hitting draw, so the generator is seeded again to bring
    // it back. The same is done before the hard mode roll.
    SeedRandom(hitting);
    // Zero is the hit. Normal mode gives 1 even on a seed whose draw divides by 60.
    EXPECT_EQ(Cat::DrawRefusalRoll(), 1) << "normal mode";
    SetHardMode(true);
    SetPlayLevel(3);
    SeedRandom(hitting);
    EXPECT_EQ(Cat::DrawRefusalRoll(), 0);
    SetPlayLevel(50);
    // At this level the roll stays within 0 to 24, a better chance of a hit than the one in 60 at
    // level 3.
    for (int draw = 0; draw < 200; ++draw) {
        const int roll = Cat::DrawRefusalRoll();
        ASSERT_GE(roll, 0);
        ASSERT_LT(roll, 25);
    }
}

TEST_F(CatPlacementTest, ARunnerPutDownWalksAgainToTheMarkItWasHeadingFor)
{
    // The stored mark is one more than the number in the legend name: 3 sends the pet to
    // "runner_mark_2", and 0 means that it was heading for none.
    manager.SetLegend("runner_mark_2", TileRef(grids[0], 3, 4));
    pet->MakeRunner();
    const struct {
        int mark;
        const char* lastStep;
    } cases[] = {{3, "0:3,4"}, {0, "none"}};
    for (const auto& c : cases) {
        // Steps left from the first case would otherwise hide that the second one queues nothing.
        pet->ClearPath();
        pet->SetRunnerMark(c.mark);
        pet->PlaceOnFloor(TileRef(grids[0], 2, 2));
        EXPECT_EQ(LastStep(), c.lastStep) << c.mark;
        EXPECT_TRUE(pet->IsOnFloor());
        EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
        // The walking animation starts even when there is no mark to walk to.
        EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Walking");
        EXPECT_EQ(pet->GetTileXY().x, 2);
        EXPECT_EQ(pet->GetTileXY().y, 2);
        EXPECT_EQ(pet->GetFloorPoint(), grids[0]->GetTilePosition(2, 2));
    }
}

TEST_F(CatPlacementTest, PutDownThePetLeavesItsPlaceButNotForAGoneFloor)
{
    const std::shared_ptr<Station> counter = MakeStation("counter", 8);
    pet->PlaceOnStation(counter);
    pet->SetState(Cat::kStateOnCounter);

    auto gone = std::make_shared<FloorGrid>();
    const TileRef nowhere(gone, 1, 1);
    // This drops the only owner of the grid, so the tile reference now points to a floor that no
    // longer exists.
    gone.reset();
    pet->PlaceOnFloor(nowhere);
    EXPECT_EQ(pet->GetPlace(), counter);
    EXPECT_EQ(pet->GetState(), Cat::kStateOnCounter);

    // Being put down needs no bridge: the pet goes straight from its station to the other grid.
    pet->PlaceOnFloor(TileRef(grids[1], 3, 3));
    EXPECT_EQ(pet->GetPlace(), nullptr);
    EXPECT_EQ(pet->GetFloor().lock(), grids[1]);
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
}

TEST_F(CatPlacementTest, WalkingToATileOfTheSameGrid)
{
    EXPECT_TRUE(pet->WalkTo(TileRef(grids[0], 1, 1)));
    EXPECT_EQ(Steps(), std::vector<std::string>({"0:1,1"})) << "one step on its own tile";

    pet->ClearPath();
    EXPECT_TRUE(pet->WalkTo(TileRef(grids[0], 3, 1)));
    EXPECT_EQ(LastStep(), "0:3,1");
    const std::size_t firstWalk = pet->GetPath().size();
    EXPECT_TRUE(pet->WalkTo(TileRef(grids[0], 3, 3)));
    EXPECT_GT(pet->GetPath().size(), firstWalk) << "a walk is appended, never replacing";
    EXPECT_EQ(LastStep(), "0:3,3");

    // A blocked target: the way to the nearest tile it can reach.
    pet->ClearPath();
    Block(grids[0], 4, 4);
    // True does not promise arrival at the target, only that steps towards it were queued.
    EXPECT_TRUE(pet->WalkTo(TileRef(grids[0], 4, 4)));
    EXPECT_NE(LastStep(), "0:4,4");
    EXPECT_NE(LastStep(), "none");
}

TEST_F(CatPlacementTest, APetThatCannotComeNearerPausesAQuarterSecond)
{
    Enclose(grids[0], 1, 1);
    EXPECT_FALSE(pet->WalkTo(TileRef(grids[0], 4, 4)));
    // A failed walk still leaves one step in the path, a wait on the pet's own tile, instead of an
    // empty path.
    EXPECT_EQ(Steps(), std::vector<std::string>({"0:1,1 wait 0.25"}));

    // Grids that no bridge joins.
    pet->ClearPath();
    EXPECT_FALSE(pet->WalkTo(TileRef(grids[1], 0, 0)));
    EXPECT_EQ(Steps(), std::vector<std::string>({"0:1,1 wait 0.25"}));
}

TEST_F(CatPlacementTest, WalkingAcrossABridgeKeepsTheLegsWalkedWhenTheLastOneFails)
{
    manager.AddBridge(TileRef(grids[0], 3, 1), TileRef(grids[1], 0, 0));
    EXPECT_TRUE(pet->WalkTo(TileRef(grids[1], 2, 0)));
    const std::vector<std::string> crossing = Steps();
    // A walk that leads on does not begin with the pet's own tile 1,1, unlike the walk to the tile
    // it stands on.
    EXPECT_EQ(crossing.front(), "0:2,1");
    EXPECT_EQ(LastStep(), "1:2,0");
    EXPECT_NE(std::find(crossing.begin(), crossing.end(), "0:3,1"), crossing.end()) << "the way out";
    EXPECT_NE(std::find(crossing.begin(), crossing.end(), "1:0,0"), crossing.end()) << "the way in";

    // Past the bridge the way in is walled in: the steps to it stay, and the walk counts.
    pet->ClearPath();
    // Blocks 0,1 and 1,0 and 1,1 of the second grid, so the pet can cross the bridge but go no
    // further.
    Enclose(grids[1], 0, 0);
    EXPECT_TRUE(pet->WalkTo(TileRef(grids[1], 4, 4)));
    // The text has no wait in it: the failed last leg adds no pause once earlier legs are queued.
    EXPECT_EQ(LastStep(), "1:0,0");
}

} // namespace
