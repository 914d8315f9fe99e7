// Tray moves on their own: the time a new move carries over, where a tray and its pet are
// drawn along a run and a hop, and the direction and heading tables that shape the moves.
#include "ShopFixture.h"

#include "game/shop/conveyor/ConveyorHeading.h"
#include "game/shop/conveyor/ConveyorTray.h"
#include "game/shop/pets/Cat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Velt;

namespace {

class ConveyorTrayTest : public ShopTest::ShopFixture {};

constexpr float kTrayPi = 3.14159265358979f;

// kNone leaves the tray in its not-started state, so the move under test has no earlier one to
// take time from.
enum class FirstMove { kNone, kStraight, kHop };

// Puts a tray into the move that precedes the one under test. Only a hop takes the duration; a
// straight run has its own fixed length of 1 s, so the value is ignored for it. The target point 1
// differs from the 7 of the second move, so a target left over from here would show.
void StartFirstMove(ConveyorTray& tray, FirstMove move, float duration)
{
    if (move == FirstMove::kStraight) {
        tray.StartStraight(TVec2(0, 0), TVec2(10, 0), 1);
    } else if (move == FirstMove::kHop) {
        tray.StartHop(TVec2(0, 0), TVec2(0, 5), TVec2(10, 0), TVec3(), TVec3(), duration, 1);
    }
}

TEST_F(ConveyorTrayTest, ANewMoveCarriesTheOvershootOfTheLastByItsKind)
{
    const struct {
        FirstMove first;
        float firstDuration;
        float elapsed;
        bool nextIsHop;
        float nextDuration;
        // Expected elapsed time right after the second move starts: what remains once the
        // deduction for the pair of kinds is taken off, never below zero. A straight run started
        // at 2.5 s of a 2 s hop gets 2.5 - 2 = 0.5. One started at 1.5 s of a 1 s hop gets 1.5 -
        // 2, held at 0, although that hop had run 0.5 s over.
        float carried;
    } cases[] = {
        // A straight run takes 1 s off after a straight run, 2 after a hop of any length.
        {FirstMove::kNone, 0.0f, 0.25f, false, 1.0f, 0.0f},
        {FirstMove::kStraight, 1.0f, 1.25f, false, 1.0f, 0.25f},
        {FirstMove::kHop, 2.0f, 2.5f, false, 1.0f, 0.5f},
        {FirstMove::kHop, 1.0f, 1.5f, false, 1.0f, 0.0f},
        // A hop takes its length off after a hop, half of it after a straight run.
        {FirstMove::kStraight, 1.0f, 1.3f, true, 2.0f, 0.3f},
        {FirstMove::kStraight, 1.0f, 1.2f, true, 1.0f, 0.7f},
        {FirstMove::kHop, 2.0f, 2.2f, true, 2.0f, 0.2f},
        {FirstMove::kHop, 1.0f, 1.1f, true, 1.0f, 0.1f},
        {FirstMove::kHop, 1.0f, 0.5f, true, 1.0f, 0.0f},
        {FirstMove::kNone, 0.0f, 0.25f, true, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        ConveyorTray tray;
        StartFirstMove(tray, c.first, c.firstDuration);
        // A single step may run past the end of the move: the tray goes on counting beyond the
        // duration, and the next start reads that surplus. A tray without a move is stepped too,
        // and its 0.25 s must not carry over.
        tray.Advance(c.elapsed);
        if (c.nextIsHop) {
            // After a straight run the new hop's own duration sets the deduction: 1.3 - 2 / 2
            // leaves 0.3 and 1.2 - 1 / 2 leaves 0.7.
            tray.StartHop(TVec2(0, 0), TVec2(0, 0), TVec2(1, 1), TVec3(), TVec3(), c.nextDuration, 7);
            EXPECT_EQ(tray.GetMode(), ConveyorTray::kHop);
        } else {
            tray.StartStraight(TVec2(0, 0), TVec2(1, 1), 7);
            EXPECT_EQ(tray.GetMode(), ConveyorTray::kStraight);
        }
        // The carried time comes from float subtraction and needs a tolerance; the duration
        // checked below is passed in or fixed, so it is compared exactly.
        EXPECT_NEAR(tray.GetElapsed(), c.carried, 1e-5f)
            << int(c.first) << " " << c.elapsed << " " << c.nextIsHop;
        EXPECT_EQ(tray.GetDuration(), c.nextIsHop ? c.nextDuration : 1.0f);
        EXPECT_EQ(tray.GetTargetPoint(), 7);
    }
}

TEST_F(ConveyorTrayTest, ARunMovesThePetsDrawingAndAHopBendsAndTurnsIt)
{
    const auto pet = std::make_shared<Cat>();
    pet->SetPosition(TVec3(3, 4, 0));
    const TVec3 facing(1, 2, 3);
    pet->SetRotation(facing);

    ConveyorTray tray;
    EXPECT_EQ(tray.GetMode(), ConveyorTray::kNotStarted);
    EXPECT_FALSE(tray.HasPet());
    tray.SetPet(pet);
    EXPECT_TRUE(tray.HasPet());
    tray.StartStraight(TVec2(100, 0), TVec2(200, 0), 1);
    // A quarter of the 1 s run covers a quarter of the 100 units, so the tray stands at 100 + 25 =
    // 125 and the pet is drawn at (3 + 125, 4 + 0).
    tray.Advance(0.25f);
    EXPECT_EQ(tray.GetCurrentPosition(), TVec2(125, 0));
    EXPECT_EQ(pet->GetDrawPositionXY(), TVec2(128, 4)) << "its position plus the tray's place";
    EXPECT_EQ(pet->GetPosition(), TVec3(3, 4, 0));
    EXPECT_EQ(pet->GetRotation(), facing) << "a straight run leaves the pet's facing alone";
    // 0.25 + 0.75 is exactly 1 in binary floating point, so the run must be over on this very
    // step, with no rounding margin.
    tray.Advance(0.75f);
    EXPECT_EQ(tray.GetCurrentPosition(), TVec2(200, 0));
    EXPECT_TRUE(tray.IsMoveOver());
    tray.Advance(5.0f);
    EXPECT_EQ(tray.GetCurrentPosition(), TVec2(200, 0)) << "a run ends at its end";

    ConveyorTray hop;
    // The same pet now rides a second tray. A tray sets the pet's drawing offset instead of adding
    // to it: the first tray ended at x = 200, yet half-way through this hop the pet is drawn at 3
    // + 50 = 53.
    hop.SetPet(pet);
    hop.StartHop(TVec2(0, 0), TVec2(0, -20), TVec2(100, 0), TVec3(0, 0, 0), TVec3(kTrayPi, 0, 0), 2.0f, 2);
    EXPECT_FALSE(hop.IsMoveOver());
    hop.Advance(1.0f);
    EXPECT_EQ(hop.GetCurrentPosition(), TVec2(50, -20)) << "half-way the arc is added whole";
    EXPECT_EQ(pet->GetDrawPositionXY(), TVec2(53, -16));
    // Half of the turn from 0 to pi about x. Unlike a straight run, a hop writes the pet's
    // rotation, so the facing set at the top is overwritten.
    EXPECT_NEAR(pet->GetRotation().x, kTrayPi / 2, 1e-5f);
    hop.Advance(1.0f);
    EXPECT_EQ(hop.GetCurrentPosition(), TVec2(100, 0)) << "the arc is gone at the end";
    EXPECT_NEAR(pet->GetRotation().x, kTrayPi, 1e-5f);

    // A pet that is gone leaves the tray free.
    hop.SetPet(std::make_shared<Cat>());
    // The tray holds no ownership of its pet. The temporary was the only owner and died at the end
    // of the statement above, so HasPet has to ask whether the pet still lives, not whether one
    // was ever set.
    EXPECT_FALSE(hop.HasPet());
}

TEST_F(ConveyorTrayTest, SegmentsRunByTheSignsOfTheirComponents)
{
    // Ordered comparisons with NaN are false, so a NaN x counts as neither positive nor negative
    // and the positive y alone decides, as it does for (0, 0.001).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the signs count, never the slope or length: (1, -300) is direction 1 although it runs
    // almost straight along y. The numbers go round from 0 for (0, -) through 2 for (+, 0) and 4
    // for (0, +) to 7 for (-, -). A segment of zero length has no direction of its own and falls
    // to 6.
    const struct {
        TVec2 segment;
        int direction;
    } cases[] = {
        {TVec2(0, -5), 0},
        {TVec2(1, -300), 1},
        {TVec2(7, 0), 2},
        {TVec2(300, 1), 3},
        {TVec2(0, 0.001f), 4},
        {TVec2(-1, 1), 5},
        {TVec2(-2, 0), 6},
        {TVec2(-1, -1), 7},
        {TVec2(0, 0), 6},
        {TVec2(-0.0f, 0.0f), 6},
        {TVec2(nan, 5), 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConveyorHeading::SegmentDirection(c.segment), c.direction)
            << c.segment.x << ", " << c.segment.y;
    }
}

TEST_F(ConveyorTrayTest, HeadingTablesTurnTheWayOfTheHopAtTheirOneDoubleDirection)
{
    const float degree = kTrayPi / 180.0f;
    const struct {
        bool roundabout;
        int direction;
        TVec3 rotation;
    } cases[] = {
        {false, 0, TVec3(kTrayPi, -kTrayPi / 2, -kTrayPi / 2)},
        {false, 1, TVec3(170 * degree, -kTrayPi, -20 * degree)},
        {false, 2, TVec3(170 * degree, kTrayPi, 0)},
        {false, 3, TVec3(190 * degree, -kTrayPi, 20 * degree)},
        {false, 4, TVec3(kTrayPi, -kTrayPi / 2, kTrayPi / 2)},
        {false, 5, TVec3(170 * degree, 0, 20 * degree)},
        {false, 6, TVec3(170 * degree, 0, 0)},
        {true, 1, TVec3(kTrayPi, -kTrayPi, 0)},
        {true, 3, TVec3(kTrayPi, -kTrayPi / 2, 0)},
        {true, 6, TVec3(0, 0, 0)},
        {true, 7, TVec3(kTrayPi, -1.5f * kTrayPi, 0)},
    };
    for (const auto& c : cases) {
        // For the directions in this table the start and the end of a hop must give the same
        // rotation; belt direction 7 and roundabout direction 5 differ by that flag and are
        // checked below.
        for (bool start : {true, false}) {
            const TVec3 got = c.roundabout ? ConveyorHeading::RoundaboutHeadingRotation(c.direction, start)
                                           : ConveyorHeading::ConveyorHeadingRotation(c.direction, start);
            EXPECT_NEAR(got.x, c.rotation.x, 1e-5f) << c.roundabout << " " << c.direction;
            EXPECT_NEAR(got.y, c.rotation.y, 1e-5f) << c.roundabout << " " << c.direction;
            EXPECT_NEAR(got.z, c.rotation.z, 1e-5f) << c.roundabout << " " << c.direction;
        }
    }
    // The double direction: the hop's start and end a full turn about y apart.
    const TVec3 beltStart = ConveyorHeading::ConveyorHeadingRotation(7, true);
    const TVec3 beltEnd = ConveyorHeading::ConveyorHeadingRotation(7, false);
    EXPECT_NEAR(beltStart.y, 0.0f, 1e-6f);
    // 0 and -2 pi are the same facing at rest, but a hop blends between its two rotations:
    // half-way it would stand at -pi, so the pet spins once. Reducing the angle to a single turn
    // would lose that spin.
    EXPECT_NEAR(beltEnd.y, -2 * kTrayPi, 1e-5f);
    EXPECT_EQ(beltStart.z, beltEnd.z);
    EXPECT_NEAR(beltStart.z, -20 * degree, 1e-6f);
    const TVec3 roundStart = ConveyorHeading::RoundaboutHeadingRotation(5, true);
    const TVec3 roundEnd = ConveyorHeading::RoundaboutHeadingRotation(5, false);
    EXPECT_EQ(roundStart, TVec3(kTrayPi, 0, 0));
    EXPECT_NEAR(roundEnd.y, -2 * kTrayPi, 1e-5f);
    // Valid directions are 0 to 7; the values just outside and one far beyond give no rotation.
    // Roundabout direction 6 is zero as well, so a zero result does not by itself mean a bad
    // direction.
    for (int outside : {-1, 8, 1000}) {
        EXPECT_EQ(ConveyorHeading::ConveyorHeadingRotation(outside, true), TVec3(0, 0, 0));
        EXPECT_EQ(ConveyorHeading::RoundaboutHeadingRotation(outside, false), TVec3(0, 0, 0));
    }
}

} // namespace
