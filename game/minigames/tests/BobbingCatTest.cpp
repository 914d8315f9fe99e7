/*
 * Checks how a bobbing cat rests, starts at random and moves between two offsets. The fixture
 * seeds the random generator and places the cat away from the origin, so that offsets can be told
 * from absolute positions. The tests drive Update by hand with chosen time steps and compare the
 * drawn position and the four state flags.
 */
#include "game/minigames/hiddencats/BobbingCat.h"

#include "game/framework/tests/GameFixture.h"
#include "game/framework/world/MouseObject3D.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

const TVec2 kRaised(400.0f, 490.0f);
const TVec2 kLowered(400.0f, 520.0f);

class BobbingCatTest : public GameTest::GameFixture {
protected:
    BobbingCatTest()
    {
        data->GetRandom().Seed(7);
        cat->SetPosition(TVec3(10.0f, 20.0f, 0.0f));
    }

    // Resting updates until a move starts; resting ignores the time step.
    void UpdateUntilMoving()
    {
        // The cap keeps a cat that never starts from hanging the test; the assertion below then
        // reports it.
        for (int i = 0; i < 1000 && !bobber.IsGoingToA() && !bobber.IsGoingToB(); ++i) {
            bobber.Update(0.5f);
        }
        ASSERT_TRUE(bobber.IsGoingToA() || bobber.IsGoingToB());
    }

    TVec2 Offset() const { return cat->GetDrawPositionXY() - TVec2(10.0f, 20.0f); }

    // The four states exclude each other, so the tests expect a sum of exactly 1.
    int FlagsSet() const
    {
        return int(bobber.IsAtA()) + int(bobber.IsAtB()) + int(bobber.IsGoingToA()) + int(bobber.IsGoingToB());
    }

    std::shared_ptr<MouseObject3D> cat = std::make_shared<MouseObject3D>();
    // Must stay declared after the cat, as members are initialised in declaration order.
    BobbingCat bobber{cat, kRaised, kLowered};
};

TEST_F(BobbingCatTest, ARestingCatStaysWhereTheWindowPutIt)
{
    const TVec2 placed = cat->GetDrawPositionXY();
    EXPECT_TRUE(bobber.IsAtA());
    EXPECT_EQ(1, FlagsSet());
    EXPECT_EQ(0.0f, bobber.GetTime());
    UpdateUntilMoving();
    EXPECT_TRUE(bobber.IsGoingToB());
    EXPECT_EQ(1, FlagsSet());
    // Starting a move does not yet shift the cat; it is still drawn without the raised offset.
    EXPECT_EQ(placed, cat->GetDrawPositionXY());
}

TEST_F(BobbingCatTest, AMoveGoesAQuarterWayInHalfASecondAndEndsExactlyOnItsTarget)
{
    struct Leg {
        TVec2 quarterWay;
        TVec2 to;
    };
    // Half a second is a quarter of the 2-second move, and the legs are 30 high: 490 + 7.5 = 497.5
    // going down, 520 - 7.5 = 512.5 coming back.
    for (const Leg& leg : {Leg{TVec2(400.0f, 497.5f), kLowered}, Leg{TVec2(400.0f, 512.5f), kRaised}}) {
        UpdateUntilMoving();
        bobber.Update(0.5f);
        EXPECT_EQ(leg.quarterWay, Offset());
        bobber.Update(1.5f);
        // At exactly 2 seconds the cat stands on the target but still counts as moving.
        EXPECT_EQ(leg.to, Offset());
        EXPECT_EQ(1, FlagsSet());
        EXPECT_FALSE(bobber.IsAtA() || bobber.IsAtB());
        bobber.Update(0.3f);
        EXPECT_EQ(leg.to, Offset());
        EXPECT_EQ(BobbingCat::kMoveSeconds, bobber.GetTime());
        EXPECT_EQ(leg.to == kLowered, bobber.IsAtB());
        EXPECT_EQ(leg.to == kRaised, bobber.IsAtA());
        EXPECT_EQ(1, FlagsSet());
    }
}

TEST_F(BobbingCatTest, OneLongStepLandsExactlyOnTheTargetBothWays)
{
    // Points whose difference does not add back exactly in floats.
    const TVec2 a(0.1f, 12.3f);
    const TVec2 b(0.7f, 45.6f);
    cat->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
    BobbingCat awkward(cat, a, b);
    for (const TVec2& target : {b, a}) {
        for (int i = 0; i < 1000 && !awkward.IsGoingToA() && !awkward.IsGoingToB(); ++i) {
            awkward.Update(0.02f);
        }
        // Far longer than a whole move, so the cat must stop on the target and not run past it.
        awkward.Update(7.3f);
        EXPECT_EQ(target, cat->GetDrawPositionXY());
        EXPECT_EQ(target == b, awkward.IsAtB());
    }
}

TEST_F(BobbingCatTest, RestingCatsStartOnAboutOneUpdateInTen)
{
    int starts = 0;
    for (int i = 0; i < 2000; ++i) {
        // No cat is attached, so a resting update and the start of a move must work without one.
        BobbingCat fresh(nullptr, kRaised, kLowered);
        fresh.Update(0.02f);
        starts += fresh.IsGoingToB() ? 1 : 0;
    }
    // One start in ten gives about 200 of 2000, with a standard deviation near 13, so 60 either
    // way leaves ample room for chance.
    EXPECT_GT(starts, 140);
    EXPECT_LT(starts, 260);
}

} // namespace
