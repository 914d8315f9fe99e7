// A pet under the mouse: grabbing and hitting, the swing of a carried pet, the wall flights,
// taking it off its place or the floor, its draw depth, and pets driven with hostile values.
#include "PetFixture.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/pets/WallSpots.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Velt;
using namespace ShopTest;

namespace {

// Handles a pet the way the mouse and the level would, mainly one call at a time, and checks its
// rotation, state, place and draw depth. A press leads to different things depending on the state:
// a pet on the counter is picked up, one on the wall starts to be pulled, and a loose one ignores
// it. Carrying blends the rotation between the three poses below. The last test mixes these calls
// with walking over hundreds of ticks, using values that are not numbers, infinite or out of
// range, and demands finite results.
const float kPi = 3.14159265f;
// The upright pose of a carried pet. The two side poses turn a quarter circle either way from it
// around y and lean by about 66 degrees around z.
const TVec3 kCarried(kPi, kPi / 2.0f, 0.0f);
const TVec3 kRight(kPi, 0.0f, -1.1519173f);
const TVec3 kLeft(kPi, kPi, -1.1519173f);

class CatUnderMouseTest : public PetFixture {
protected:
    CatUnderMouseTest()
    {
        // The member pet already exists when this body runs, because members are initialised
        // first, so it can be given its animation names here.
        Game();
        GiveAnimationNames(*pet);
    }

    std::shared_ptr<Station> MakeStation(const char* name, int job)
    {
        // NamedStation lets a test choose the name, which matters because pets treat a conveyor
        // differently from a counter.
        auto station = std::make_shared<NamedStation>();
        station->SetName(name);
        station->SetJob(job);
        return station;
    }

