/*
 * Checks a kitten's snap, the time in which it can catch a ball, and its score label. StartSnap
 * sets the snap going and AdvanceSnap moves a timer, counted in frames, that picks the sprite's
 * frame and in the end clears itself. CanCatch reads that timer, so the catch window follows from
 * the length of the animation. The score part needs the label's string to be registered before the
 * text is first shown.
 */
#include "game/minigames/hungrykittens/HpcKitten.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/tests/AnimationStripFixture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

constexpr float kSnapTick = 0.02f;

class HpcKittenTest : public AnimationStripTest {
protected:
    // A kitten whose sprite plays a strip of the frame count (none: no animation at all).
    HpcKitten Kitten(int frames)
    {
        HpcKitten kitten;
        kitten.object = std::make_shared<MouseObject>();
        // With no frames the kitten still has its object and sprite, just nothing to play; that
        // differs from having no object at all.
        if (frames > 0) {
            kitten.object->GetSprite()->SetTexture(Strip(frames));
        }
        return kitten;
    }
};

TEST_F(HpcKittenTest, ASnapRunsThroughTheAnimationAndCatchesOnlyInItsFirstHalf)
{
    // 40 frames a second: 0.8 of a frame per 20 ms tick.
    struct Case {
        int ticks;
        bool snapping;
        float timer;
        int frame;
        bool catches;
    };
    // The timer grows by 0.8 a tick and the frame is its whole part, held at the last frame, 7.
    // The snap ends once the timer reaches the frame count plus one: 11 ticks make 8.8, still
    // below 9, and the twelfth would make 9.6, so it resets to zero. Catching stops at half of 8
    // frames, which is why 3.2 catches and 4.8 doesn't.
    const Case cases[] = {
        {0, true, 0.0f, 0, false},
        {1, true, 0.8f, 0, true},
        {4, true, 3.2f, 3, true},
        {6, true, 4.8f, 4, false},
        {10, true, 8.0f, 7, false},
        {11, true, 8.8f, 7, false},
        {12, false, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        // Each case replays the snap from its start on a new kitten, so nothing carries over
        // between rows.
        HpcKitten kitten = Kitten(8);
        kitten.StartSnap();
        for (int tick = 0; tick < c.ticks; ++tick) {
            kitten.AdvanceSnap(kSnapTick);
        }
        EXPECT_EQ(c.snapping, kitten.snapping) << c.ticks;
        EXPECT_NEAR(c.timer, kitten.snapTimer, 1e-4f) << c.ticks;
        EXPECT_EQ(c.frame, kitten.object->GetSprite()->GetFrame()) << c.ticks;
        EXPECT_EQ(c.catches, kitten.CanCatch()) << c.ticks;
    }
}

TEST_F(HpcKittenTest, TheCatchWindowIsOpenOnlyStrictlyInsideTheFirstHalf)
{
    HpcKitten kitten = Kitten(8);
    const struct {
        float timer;
        bool catches;
    } cases[] = {{0.0f, false}, {0.01f, true}, {3.99f, true}, {4.0f, false}, {7.0f, false}};
    for (const auto& c : cases) {
        // The timer is set directly, without a snap, to reach the exact limits: both 0 and 4 are
        // outside. An ended snap resets the timer to 0 and so closes the window too.
        kitten.snapTimer = c.timer;
        EXPECT_EQ(c.catches, kitten.CanCatch()) << c.timer;
    }
}

TEST_F(HpcKittenTest, ABiteDuringASnapDoesNotRestartIt)
{
    HpcKitten kitten = Kitten(8);
    kitten.StartSnap();
    kitten.AdvanceSnap(kSnapTick);
    kitten.AdvanceSnap(kSnapTick);
    // Three ticks of 0.8 make 2.4 if this call is ignored; a restart would leave 0.8.
    kitten.StartSnap();
    kitten.AdvanceSnap(kSnapTick);
    EXPECT_NEAR(2.4f, kitten.snapTimer, 1e-4f);
    EXPECT_EQ(2, kitten.object->GetSprite()->GetFrame());
}

TEST_F(HpcKittenTest, AKittenWithoutItsAnimationStillEndsItsSnap)
{
    // With one frame the timer goes 0.8, 1.6, 2.4 and passes the limit of 2 on the third tick.
    // Without an object the count is 0 and the limit 1, which 1.6 passes on the second.
    const struct {
        const char* name;
        bool withObject;
        int frameCount;
        int ticksToEnd;
    } cases[] = {
        // The sprite counts one frame without an animation: the snap ends once the timer
        // reaches 2, and its catch window (below half a frame) passes within the first tick.
        {"no animation", true, 1, 3},
        {"no sprite object", false, 0, 2},
    };
    for (const auto& c : cases) {
        HpcKitten kitten = Kitten(0);
        if (!c.withObject) {
            kitten.object = nullptr;
        }
        EXPECT_EQ(c.frameCount, kitten.GetFrameCount()) << c.name;
        kitten.StartSnap();
        int ticks = 0;
        // The cap of 100 turns a snap that never ends into a failed count instead of a hanging
        // test.
        while (kitten.snapping && ticks < 100) {
            kitten.AdvanceSnap(kSnapTick);
            ++ticks;
            EXPECT_FALSE(kitten.CanCatch()) << c.name;
        }
        EXPECT_EQ(c.ticksToEnd, ticks) << c.name;
        EXPECT_EQ(0.0f, kitten.snapTimer) << c.name;
    }
}

TEST_F(HpcKittenTest, TheScoreTextShowsTheScoreInTheLabel)
{
    // The label holds the placeholder twice to pin down that only the first one is replaced.
    AddStrings({{"hpc_score", "[1] points, [1]"}});
    HpcKitten kitten = Kitten(8);
    kitten.scoreText = std::make_shared<TextPackage>();
    kitten.ShowScore();
    EXPECT_EQ(TString("0 points, [1]"), kitten.scoreText->GetText());
    // ShowScore isn't called again: AddScore has to refresh the text itself, and the points add up
    // to 3 + 1 = 4.
    kitten.AddScore(3);
    kitten.AddScore(1);
    EXPECT_EQ(4, kitten.score);
    EXPECT_EQ(TString("4 points, [1]"), kitten.scoreText->GetText());
}

} // namespace
