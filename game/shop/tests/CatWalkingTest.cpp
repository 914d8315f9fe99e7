// A pet walking on a floor grid: step timing, the standing test, blocked steps, wandering
// and facing.
#include "PetFixture.h"

#include "core/foundation/TRand15.h"
#include "game/framework/world/FloorGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Neighbours along x lie 50 pixels apart: (30, 40) per step.
class CatWalkingTest : public PetFixture {
protected:
    // Members initialise in declaration order before this body runs, so both the grid and the pet
    // exist by the time the pet is put on its tile. The grid gets its shape and size first,
    // because tile (1, 1) has to be there to stand on.
    CatWalkingTest() : grid(std::make_shared<FloorGrid>())
    {
        grid->SetShape(TVec2(200.0f, 100.0f), TVec2(30.0f, 40.0f), TVec2(-30.0f, 40.0f));
        grid->SetSize(5, 5);
        pet->SetFloorTile(grid, 1, 1);
    }

    // The step refers to its grid weakly and reads it through lock(), so the grid must outlive the
    // queue; here the fixture holds it.
    PathStep StepTo(int x, int y, float speedFactor = 1.0f, float wait = 0.0f)
    {
        PathStep step;
        step.floor = grid;
        step.x = x;
        step.y = y;
        step.speedFactor = speedFactor;
        step.wait = wait;
        return step;
    }

    // A station standing on the tile, which no pet may stand on.
    void PutStationOn(int x, int y)
    {
        auto station = std::make_shared<MouseObject3D>();
        station->SetGroup(0);
        station->SetFloorTile(grid, x, y);
        // Keeps the station alive until the test ends, beyond this helper's own pointer.
        stations.push_back(station);
    }

    std::shared_ptr<FloorGrid> grid;
    std::shared_ptr<Cat> pet = std::make_shared<Cat>();
    std::vector<std::shared_ptr<MouseObject3D>> stations;
};

TEST_F(CatWalkingTest, AStepLastsItsLengthOverSpeedPlusItsWait)
{
    // Travel runs at 100 pixels a second times the speed factor. One tile is 50 pixels, so factor
    // 1 takes 0.5 s, factor 2 takes 0.25 s and factor 0.5 takes 1 s. The wait is added on top
    // unscaled: 0.5 + 2.0 gives 2.5.
    const struct {
        int x;
        int y;
        float speedFactor;
        float wait;
        float duration;
        int direction;
    } cases[] = {
        {2, 1, 1.0f, 0.0f, 0.5f, 3},
        {2, 1, 1.0f, 2.0f, 2.5f, 3},
        {2, 1, 2.0f, 0.0f, 0.25f, 3},
        {1, 2, 0.5f, 0.0f, 1.0f, 5},
        // A speed factor of 0 or less makes the travel instant.
        {2, 1, 0.0f, 0.0f, 0.0f, 3},
        {2, 1, -1.0f, 1.0f, 1.0f, 3},
        // A wait on the pet's own tile faces it down.
        {1, 1, 1.0f, 3.0f, 3.0f, 4},
    };
    for (const auto& c : cases) {
        // Starting a step already moves the pet's tile to the target and leaves the step queued,
        // so each case puts the pet back and empties the queue first.
        pet->SetFloorTile(grid, 1, 1);
        pet->ClearPath();
        pet->QueueStep(StepTo(c.x, c.y, c.speedFactor, c.wait));
        ASSERT_TRUE(pet->StartNextStep()) << c.x << "," << c.y << " x" << c.speedFactor;
        EXPECT_FLOAT_EQ(pet->GetMoveDuration(), c.duration) << c.x << "," << c.y << " x" << c.speedFactor;
        EXPECT_EQ(pet->GetMoveElapsed(), 0.0f);
        EXPECT_EQ(pet->GetDirection(), c.direction);
        EXPECT_EQ(pet->GetPath().size(), 1u) << "the step stays queued";
        // The tile changes when the step starts, while the elapsed time is still 0; only the floor
        // point lags behind.
        EXPECT_EQ(pet->GetTileXY().x, c.x);
        EXPECT_EQ(pet->GetTileXY().y, c.y);
        const TVec2 start = grid->GetTilePosition(1, 1);
        EXPECT_EQ(pet->GetMoveStart().x, start.x);
        EXPECT_EQ(pet->GetMoveStart().y, start.y);
        // The target tile comes first and the tile being left second, so (2, 1) from (1, 1) gives
        // (30, 40), and a wait on the own tile gives a zero vector.
        const TVec2 delta = grid->GetTileDelta(c.x, c.y, 1, 1);
        EXPECT_EQ(pet->GetMoveVector().x, delta.x);
        EXPECT_EQ(pet->GetMoveVector().y, delta.y);
    }
}

