#include "SpriteWidgetFixture.h"

#include "core/graphics/TSprite.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/world/MouseObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Velt;

namespace {

class TransitionWindowTest : public SpriteWidgetTest {
protected:
    // One UpdateTweens after the clock moved by ms (the first update after construction
    // always takes 0.02 s).
    bool Step(int ms)
    {
        data->now += std::uint32_t(ms);
        return window.UpdateTweens();
    }
    // Updates in 10 ms steps until the seconds have passed since the first update.
    void RunFor(float seconds)
    {
        Step(0); // the first update: 0.02 s
        for (int ms = 20; ms < int(std::lround(seconds * 1000.0f)); ms += 10) {
            Step(10);
        }
    }

    TransitionWindow window;
};

TEST_F(TransitionWindowTest, EveryTweenMovesLinearlyAndEndsExactlyOnItsTarget)
{
    window.MoveTo(TVec2(100.0f, 200.0f), 0.5f);
    window.SetScale(0.1f);
    window.ScaleTo(1.0f, 0.25f);
    window.FadeTo(0.3f, 0.3f);
    window.RotateTo(1.0f, 0.5f);

    RunFor(0.25f);
    EXPECT_NEAR(window.GetPanelPosition().x, 306.0f, 0.5f);
    EXPECT_NEAR(window.GetPanelPosition().y, 293.0f, 0.5f);
    EXPECT_NEAR(window.GetPanelScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(window.IsAnimating());

    for (int step = 0; step < 26; ++step) {
        Step(10);
    }
    EXPECT_EQ(window.GetPanelPosition().x, 100.0f);
    EXPECT_EQ(window.GetPanelPosition().y, 200.0f);
    EXPECT_EQ(window.GetPanelScale().x, 1.0f);
    EXPECT_EQ(window.GetPanelScale().y, 1.0f);
    EXPECT_EQ(window.GetPanelAlpha(), 0.3f);
    EXPECT_EQ(window.GetPanelRotation(), 1.0f);
    EXPECT_FALSE(window.IsAnimating());
    EXPECT_FALSE(Step(10));

    // The panel sprite carries the result: translation row and opacity.
    const TDrawSpec& spec = window.GetPanel()->GetSpec();
    EXPECT_EQ(spec.transform.m[2].x, 100.0f);
    EXPECT_EQ(spec.transform.m[2].y, 200.0f);
    EXPECT_EQ(spec.alpha, 0.3f);
}

TEST_F(TransitionWindowTest, ANewFadeRestartsFromTheCurrentAlphaAndALongPauseFinishesInOneStep)
{
    window.FadeTo(0.0f, 1.0f);
    Step(0);
    Step(480); // 0.5 s in: alpha 0.5
    window.FadeTo(1.0f, 0.5f);
    Step(250);
    EXPECT_NEAR(window.GetPanelAlpha(), 0.75f, 1e-4f);
    Step(5000);
    EXPECT_EQ(window.GetPanelAlpha(), 1.0f);
    EXPECT_FALSE(window.IsAnimating());
}

TEST_F(TransitionWindowTest, TheBounceOnlyAdvancesWhileAnotherChannelRuns)
{
    window.StartBounce(400.0f, 0.5f);
    for (int step = 0; step < 10; ++step) {
        EXPECT_FALSE(Step(25));
    }
    EXPECT_EQ(window.GetBounceOffset(), 0.0f);
    EXPECT_TRUE(window.IsBouncing());

    // With a rotation alongside: the tops of both hops at 0.125 s and 0.375 s, the ground
    // between them at 0.25 s and after 0.5 s.
    window.RotateTo(1.0f, 0.5f);
    struct Sample {
        int stepMs;
        float offset;
    };
    const Sample samples[] = {{20, 117.76f}, {105, 400.0f}, {125, 0.0f}, {125, 400.0f}, {125, 0.0f}};
    float seconds = 0.0f;
    for (const Sample& sample : samples) {
        Step(sample.stepMs);
        seconds += float(sample.stepMs) * 0.001f;
        SCOPED_TRACE(seconds);
        EXPECT_NEAR(window.GetBounceOffset(), sample.offset, 1.0f);
    }
    EXPECT_FALSE(window.IsBouncing());
    EXPECT_EQ(window.GetPanel()->GetSpec().transform.m[2].y, 386.0f);
}

TEST_F(TransitionWindowTest, ADecayingBounceLowersTheSecondHopAndAZeroTimeBounceIsIgnored)
{
    window.StartBounceDecay(400.0f, 0.5f, 0.5f);
    window.RotateTo(1.0f, 1.0f);
    Step(0);
    Step(355); // 0.375 s: top of the second hop
    EXPECT_NEAR(window.GetBounceOffset(), 200.0f, 1.0f);
    Step(200);
    EXPECT_FALSE(window.IsBouncing());

    // A bounce of no time would loop for ever; it is not started.
    window.StartBounce(400.0f, 0.0f);
    window.StartBounceDecay(400.0f, -1.0f, 0.5f);
    EXPECT_FALSE(window.IsBouncing());
    Step(10);
    EXPECT_EQ(window.GetBounceOffset(), 0.0f);
}

TEST_F(TransitionWindowTest, ABounceOfAnyPositiveTimeEndsAndOrdinaryBouncesHopAsBefore)
{
    struct Sample {
        int stepMs; // the first update of a case always takes 0.02 s
        float offset;
        bool bouncing;
    };
    struct Case {
        const char* name;
        float seconds;
        float decayFactor; // 0: a bounce without decay
        std::vector<Sample> samples;
    };
    // Times far below a float step of the elapsed time must end on their first update
    // instead of hopping for ever; ordinary and long bounces keep their parabolas.
    const Case cases[] = {
        {"smallest float", std::numeric_limits<float>::denorm_min(), 0.0f, {{0, 0.0f, false}}},
        {"a picosecond", 1e-12f, 0.0f, {{0, 0.0f, false}}},
        {"a nanosecond", 1e-9f, 0.0f, {{0, 0.0f, false}, {10, 0.0f, false}}},
        {"a nanosecond, decaying", 1e-9f, 0.5f, {{0, 0.0f, false}}},
        {"just below the float step", 1.8e-9f, 0.5f, {{0, 0.0f, false}}},
        {"a microsecond, decaying", 1e-6f, 0.5f, {{0, 0.0f, false}}},
        {"half a second", 0.5f, 0.0f,
            {{0, 117.76f, true}, {105, 400.0f, true}, {125, 0.0f, true}, {125, 400.0f, true},
                {125, 0.0f, false}}},
        {"half a second, decaying", 0.5f, 0.5f,
            {{0, 117.76f, true}, {355, 200.0f, true}, {200, 0.0f, false}}},
        {"half a second, then a long pause", 0.5f, 0.5f, {{0, 117.76f, true}, {5000, 0.0f, false}}},
        {"a hundred seconds", 100.0f, 0.0f,
            {{0, 0.64f, true}, {24980, 400.0f, true}, {50000, 400.0f, true}, {25000, 0.0f, false}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TransitionWindow bouncer;
        if (test.decayFactor > 0.0f) {
            bouncer.StartBounceDecay(400.0f, test.seconds, test.decayFactor);
        } else {
            bouncer.StartBounce(400.0f, test.seconds);
        }
        ASSERT_TRUE(bouncer.IsBouncing());
        // The bounce only advances alongside another channel.
        bouncer.RotateTo(1.0f, 1000.0f);
        for (const Sample& sample : test.samples) {
            data->now += std::uint32_t(sample.stepMs);
            EXPECT_TRUE(bouncer.UpdateTweens());
            EXPECT_NEAR(bouncer.GetBounceOffset(), sample.offset, 1.0f);
            EXPECT_NEAR(bouncer.GetPanel()->GetSpec().transform.m[2].y, 386.0f - sample.offset, 1.0f);
            EXPECT_EQ(bouncer.IsBouncing(), sample.bouncing);
        }
    }
}

TEST_F(TransitionWindowTest, ASparkleRunGoesClockwiseAndStopsExactlyOnTheNextCorner)
{
    window.SetPanelTexture(Picture("backgrounds/panel.png", 400, 300));
    window.StartSparkleRun(30.0f, 1.0f);
    const TVec2 starts[] = {{-200, 150}, {-200, -150}, {200, -150}, {200, 150}};
    for (int side = 0; side < 4; ++side) {
        const TVec2 at = window.GetSparkleAnchor(side * 3 + 2)->GetSpritePosition();
        EXPECT_EQ(at.x, starts[side].x);
        EXPECT_EQ(at.y, starts[side].y);
        EXPECT_EQ(window.GetSparkleRate(side * 3), 30.0f);
    }
    RunFor(0.5f);
    EXPECT_NEAR(window.GetSparkleAnchor(0)->GetSpritePosition().y, 0.0f, 4.0f);
    EXPECT_NEAR(window.GetSparkleAnchor(3)->GetSpritePosition().x, 0.0f, 4.0f);
    Step(700);
    EXPECT_FALSE(window.IsAnimating());
    for (int side = 0; side < 4; ++side) {
        const TVec2 at = window.GetSparkleAnchor(side * 3 + 1)->GetSpritePosition();
        EXPECT_EQ(at.x, starts[(side + 1) % 4].x);
        EXPECT_EQ(at.y, starts[(side + 1) % 4].y);
        EXPECT_EQ(window.GetSparkleRate(side * 3 + 1), 0.0f);
    }
}

TEST_F(TransitionWindowTest, SparklesBurstDuringTheRunAndFadeOutAfterIt)
{
    window.SetPanelTexture(Picture("backgrounds/panel.png", 400, 300));
    window.StartSparkleRun(30.0f, 1.0f);
    RunFor(0.5f);
    for (int index = 0; index < TransitionWindow::kSparkleAnchorCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(window.GetSparkleEmitter(index).GetParticles().empty());
    }
    // Spawning stops with the run; the sparkles alive then live out their two seconds.
    Step(700);
    EXPECT_FALSE(window.GetSparkleEmitter(0).GetParticles().empty());
    RunFor(2.5f);
    EXPECT_TRUE(window.GetSparkleEmitter(0).GetParticles().empty());
}

} // namespace