    // The test framework builds a new fixture for each test, so every test starts with an
    // untouched pet.
    std::shared_ptr<Cat> pet = std::make_shared<Cat>();
};

TEST_F(CatUnderMouseTest, ACarriedPetSwingsWithThePointerAndStraightensOnAVerticalMove)
{
    pet->SetCarried(true);
    // The first move gives the swing a point to measure from; the tilt comes from the distance
    // between two moves.
    pet->OnMouseMove(TPoint(100, 200));
    // The rows build on each other and must stay in this order. A move of 6 pixels giving 0.4 fits
    // one fifteenth per pixel, capped at 1 for 30 pixels. The last move of 3 pixels would give
    // 0.2, but the tilt stays at 0.4.
    const struct {
        int x;
        int y;
        float tilt;
        TVec3 target;
        const char* what;
    } moves[] = {
        {130, 200, 1.0f, kRight, "30 pixels right tilt fully"},
        {127, 200, 1.0f, kLeft, "a slow move back keeps the tilt and swings left"},
        {127, 240, 0.0f, kCarried, "a vertical move straightens at once"},
        {133, 240, 0.4f, kRight, "6 pixels tilt 0.4"},
        {136, 240, 0.4f, kRight, "a slower move never lowers the tilt"},
    };
    for (const auto& m : moves) {
        pet->OnMouseMove(TPoint(m.x, m.y));
        EXPECT_NEAR(pet->GetTiltAmount(), m.tilt, 1e-6f) << m.what;
        ExpectRotation(pet->GetTiltTarget(), m.target, m.what);
        // At tilt 0.4 to the right this is 0.6 of the carried pose plus 0.4 of the right one, so y
        // is about 0.94 and z about -0.46.
        const TVec3 expected = kCarried * (1.0f - m.tilt) + m.target * m.tilt;
        ExpectRotation(pet->GetRotation(), expected, m.what);
        // The pet hangs 5 pixels below the pointer, so the pointer at (130, 200) draws it at (130,
        // 205).
        EXPECT_EQ(pet->GetDrawPositionXY(), TVec2(float(m.x), float(m.y) + 5.0f)) << m.what;
    }

    pet->OnMouseUp();
    EXPECT_FALSE(pet->IsCarried());
    EXPECT_EQ(pet->GetTiltAmount(), 0.0f);
    // Read after the release, so the check below tells whether later mouse moves still drag the
    // pet.
    const TVec2 dropped = pet->GetDrawPositionXY();
    pet->OnMouseMove(TPoint(400, 400));
    EXPECT_EQ(pet->GetDrawPositionXY(), dropped) << "a pet no longer carried stays put";
}

TEST_F(CatUnderMouseTest, WhichPetsMayBeGrabbedAndHit)
{
    const TDrawSpec spec = IdentitySpec();
    EXPECT_TRUE(pet->CapturesMouse()) << "no place";
    pet->SetState(Cat::kStateOnCounter);
    const std::shared_ptr<Station> counter = MakeStation("counter", 8);
    pet->PlaceOnStation(counter);
    EXPECT_TRUE(pet->CapturesMouse()) << "on a counter";
    EXPECT_TRUE(pet->HitTest(TPoint(0, 0), spec, 0, 0)) << "its hit rectangle around its draw position";
    EXPECT_FALSE(pet->HitTest(TPoint(200, 200), spec, 0, 0));
    // The pet keeps its counter place throughout, so it is the state alone that refuses the mouse.
    for (int state : {Cat::kStateCollected, Cat::kStateInStation, Cat::kStateWithOwner}) {
        pet->SetState(state);
        EXPECT_FALSE(pet->CapturesMouse()) << state;
    }
    const auto carriedIn = std::make_shared<Cat>();
    carriedIn->SetState(Cat::kStateWithOwner);
    EXPECT_FALSE(carriedIn->CapturesMouse()) << "in its owner's arms on the way to the counter";
    const auto onBelt = std::make_shared<Cat>();
    // The belt has the same job number as the counter, and the pet's state is left as it was made,
    // so neither of those explains the refusal.
    const std::shared_ptr<Station> belt = MakeStation("conveyor", 8);
    onBelt->PlaceOnStation(belt);
    EXPECT_FALSE(onBelt->CapturesMouse());
}

TEST_F(CatUnderMouseTest, WallSpotsAndFlightTimes)
{
    // Numbers outside the table, here 0, 17 and -3, fall back to the target and rotation of spot
    // 14.
    const struct {
        int spot;
        TVec2 target;
        TVec3 rotation;
    } spots[] = {
        {1, TVec2(770.0f, 225.0f), TVec3(kPi, 0.0f, 0.0f)},
        {8, TVec2(50.0f, 65.0f), TVec3(kPi, 0.0f, 0.0f)},
        {10, TVec2(730.0f, 274.0f), TVec3(kPi, kPi / 2.0f, 0.0f)},
        {13, TVec2(564.0f, 214.0f), TVec3(kPi, kPi / 2.0f, 0.0f)},
        {14, TVec2(750.0f, 250.0f), TVec3(kPi, 0.0f, 0.0f)},
        {15, TVec2(289.0f, 233.0f), TVec3(kPi, kPi / 4.0f, 0.0f)},
        {16, TVec2(226.0f, 248.0f), TVec3(kPi, kPi / 4.0f, 0.0f)},
        {0, TVec2(750.0f, 250.0f), TVec3(kPi, 0.0f, 0.0f)},
        {17, TVec2(750.0f, 250.0f), TVec3(kPi, 0.0f, 0.0f)},
        {-3, TVec2(750.0f, 250.0f), TVec3(kPi, 0.0f, 0.0f)},
    };
    for (const auto& s : spots) {
        EXPECT_EQ(WallSpots::GetTarget(s.spot), s.target) << s.spot;
        ExpectRotation(WallSpots::GetRotation(s.spot), s.rotation, std::to_string(s.spot));
    }

    // Starts exactly 360 pixels left of the fallback target. Speed 4 then takes 1 second and speed
    // 1 takes 4, which is 90 pixels a second for each unit of speed.
    pet->SetOffset2D(750.0f - 360.0f, 250.0f);
    // A speed that is zero, negative, infinite or not a number gives a flight of 0 seconds, so the
    // duration stays finite whatever is passed in.
    const struct {
        float speed;
        float seconds;
    } flights[] = {{4.0f, 1.0f}, {1.0f, 4.0f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}};
    for (const auto& f : flights) {
        pet->ThrowToWall(0, f.speed);
        EXPECT_FLOAT_EQ(pet->GetFlightDuration(), f.seconds) << f.speed;
        EXPECT_EQ(pet->GetFlightStart(), TVec2(390.0f, 250.0f));
        EXPECT_EQ(pet->GetFlightTarget(), TVec2(750.0f, 250.0f));
        EXPECT_EQ(pet->GetState(), Cat::kStateFlyingToWall);
        EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "FlyingCat");
    }
}