TEST_F(CatWalkingTest, NoStepOntoATileThePetMayNotStandOn)
{
    grid->GetTile(2, 1).SetOffLimits(true);
    grid->GetTile(0, 1).SetOffArea(true);
    PutStationOn(1, 2);
    // One refusal of each kind: off limits, off area, taken by a station, past the last column (x
    // runs 0 to 4) and below row 0.
    const PathStep refused[] = {StepTo(2, 1), StepTo(0, 1), StepTo(1, 2), StepTo(5, 1), StepTo(1, -1)};
    for (const PathStep& step : refused) {
        pet->ClearPath();
        pet->QueueStep(step);
        EXPECT_FALSE(pet->StartNextStep()) << step.x << "," << step.y;
        EXPECT_EQ(pet->GetTileXY().x, 1);
        EXPECT_EQ(pet->GetTileXY().y, 1);
        // A refusal leaves tile, queue and duration untouched. Dropping the refused step is left
        // to WalkStep.
        EXPECT_EQ(pet->GetPath().size(), 1u);
        EXPECT_EQ(pet->GetMoveDuration(), 0.0f);
    }
    pet->ClearPath();
    EXPECT_FALSE(pet->StartNextStep());
    // The pet's own tile is always open to it, closed or not.
    grid->GetTile(1, 1).SetOffLimits(true);
    pet->QueueWait(1.0f);
    EXPECT_TRUE(pet->StartNextStep());
}

TEST_F(CatWalkingTest, TheFloorPointFollowsTheMoveFrameByFrame)
{
    pet->WalkStep(0.1f);
    EXPECT_TRUE(pet->IsIdle());
    const TVec2 start = grid->GetTilePosition(1, 1);
    pet->SetFloorPoint(start);

    pet->QueueStep(StepTo(2, 1));
    // The call that starts a step spends none of its own time on the move. The next 0.25 s is
    // therefore exactly half of the 0.5 s step, which puts the point at (15, 20) from the start.
    pet->WalkStep(0.02f); // starts the step
    EXPECT_TRUE(pet->GetPath().empty());
    EXPECT_EQ(pet->GetFloorPoint().x, start.x);
    pet->WalkStep(0.25f);
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().x, start.x + 15.0f);
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().y, start.y + 20.0f);
    EXPECT_FLOAT_EQ(pet->GetDrawPositionXY().x, start.x + 15.0f);
    EXPECT_FALSE(pet->IsIdle());
    pet->WalkStep(0.25f);
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().x, start.x + 30.0f);
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().y, start.y + 40.0f);
    EXPECT_TRUE(pet->IsIdle());
    EXPECT_EQ(pet->GetDirection(), 3);
    // Standing still changes nothing.
    pet->WalkStep(1.0f);
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().x, start.x + 30.0f);
}

