#include "game/minigames/dancefloor/DanceSquare.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/tests/AnimationStripFixture.h"
#include "game/framework/world/MouseObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr float kTick = 0.02f;

class DanceSquareTest : public AnimationStripTest {
protected:
    DanceSquareTest()
    {
        assets->ReleaseFinishedLoads(); // starts its loader
        square.dancer = std::make_shared<MouseObject>();
    }
    ~DanceSquareTest() override
    {
        m_dances.clear();
        assets.reset();
    }

    // An animation of that many frames that the asset manager hands out under name for the
    // rest of the test (the description is served too: without the file there is none).
    void ServeDance(const std::string& name, int frames)
    {
        if (frames > 0) {
            m_dances.push_back(Strip(frames));
        } else {
            m_dances.push_back(std::make_shared<TAnimatedTexture>(name.c_str()));
            m_dances.back()->SetLoadState(TAsset::kLoaded);
        }
        AddFile(name, "<dance/>");
        assets->RegisterAsset(name.c_str(), m_dances.back(), false);
    }

    // The frame the dancer shows after each of count ticks.
    std::vector<int> FramesShownOver(int count)
    {
        std::vector<int> frames;
        for (int i = 0; i < count; ++i) {
            square.AdvanceAnimation(kTick);
            frames.push_back(square.dancer->GetSprite()->GetFrame());
        }
        return frames;
    }

    std::unique_ptr<TAssetManager> assets = std::make_unique<TAssetManager>();
    DanceSquare square;

private:
    std::vector<std::shared_ptr<TAnimatedTexture>> m_dances;
};

// One run of a 10-frame dance at one frame a tick: up to the last frame, which shows
// twice as the dance turns, down to frame 0, which shows twice as the frame falls below it.
std::vector<int> OneRunOfTenFrames()
{
    std::vector<int> frames;
    for (int frame = 1; frame <= 9; ++frame) {
        frames.push_back(frame);
    }
    for (int frame = 9; frame >= 0; --frame) {
        frames.push_back(frame);
    }
    frames.push_back(0);
    return frames;
}

TEST_F(DanceSquareTest, ATenFrameDanceClimbsTurnsAndBouncesThreeTimes)
{
    ServeDance("minigames/ccr/dance_n.xml", 10);
    square.SetAnimation("minigames/ccr/dance_n.xml");
    ASSERT_EQ(10, square.frameCount);
    ASSERT_NE(nullptr, square.dancer->GetSprite()->GetTexture());

    for (int run = 1; run <= DanceSquare::kRunsPerDance; ++run) {
        EXPECT_EQ(OneRunOfTenFrames(), FramesShownOver(20)) << run;
        EXPECT_EQ(run, square.cyclesDone);
        EXPECT_EQ(0.0f, square.framePosition);
        EXPECT_EQ(1.0f, square.playDirection);
    }
    EXPECT_TRUE(square.IsDanceOver());

    // Over: the dancer holds its frame whatever the time step.
    square.dancer->GetSprite()->SetFrame(5);
    for (float dt : {kTick, 1.0f, 100.0f}) {
        square.AdvanceAnimation(dt);
    }
    EXPECT_EQ(5, square.dancer->GetSprite()->GetFrame());
    EXPECT_EQ(0.0f, square.framePosition);
    EXPECT_EQ(DanceSquare::kRunsPerDance, square.cyclesDone);
}

TEST_F(DanceSquareTest, TheTurnAtTheTopDoesNotCountAndOnlyFallingBelowZeroDoes)
{
    ServeDance("dance4.xml", 4);
    square.SetAnimation("dance4.xml");
    // A long step clamps to the last frame and turns.
    square.AdvanceAnimation(1.0f);
    EXPECT_EQ(3.0f, square.framePosition);
    EXPECT_EQ(-1.0f, square.playDirection);
    EXPECT_EQ(0, square.cyclesDone);
    // Landing on exactly 0 is no bounce yet.
    square.AdvanceAnimation(0.06f);
    EXPECT_FLOAT_EQ(0.0f, square.framePosition);
    EXPECT_EQ(0, square.cyclesDone);
    EXPECT_EQ(-1.0f, square.playDirection);
    square.AdvanceAnimation(0.001f);
    EXPECT_EQ(1, square.cyclesDone);
    EXPECT_EQ(1.0f, square.playDirection);
}

TEST_F(DanceSquareTest, AnEmptyOrMissingDanceBouncesOnEveryUpdate)
{
    ServeDance("empty.xml", 0);
    for (const char* file : {"empty.xml", "missing.xml"}) {
        square.SetAnimation(file);
        EXPECT_EQ(0, square.frameCount) << file;
        // The frame clamps to -1 at once and comes back to 0 with a bounce, in one update.
        square.AdvanceAnimation(kTick);
        EXPECT_EQ(0.0f, square.framePosition) << file;
        EXPECT_EQ(1, square.cyclesDone) << file;
        EXPECT_EQ(1.0f, square.playDirection) << file;
        EXPECT_EQ(0, square.dancer->GetSprite()->GetFrame()) << file;
        square.AdvanceAnimation(kTick);
        square.AdvanceAnimation(kTick);
        EXPECT_TRUE(square.IsDanceOver()) << file;
    }
}

TEST_F(DanceSquareTest, ANewAnimationRestartsTheDanceAndTwoRunsDoneLeaveOne)
{
    ServeDance("dance3.xml", 3);
    square.SetAnimation("dance3.xml");
    FramesShownOver(7);
    EXPECT_EQ(1, square.cyclesDone);
    square.SetAnimation("dance3.xml");
    EXPECT_EQ(0.0f, square.framePosition);
    EXPECT_EQ(1.0f, square.playDirection);
    EXPECT_EQ(0, square.cyclesDone);

    // The window's single idle run.
    square.cyclesDone = 2;
    EXPECT_EQ((std::vector<int>{1, 2, 2, 1, 0, 0}), FramesShownOver(6));
    EXPECT_TRUE(square.IsDanceOver());
}

TEST_F(DanceSquareTest, ASquareWithoutDancerKeepsCounting)
{
    ServeDance("dance2.xml", 2);
    square.dancer.reset();
    square.SetAnimation("dance2.xml");
    EXPECT_EQ(2, square.frameCount);
    for (int i = 0; i < 12; ++i) {
        square.AdvanceAnimation(kTick);
    }
    EXPECT_TRUE(square.IsDanceOver());
}

} // namespace