TEST_F(CatUnderMouseTest, APetPulledHalfASecondComesLooseAndOneReleasedEarlierClingsAgain)
{
    pet->SetUniformScale(50.0f);
    pet->ThrowToWall(15, 4.0f);
    // Called directly to skip the flight; the pet takes the rotation of the spot it was thrown at.
    pet->StickToWall();
    EXPECT_EQ(pet->GetState(), Cat::kStateOnWall);
    ExpectRotation(pet->GetRotation(), TVec3(kPi, kPi / 4.0f, 0.0f), "clinging at spot 15");
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "OnWall");

    pet->OnMouseDown(TPoint(10, 10));
    EXPECT_TRUE(pet->IsPulled());
    pet->PullFromWall(0.1f);
    pet->PullFromWall(0.2f);
    // The pulls add up: 0.1 + 0.2 seconds at 2 per second stretch x from 50 to 50.6, while y keeps
    // its size.
    EXPECT_FLOAT_EQ(pet->GetScale().x, 50.6f) << "stretched by 2 per second";
    EXPECT_EQ(pet->GetScale().y, 50.0f);
    // Let go after 0.3 seconds, short of the half second needed, so the pet goes back to its spot
    // and its old scale.
    pet->OnMouseUp();
    pet->ReturnToWall();
    EXPECT_EQ(pet->GetState(), Cat::kStateOnWall);
    EXPECT_EQ(pet->GetScale(), TVec3(50.0f, 50.0f, 50.0f));
    EXPECT_FALSE(pet->IsCarried());
    pet->PullFromWall(1.0f);
    EXPECT_EQ(pet->GetState(), Cat::kStateOnWall) << "no longer pulled";

    pet->OnMouseDown(TPoint(10, 10));
    // Two quarters make exactly 0.5 in floating point, so this also shows that reaching the limit
    // is enough.
    pet->PullFromWall(0.25f);
    pet->PullFromWall(0.25f);
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
    EXPECT_TRUE(pet->IsCarried());
    EXPECT_FALSE(pet->IsPulled());
    EXPECT_EQ(pet->GetScale(), TVec3(50.0f, 50.0f, 50.0f));
    ExpectRotation(pet->GetRotation(), kCarried, "carried");
}

TEST_F(CatUnderMouseTest, APressPicksThePetUpOutsideALevelWithoutTouchingOne)
{
    // Picking up must work with no level running, so a press may not count on one being there.
    ASSERT_EQ(GameMode1::GetRunning(), nullptr);
    pet->SetPetType(13);
    pet->SetState(Cat::kStateOnCounter);
    pet->OnMouseDown(TPoint(0, 0));
    ExpectRotation(pet->GetRotation(), kCarried, "picked up");
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "On_Mouse");

    // A loose pet ignores the press.
    const auto loose = std::make_shared<Cat>();
    // A new pet is loose from the start, so its rotation before the press is the one to compare
    // with.
    const TVec3 before = loose->GetRotation();
    loose->OnMouseDown(TPoint(0, 0));
    EXPECT_EQ(loose->GetRotation(), before);
}