TEST_F(CatWalkingTest, ABlockedStepDropsTheQueueAndWaitsATenthOfASecond)
{
    PutStationOn(2, 1);
    pet->QueueStep(StepTo(2, 1));
    pet->QueueStep(StepTo(3, 1));
    // WalkStep finds the first step refused and discards the second with it, since that one was
    // planned from a tile the pet never reached. A single wait on the pet's own tile takes their
    // place.
    pet->WalkStep(0.02f);
    ASSERT_EQ(pet->GetPath().size(), 1u);
    const PathStep& wait = pet->GetPath().front();
    EXPECT_EQ(wait.x, 1);
    EXPECT_EQ(wait.y, 1);
    EXPECT_EQ(wait.floor.lock(), grid);
    EXPECT_FLOAT_EQ(wait.wait, 0.1f);
    EXPECT_EQ(pet->GetTileXY().x, 1);

    pet->WalkStep(0.02f);
    EXPECT_TRUE(pet->GetPath().empty());
    // No distance to travel, so the duration is the wait alone.
    EXPECT_FLOAT_EQ(pet->GetMoveDuration(), 0.1f);
    EXPECT_EQ(pet->GetDirection(), Cat::kFacingDown);
}

TEST_F(CatWalkingTest, WanderingPicksAFreeNeighbourWithTheEnginesGenerator)
{
    const struct {
        int x;
        int y;
        std::vector<TPoint> closed;
        // Candidates are listed in the order Wander tries them, because the draw is an index into
        // the free ones: (0, -1), (0, 1), (1, 0), (-1, 0), (-1, -1), (1, 1) from the pet's tile.
        // The other two diagonals, (1, -1) and (-1, 1), are not among them even when open.
        std::vector<TPoint> candidates;
    } cases[] = {
        // At the corner the steps off the low edges fall outside.
        {0, 0, {}, {TPoint(0, 1), TPoint(1, 0), TPoint(1, 1)}},
        {4, 4, {}, {TPoint(4, 3), TPoint(3, 4), TPoint(3, 3)}},
        {2, 2, {TPoint(2, 1), TPoint(3, 3)},
            {TPoint(2, 3), TPoint(3, 2), TPoint(1, 2), TPoint(1, 1)}},
    };
    for (const auto& c : cases) {
        // Tiles closed by the previous case would otherwise stay closed in this one.
        for (int i = 0; i < grid->GetTileCount(); ++i) {
            grid->GetTile(i).SetOffLimits(false);
        }
        for (const TPoint& tile : c.closed) {
            grid->GetTile(tile.x, tile.y).SetOffLimits(true);
        }
        pet->SetFloorTile(grid, c.x, c.y);
        SeedRandom(11);
        // A second generator with the same seed stays in step with the shared one only if Wander
        // draws exactly once per call. Wander just queues, so the pet stays put and the candidates
        // hold for all eight draws.
        TRand15 reference(11);
        for (int draw = 0; draw < 8; ++draw) {
            pet->ClearPath();
            ASSERT_TRUE(pet->Wander());
            ASSERT_EQ(pet->GetPath().size(), 1u);
            const TPoint expected = c.candidates[std::size_t(reference.Next()) % c.candidates.size()];
            EXPECT_EQ(pet->GetPath().back().x, expected.x) << c.x << "," << c.y;
            EXPECT_EQ(pet->GetPath().back().y, expected.y) << c.x << "," << c.y;
            EXPECT_EQ(pet->GetPath().back().floor.lock(), grid);
        }
    }
    // Hemmed in: nothing queued and nothing drawn.
    pet->SetFloorTile(grid, 2, 2);
    // All six candidates are taken, while (3, 1) and (1, 3) stay free and still give Wander
    // nowhere to go.
    for (const TPoint& tile : {TPoint(2, 1), TPoint(2, 3), TPoint(3, 2), TPoint(1, 2), TPoint(1, 1), TPoint(3, 3)}) {
        PutStationOn(tile.x, tile.y);
    }
    pet->ClearPath();
    SeedRandom(5);
    TRand15 reference(5);
    EXPECT_FALSE(pet->Wander());
    EXPECT_TRUE(pet->GetPath().empty());
    // The shared generator still yields the first number of its seed, so the failed call used
    // none.
    EXPECT_EQ(TRand15::GetInstance().Next(), reference.Next());
}

