/*
 * Checks one slot reel without the machine around it. The position counts symbol steps and wraps
 * at six; Update moves it, Stop starts a settle of half a second to a whole position, and only
 * then does the reel give a result. The tests set the fields directly, step the time and compare
 * the numbers with the sprites the reel lays out.
 */
#include "game/minigames/slotmachine/SlotReel.h"

#include "game/framework/world/PaperAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SlotReelTest, OnlyAStoppingReelShortOfHalfASecondIsSettling)
{
    struct Case {
        bool stopping;
        float settleTime;
        bool settling;
    };
    // 0.49999997 is the largest float below one half, so with the row for 0.5 it fixes the bound
    // as strictly less.
    const Case cases[] = {
        {false, 0.0f, false},
        {false, 0.25f, false},
        {false, 0.5f, false},
        {true, 0.0f, true},
        {true, 0.49f, true},
        {true, 0.49999997f, true},
        {true, 0.5f, false},
    };
    for (const Case& c : cases) {
        SlotReel reel;
        reel.stopping = c.stopping;
        reel.settleTime = c.settleTime;
        EXPECT_EQ(c.settling, reel.IsSettling()) << c.stopping << " " << c.settleTime;
    }
}

} // namespace

namespace {

// Runs the reel's ticks of 20 ms until it rests (at most ten seconds of them).
void RunToRest(SlotReel& reel)
{
    // A reel that was never stopped is not settling either, so the stop flag is tested too;
    // otherwise the loop would end before the first tick.
    for (int tick = 0; tick < 500 && (!reel.stopping || reel.IsSettling()); ++tick) {
        reel.Update(0.02f);
    }
}

// The id of the shown symbol whose sprite stands on the middle row; -1 when none does.
int SymbolOnMiddleRow(const SlotReel& reel)
{
    for (const SlotSymbol& symbol : reel.symbols) {
        // Neighbouring symbols stand 144 apart, so within this tolerance only one can match.
        if (symbol.animation->IsActive() && std::fabs(symbol.animation->GetSpriteY() - reel.centre.y) < 0.01f) {
            return symbol.id;
        }
    }
    return -1;
}

TEST(SlotReelTest, AStoppedReelRestsOnTheNearestWholePositionAndShowsItsSymbolThere)
{
    struct Case {
        float stoppedAt;
        float restsAt;
        int symbol;
    };
    // The symbol is six less the resting position, wrapped at six: 3.6 rests at 4 and shows 2,
    // while 5.7 rounds to 6, which is 0 again. A half goes up, so 0.5 rests at 1 and shows 5.
    const Case cases[] = {
        {3.4f, 3.0f, 3},
        {3.6f, 4.0f, 2},
        {5.7f, 0.0f, 0},
        {0.0f, 0.0f, 0},
        {0.5f, 1.0f, 5},
        {2.49f, 2.0f, 4},
    };
    for (const Case& c : cases) {
        SlotReel reel;
        reel.speed = 2.0f;
        reel.position = c.stoppedAt;
        reel.Stop();
        EXPECT_TRUE(reel.IsSettling()) << c.stoppedAt;
        RunToRest(reel);
        EXPECT_FLOAT_EQ(reel.position, c.restsAt) << c.stoppedAt;
        EXPECT_EQ(reel.GetResult(), c.symbol) << c.stoppedAt;
        EXPECT_EQ(SymbolOnMiddleRow(reel), c.symbol) << c.stoppedAt;
    }
}

TEST(SlotReelTest, TheResultIsAlwaysTheSymbolDrawnOnTheMiddleRow)
{
    // Steps of 0.07 give 86 starting points, on both sides of every half.
    for (float stoppedAt = 0.0f; stoppedAt < 6.0f; stoppedAt += 0.07f) {
        SlotReel reel;
        reel.speed = 5.0f;
        reel.SetPosition(Velt::TVec2(242.0f, 300.0f));
        reel.position = stoppedAt;
        EXPECT_EQ(reel.GetResult(), SlotReel::kNoResult) << stoppedAt;
        reel.Stop();
        RunToRest(reel);
        // RunToRest also returns when its ticks run out, so the rest has to be confirmed before
        // the result means anything.
        ASSERT_FALSE(reel.IsSettling()) << stoppedAt;
        EXPECT_GE(reel.GetResult(), 0) << stoppedAt;
        EXPECT_EQ(reel.GetResult(), SymbolOnMiddleRow(reel)) << stoppedAt;
    }
}

TEST(SlotReelTest, TheSettleMovesBackLinearlyOverHalfASecondAndThenHolds)
{
    SlotReel reel;
    reel.position = 3.4f;
    reel.Stop();
    // The way from 3.4 to 3.0 is 0.4 in half a second, or 0.8 a second: after 0.1 seconds 3.32,
    // after 0.4 seconds 3.08.
    const struct {
        float dt;
        float position;
        bool settling;
    } steps[] = {
        {0.1f, 3.32f, true},
        {0.1f, 3.24f, true},
        {0.2f, 3.08f, true},
        {0.05f, 3.04f, true},
        // The last step is cut at half a second.
        {0.2f, 3.0f, false},
        {0.2f, 3.0f, false},
    };
    for (const auto& step : steps) {
        reel.Update(step.dt);
        EXPECT_NEAR(reel.position, step.position, 1e-5f) << reel.settleTime;
        EXPECT_EQ(reel.IsSettling(), step.settling) << reel.settleTime;
    }
    // The steps before the hold add up to 0.65 seconds, yet the time stays at exactly the limit.
    EXPECT_EQ(reel.settleTime, SlotReel::kSettleSeconds);
}

TEST(SlotReelTest, AReelSpinningFreelyWrapsWithinSixSteps)
{
    SlotReel reel;
    reel.speed = 5.0f;
    for (int tick = 0; tick < 100; ++tick) {
        reel.Update(0.05f);
        ASSERT_GE(reel.position, 0.0f);
        ASSERT_LT(reel.position, 6.0f);
    }
    // Each tick moves 5 times 0.05, or 0.25 steps, so 100 ticks make 25 steps, which is four turns
    // and one step.
    EXPECT_NEAR(reel.position, 1.0f, 1e-3f);
    EXPECT_FALSE(reel.IsSettling());
}

TEST(SlotReelTest, ASymbolFadesOutBeyondOneStepAndShowsWhileAtLeastHalfOpaque)
{
    struct Case {
        float offset;
        float alpha;
        bool shown;
    };
    // Opacity is 2 less the distance from the middle, held between 0 and 1. At 1.5 it is 0.5 and
    // still shown; at 1.75 it is 0.25 and hidden.
    const Case cases[] = {
        {-2.0f, 0.0f, false},
        {-1.5f, 0.5f, true},
        {-1.0f, 1.0f, true},
        {0.0f, 1.0f, true},
        {1.0f, 1.0f, true},
        {1.5f, 0.5f, true},
        {1.75f, 0.25f, false},
        {2.0f, 0.0f, false},
        {3.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SlotReel reel;
        // Symbol 0 stands at the offset of the reel's position, wrapped into [-2, 4).
        reel.position = c.offset < 0.0f ? c.offset + 6.0f : c.offset;
        reel.Layout();
        const PaperAnimation& symbol = *reel.symbols[0].animation;
        EXPECT_FLOAT_EQ(symbol.GetAlpha(), c.alpha) << c.offset;
        EXPECT_EQ(symbol.IsActive(), c.shown) << c.offset;
        // A positive offset stands higher on the screen: offset 1 gives 156, offset -1 gives 444.
        EXPECT_NEAR(symbol.GetSpriteY(), 300.0f - 144.0f * c.offset, 1e-3f) << c.offset;
        EXPECT_FLOAT_EQ(symbol.GetSpriteX(), 400.0f) << c.offset;
    }
}

} // namespace