TEST_F(CatUnderMouseTest, TheDrawDepthFollowsWhereThePetIs)
{
    auto tray = std::make_shared<NamedStation>();
    tray->SetName("conveyor");
    tray->SetDepth(300.0f);
    pet->SetOffset2D(0.0f, 250.0f);
    pet->UpdateDepth();
    EXPECT_EQ(pet->GetDepth(), 250.0f) << "no place";
    pet->PlaceOnStation(tray);
    // Asked from the tray itself, so the expected depths follow whatever it reports after
    // SetDepth.
    const float placeDepth = tray->GetDepth();
    // Being carried beats every state with 1000. On the belt the pet takes its own draw height,
    // but at least 3 in front of its place: 50 lower on the screen keeps its own value, 50 higher
    // gives the place plus 3. In a station it is the place plus 3 in either case.
    const struct {
        int state;
        bool carried;
        float drawY;
        float depth;
    } cases[] = {
        {Cat::kStateOnConveyor, true, 250.0f, 1000.0f},
        {Cat::kStateOnCounter, false, 250.0f, 700.0f},
        {Cat::kStateWithOwner, false, 250.0f, 800.0f},
        {Cat::kStateOnDanceFloor, false, 250.0f, 600.0f},
        {Cat::kStateFlyingToWall, false, 250.0f, 900.0f},
        {Cat::kStateOnWall, false, 250.0f, 900.0f},
        {Cat::kStateOnConveyor, false, placeDepth + 50.0f, placeDepth + 50.0f},
        {Cat::kStateOnConveyor, false, placeDepth - 50.0f, placeDepth + 3.0f},
        {Cat::kStateInStation, false, placeDepth + 50.0f, placeDepth + 3.0f},
    };
    for (const auto& c : cases) {
        pet->SetState(c.state);
        pet->SetCarried(c.carried);
        pet->SetOffset2D(0.0f, c.drawY);
        EXPECT_EQ(pet->GetDepth(), c.depth) << c.state << (c.carried ? " carried" : "");
    }
}

TEST_F(CatUnderMouseTest, TakingAPetOffItsPlaceKeepsItWhereItIsDrawnButNotForARunner)
{
    const std::shared_ptr<Station> counter = MakeStation("counter", 8);
    pet->SetBaseOffset(TVec3(5.0f, 6.0f, 0.0f));
    pet->SetPosition(TVec3(100.0f, 100.0f, 0.0f));
    pet->SetOffset2D(20.0f, 30.0f);
    pet->PlaceOnStation(counter);
    pet->DetachFromPlace();
    EXPECT_EQ(pet->GetPlace(), nullptr);
    // The old position of 100 is replaced by the base offset, and the draw position grows by the
    // same offset: 20 + 5 and 30 + 6.
    EXPECT_EQ(pet->GetPosition(), TVec3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(pet->GetDrawPositionXY(), TVec2(25.0f, 36.0f));

    const auto runner = std::make_shared<Cat>();
    runner->MakeRunner();
    const std::shared_ptr<Station> depository = MakeStation("depository", 8);
    runner->PlaceOnStation(depository);
    runner->DetachFromPlace();
    // The runner was put on the depository and stays there, as the same call does not detach it.
    EXPECT_NE(runner->GetPlace(), nullptr);
}

TEST_F(CatUnderMouseTest, LiftingAPetOffTheFloorLeavesItNowhere)
{
    FloorGridManager grids;
    auto grid = std::make_shared<FloorGrid>();
    grid->SetSize(5, 5);
    grids.AddGrid(grid);
    grids.SetLegend("door", TileRef(grid, 4, 4));
    pet->PlaceOnFloor(TileRef(grid, 2, 2));
    // Gives the pet a path first; without one, the empty path after lifting would prove nothing.
    pet->WalkTo(grids.GetLegend("door"));
    // Must hold before the lift, or finding no object on the tile afterwards would mean nothing.
    ASSERT_EQ(grid->GetTile(2, 2).GetObjects3D().size(), 1u);
    pet->LiftOffFloor();
    EXPECT_EQ(grid->GetTile(2, 2).GetObjects3D().size(), 0u);
    EXPECT_EQ(pet->GetFloor().lock(), nullptr);
    // Tile 0, 0 also exists on the grid, so these coordinates do not say that a pet is off the
    // floor; the expired floor pointer does.
    EXPECT_EQ(pet->GetTileXY().x, 0);
    EXPECT_EQ(pet->GetTileXY().y, 0);
    EXPECT_TRUE(pet->GetPath().empty());
    EXPECT_TRUE(pet->IsMoveDone());
    EXPECT_FALSE(pet->IsOnFloor());
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "");
}