TEST_F(CatWalkingTest, TheLastStepIsTheQueuesOrTheCurrentTile)
{
    const PathStep here = pet->GetLastPathStep();
    EXPECT_EQ(here.floor.lock(), grid);
    EXPECT_EQ(here.x, 1);
    EXPECT_EQ(here.y, 1);
    EXPECT_EQ(here.wait, 0.0f);
    pet->QueueStep(StepTo(3, 4));
    // The wait goes on the tile the pet stands on now, not on (3, 4) where the queued walk would
    // end, hence x is 1 below.
    pet->QueueWait(2.0f);
    const PathStep last = pet->GetLastPathStep();
    EXPECT_EQ(last.x, 1);
    EXPECT_EQ(last.wait, 2.0f);
    // The step passed in is not queued either.
    pet->AbortPath(StepTo(0, 0));
    EXPECT_TRUE(pet->GetPath().empty());
}

TEST_F(CatWalkingTest, EachFacingHasItsRotation)
{
    const float pi = 3.14159265f;
    // 20 degrees in radians. Directions 1 to 3 share one y rotation and 5 to 7 another, with the
    // tilt's sign telling the outer two of each group apart.
    const float tilt = 0.3490658f;
    const struct {
        int direction;
        TVec3 rotation;
    } cases[] = {
        {0, TVec3(pi, pi / 2, -pi / 2)},
        {1, TVec3(pi, pi, -tilt)},
        {2, TVec3(pi, pi, 0.0f)},
        {3, TVec3(pi, pi, tilt)},
        {4, TVec3(pi, -pi / 2, pi / 2)},
        {5, TVec3(pi, 0.0f, tilt)},
        {6, TVec3(pi, 0.0f, 0.0f)},
        {7, TVec3(pi, 0.0f, -tilt)},
    };
    for (const auto& c : cases) {
        pet->SetDirection(c.direction);
        EXPECT_FLOAT_EQ(pet->GetRotation().x, c.rotation.x) << c.direction;
        EXPECT_FLOAT_EQ(pet->GetRotation().y, c.rotation.y) << c.direction;
        EXPECT_FLOAT_EQ(pet->GetRotation().z, c.rotation.z) << c.direction;
    }
    // A direction outside the table is stored as given, without wrapping or clamping. The z
    // rotation matches that of direction 7, the last one set by the loop.
    pet->SetDirection(9);
    EXPECT_EQ(pet->GetDirection(), 9);
    EXPECT_FLOAT_EQ(pet->GetRotation().z, -tilt);
}

TEST_F(CatWalkingTest, AStepOntoAnotherGridMovesBetweenTheirTilePoints)
{
    auto other = std::make_shared<FloorGrid>();
    other->SetShape(TVec2(500.0f, 300.0f), TVec2(30.0f, 40.0f), TVec2(-30.0f, 40.0f));
    other->SetSize(3, 3);
    PathStep step;
    step.floor = other;
    step.x = 1;
    step.y = 2;
    pet->QueueStep(step);
    ASSERT_TRUE(pet->StartNextStep());
    // GetTileDelta works within one grid, so the vector comes from the two positions: the bases
    // differ by (300, 200) and one step along y adds (-30, 40), giving (270, 240), about 361
    // pixels or 3.6 s.
    const TVec2 expected = other->GetTilePosition(1, 2) - grid->GetTilePosition(1, 1);
    EXPECT_EQ(pet->GetMoveVector().x, expected.x);
    EXPECT_EQ(pet->GetMoveVector().y, expected.y);
    EXPECT_FLOAT_EQ(pet->GetMoveDuration(), expected.Length() / 100.0f);
    EXPECT_EQ(pet->GetFloor().lock(), other);
    // The old tile is released as soon as the step starts, not on arrival.
    EXPECT_FALSE(grid->GetTile(1, 1).IsOccupied());
}

} // namespace
