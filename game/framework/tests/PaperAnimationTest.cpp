/*
 * Checks how a strip animation turns elapsed time into frames. A play call sets the texture, the
 * seconds per frame and the duration, and each update then moves the frame position on. The
 * fixture gives every test a fresh actor, and its helper steps that actor and records the frame
 * after each step. Steps build on each other, so the expected lists depend on their order.
 */
#include "AnimationStripFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/PaperAnimation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Velt;

namespace {

class PaperAnimationTest : public AnimationStripTest {
protected:
    // The frame shown after each step.
    std::vector<int> FramesAfter(const std::vector<float>& steps)
    {
        std::vector<int> frames;
        for (float dt : steps) {
            paper->Update(dt);
            frames.push_back(paper->GetSprite()->GetFrame());
        }
        return frames;
    }

    std::shared_ptr<PaperAnimation> paper = std::make_shared<PaperAnimation>();
};

TEST_F(PaperAnimationTest, PlayingForEverWrapsAroundTheFrames)
{
    paper->Play(0.1f, PaperAnimation::kForever, Strip(4));
    EXPECT_EQ(paper->GetSprite()->GetFrame(), 0);
    EXPECT_EQ(FramesAfter({0.1f, 0.1f, 0.1f, 0.1f, 0.1f}), (std::vector<int>{1, 2, 3, 0, 1}));

    // 4.5 frames at once wrap to half-way through frame 0.
    paper->Play(0.1f, PaperAnimation::kForever, Strip(4));
    EXPECT_EQ(FramesAfter({0.45f}), std::vector<int>{0});
    EXPECT_NEAR(paper->GetFramePosition(), 0.5f, 1e-5f);
}

TEST_F(PaperAnimationTest, ATimedPlayStopsOnTheFrameItReachedAndCanStartAgain)
{
    const auto strip = Strip(4);
    paper->Play(0.25f, 0.6f, strip);
    // At 0.25 s per frame, 0.6 s covers 2.4 frames. The third step finds only 0.1 s left, so it
    // must stay on frame 2 instead of reaching 3, and the time left ends at exactly 0.
    EXPECT_EQ(FramesAfter({0.25f, 0.25f, 0.25f, 0.25f}), (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(paper->GetRemaining(), 0.0f);

    paper->Play(0.25f, 0.6f, strip);
    EXPECT_EQ(FramesAfter({0.25f}), std::vector<int>{1});
}

TEST_F(PaperAnimationTest, WhatNeverAdvances)
{
    struct Case {
        const char* what;
        float secondsPerFrame;
        float duration;
        int frames;
    };
    const Case cases[] = {
        {"a duration of 0", 0.1f, 0.0f, 4},
        {"a negative duration other than for ever", 0.1f, -2.0f, 4},
        {"a single frame", 0.1f, PaperAnimation::kForever, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto actor = std::make_shared<PaperAnimation>();
        const auto strip = Strip(c.frames);
        actor->Play(c.secondsPerFrame, c.duration, strip);
        EXPECT_EQ(actor->GetSprite()->GetTexture(), strip);
        actor->Update(0.3f);
        EXPECT_EQ(actor->GetSprite()->GetFrame(), 0);
        EXPECT_EQ(actor->GetFramePosition(), 0.0f);
    }
}

TEST_F(PaperAnimationTest, PlayWithoutATextureOrTimePerFrameChangesNothing)
{
    const auto strip = Strip(4);
    paper->Play(0.1f, PaperAnimation::kForever, strip);
    paper->Update(0.1f);
    // Either call would replace the strip and the time left if it took effect. The final step to
    // frame 2 shows that the first play simply goes on from frame 1.
    paper->Play(0.0f, 1.0f, Strip(3));
    paper->Play(0.1f, 1.0f, nullptr);
    EXPECT_EQ(paper->GetSprite()->GetTexture(), strip);
    EXPECT_EQ(paper->GetRemaining(), PaperAnimation::kForever);
    EXPECT_EQ(FramesAfter({0.1f}), std::vector<int>{2});
}

TEST_F(PaperAnimationTest, ItPlaysForEverOrWhileTimeIsLeft)
{
    EXPECT_FALSE(paper->IsPlaying()) << "never started";
    const struct {
        float duration;
        bool playing;
    } cases[] = {{PaperAnimation::kForever, true}, {0.5f, true}, {0.0f, false}, {-2.0f, false}};
    for (const auto& c : cases) {
        paper->Play(0.1f, c.duration, Strip(4));
        EXPECT_EQ(paper->IsPlaying(), c.playing) << c.duration;
    }
    // A timed play stops once its time has run out.
    paper->Play(0.1f, 0.25f, Strip(4));
    // Two steps of 0.125 add up to 0.25 without rounding error, so the second one uses up the time
    // exactly.
    paper->Update(0.125f);
    EXPECT_TRUE(paper->IsPlaying());
    paper->Update(0.125f);
    EXPECT_FALSE(paper->IsPlaying());
}

} // namespace