bool IsFinite(const TVec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Records with values no level should hold, walked, carried, thrown and pulled for a few
// hundred ticks: nothing may hang, crash or leave a position that is not a number.
TEST_F(CatUnderMouseTest, PetsWithHostileValuesStayFinite)
{
    FloorGridManager grids;
    auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(TVec2(200.0f, 100.0f), TVec2(30.0f, 40.0f), TVec2(-30.0f, 40.0f));
    grid->SetSize(6, 6);
    grids.AddGrid(grid);
    grids.SetLegend("door", TileRef(grid, 5, 5));
    // This mark lies far outside the 6 by 6 grid, so a runner heading for it gets a target that
    // does not exist.
    grids.SetLegend("runner_mark_0", TileRef(grid, -7, 99));
    const char* const records[] = {
        "Health nan BaseImageOffset nan inf Station_Reaction -1 Employee_Reaction 2147483647 Wants 6 -5 99 end end",
        "Health -inf Station_Reaction 2147483647 Durbility inf Cat_Type 99 Wants 6 end end",
        "Health 3e38 BaseImageOffset nan inf Scale -1e30 Cat_Type -4 Runner end",
        "Health 1e-45 Cat_Type 16 Runner Wants 6 end end",
    };
    const float speeds[] = {NAN, 0.0f, -1.0f, 1e-30f, 3e38f};
    for (const char* record : records) {
        const std::shared_ptr<Cat> hostile = PetFromRecord(record);
        hostile->SetRunnerMark(1);
        hostile->PlaceOnFloor(TileRef(grid, 1, 1));
        const std::shared_ptr<Station> station = MakeStation("wash", kServiceWash);
        // The pet is now on the floor and on a station at once, and both sides get driven in the
        // loop below.
        hostile->PlaceOnStation(station);
        for (int tick = 0; tick < 300; ++tick) {
            // Steps with x from -2 to 6 and y from -1 to 5, so some fall off the grid. Speed and
            // wait pick different entries of the list, and every eleventh wait is not a number.
            PathStep odd;
            odd.floor = grid;
            odd.x = tick % 9 - 2;
            odd.y = tick % 7 - 1;
            odd.speedFactor = speeds[tick % 5];
            odd.wait = tick % 11 == 0 ? NAN : speeds[(tick + 2) % 5];
            // The periods 13, 17, 29 and 50 share no divisor, so the events keep meeting in new
            // combinations; at tick 0 they happen together.
            if (tick % 13 == 0) {
                hostile->QueueStep(odd);
            }
            if (tick % 17 == 0) {
                hostile->WalkTo(TileRef(grid, tick % 9 - 2, tick % 8));
            }
            hostile->WalkStep(tick % 29 == 0 ? 1e30f : 0.02f);
            hostile->ReactToStation(tick % 8, tick % 2 == 0);
            hostile->SetCarried(true);
            // The pointer jumps between the largest and the smallest int, a distance that does not
            // fit into an int. The smallest is written as a subtraction because its digits alone
            // would be too large for an int literal.
            hostile->OnMouseMove(TPoint(tick % 2 == 0 ? 2147483647 : -2147483647 - 1, tick));
            hostile->OnMouseUp();
            if (tick % 50 == 0) {
                // At multiples of 50 the speed entry is the one that is not a number, and the
                // spots run from -150 to 100, outside the wall table.
                hostile->ThrowToWall(tick - 150, speeds[tick % 5]);
                hostile->StickToWall();
                hostile->OnMouseDown(TPoint(1, 1));
                // The pull of 0.6 seconds passes the half-second limit and frees the pet; the
                // other ticks pass a time that is not a number.
                hostile->PullFromWall(tick % 100 == 0 ? 0.6f : NAN);
                hostile->ReturnToWall();
                hostile->LiftOffFloor();
                hostile->PlaceOnFloor(TileRef(grid, tick % 6, 0));
            }
            ASSERT_TRUE(IsFinite(hostile->GetFloorPoint())) << record << " tick " << tick;
            ASSERT_TRUE(IsFinite(hostile->GetDrawPositionXY())) << record << " tick " << tick;
            ASSERT_TRUE(std::isfinite(hostile->GetFlightDuration())) << record << " tick " << tick;
            // Steps keep being queued, so the path needs a bound as well, or it could grow without
            // an end.
            ASSERT_LE(hostile->GetPath().size(), 10000u) << record;
        }
        EXPECT_TRUE(std::isfinite(hostile->GetDepth())) << record;
    }
}

} // namespace
