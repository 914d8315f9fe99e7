/*
 * Tests the trophy pop-up by driving its time by hand. Each test queues trophies on one show,
 * advances it through Update or through the platform's task list, and reads back positions, texts
 * and flags. A trophy waits in the queue until an update finds the pop-up free; it then slides in,
 * holds and slides out for two seconds each. The tests rely on the tick that starts an
 * announcement adding nothing to its phase time, so six seconds of steps after it end it exactly.
 */
#include "game/framework/effects/TrophyShow.h"

#include "GameFixture.h"
#include "PixelTexture.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/widgets/TextPackage.h"

#include <string>
#include <vector>

namespace {

// Holds one pop-up per test, with label texts only for the trophies the tests queue by a known
// name.
class TrophyShowTest : public GameTest::GameFixture {
protected:
    TrophyShowTest()
    {
        // The labels count from one while trophies are queued from zero, so trophy 0 shows
        // trophy_label_1 and trophy 7 shows trophy_label_8.
        AddStrings({{"trophy_comp", "Trophy earned!"}, {"trophy_label_1", "Trophy number 1"},
            {"trophy_label_2", "Trophy number 2"}, {"trophy_label_3", "Trophy number 3"},
            {"trophy_label_5", "Trophy number 5"}, {"trophy_label_8", "Trophy number 8"},
            {"trophy_label_10", "Trophy number 10"}});
        show = std::make_shared<TrophyShow>();
    }

    // Advances the pop-up in steps of 1/64 s, which add up without rounding, so that a
    // phase ends exactly where the test says.
    void Run(float seconds)
    {
        const float step = 1.0f / 64.0f;
        // Adding 0.5 rounds to the nearest whole step: 0.984375 s gives 63 steps. The assertion
        // below rejects a duration that is not a multiple of 1/64 s, such as 0.02, but ends only
        // this helper and not the calling test.
        const int steps = int(seconds / step + 0.5f);
        ASSERT_FLOAT_EQ(steps * step, seconds);
        for (int at = 0; at < steps; ++at) {
            show->Update(step);
        }
    }

    std::string LabelText() const { return show->GetLabel()->GetText().c_str(); }
    float FrameX() const { return show->GetSpriteX(); }

    const Velt::TDrawSpec identity = Velt::TDrawSpec(Velt::TVec2(0, 0), 1, 1, 0);
    std::shared_ptr<TrophyShow> show;
};

TEST_F(TrophyShowTest, AnAnnouncementSlidesInHoldsAndSlidesOutTwoSecondsEach)
{
    EXPECT_EQ(TrophyShow::GetInstance(), show.get());
    EXPECT_FLOAT_EQ(FrameX(), -55.0f);
    show->QueueTrophy(0, 2);
    show->Update(0.02f);
    // The three flags all start set and are cleared one by one as their phases end, so a set flag
    // means the phase is not over yet, not that it is the one running.
    ASSERT_TRUE(show->IsSlidingIn() && show->IsHolding() && show->IsSlidingOut());
    EXPECT_EQ(show->GetTrophyText(), "Trophy number 1");
    EXPECT_EQ(show->GetQueuedCount(), 0u);

    // State expected after a further runFor seconds; the rows add up. The frame travels from -55
    // to 60, so halfway through a slide it is at 2.5. During the hold the label climbs from 80 to
    // 150 in two seconds: after 0.984375 s it has moved 34.45, cut to 114. Its text changes from
    // the heading to the trophy's name around the middle, at 115.
    struct Checkpoint {
        float runFor;
        bool in, hold, out;
        float frameX;
        int labelY;
        const char* label;
    };
    // Times are after the tick that started the announcement.
    const Checkpoint checkpoints[] = {
        {1.0f, true, true, true, 2.5f, 80, "Trophy earned!"},
        {1.0f, false, true, true, 60.0f, 80, "Trophy earned!"},
        {0.984375f, false, true, true, 60.0f, 114, "Trophy earned!"},
        {0.03125f, false, true, true, 60.0f, 115, "Trophy number 1"},
        {0.984375f, false, false, true, 60.0f, 150, "Trophy number 1"},
        {1.0f, false, false, true, 2.5f, 150, "Trophy number 1"},
        {1.0f, false, false, false, -55.0f, 150, "Trophy number 1"},
    };
    for (const Checkpoint& c : checkpoints) {
        Run(c.runFor);
        EXPECT_EQ(show->IsSlidingIn(), c.in) << c.frameX << " " << c.labelY;
        EXPECT_EQ(show->IsHolding(), c.hold) << c.frameX << " " << c.labelY;
        EXPECT_EQ(show->IsSlidingOut(), c.out) << c.frameX << " " << c.labelY;
        EXPECT_NEAR(FrameX(), c.frameX, 0.01f);
        EXPECT_NEAR(show->GetIcon()->GetSpriteX(), c.frameX, 0.01f);
        EXPECT_EQ(show->GetLabel()->GetAnchor().y, c.labelY);
        EXPECT_EQ(LabelText(), c.label);
    }
    EXPECT_TRUE(show->IsIdle());
    // Once idle with nothing queued, further updates must leave the frame parked at its start
    // position.
    Run(1.0f);
    EXPECT_FLOAT_EQ(FrameX(), -55.0f);
}

TEST_F(TrophyShowTest, QueuedTrophiesAreAnnouncedFirstQueuedFirstSixSecondsEach)
{
    std::vector<std::pair<int, int>> iconsAsked;
    // The source receives the state first and the number second, the reverse of QueueTrophy's
    // order, so QueueTrophy(4, 1) is recorded as {1, 4}. It returns no texture, which the pop-up
    // has to accept.
    show->SetIconSource([&iconsAsked](int state, int number) {
        iconsAsked.emplace_back(state, number);
        return std::shared_ptr<Velt::TTexture>();
    });
    show->QueueTrophy(4, 1);
    show->QueueTrophy(7, 3);
    show->Update(0.02f);
    EXPECT_EQ(show->GetTrophyText(), "Trophy number 5");
    Run(3.0f);
    show->QueueTrophy(2, 0); // arrives mid-announcement and waits its turn
    // Together with the 3 s above this is 5.984375 s, one step short of the end, so the first
    // trophy must still be showing and both others waiting.
    Run(2.984375f);
    EXPECT_EQ(show->GetTrophyText(), "Trophy number 5");
    EXPECT_EQ(show->GetQueuedCount(), 2u);
    Run(0.015625f); // the first announcement ends and the second starts in the same tick
    EXPECT_FALSE(show->IsIdle());
    EXPECT_EQ(show->GetTrophyText(), "Trophy number 8");
    EXPECT_EQ(LabelText(), "Trophy earned!");
    Run(6.0f);
    EXPECT_EQ(show->GetTrophyText(), "Trophy number 3");
    Run(6.0f);
    EXPECT_TRUE(show->IsIdle());
    EXPECT_EQ(iconsAsked, (std::vector<std::pair<int, int>>{{1, 4}, {3, 7}, {0, 2}}));
}

TEST_F(TrophyShowTest, TheTrophyNameIsLookedUpUnderTheLabelOfItsNumberCountedFromOne)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "Trophy number 1"}, {9, "Trophy number 10"},
        {41, "???trophy_label_42???"}, // the missing-label text names the label looked up
    };
    for (const Case& c : cases) {
        show->QueueTrophy(c.number, 0);
    }
    // One update starts the first trophy. Each six-second run in the loop then ends one
    // announcement and starts the next in its last step, so the text is read before running on.
    show->Update(0.02f);
    for (const Case& c : cases) {
        EXPECT_EQ(show->GetTrophyText(), c.text) << c.number;
        Run(6.0f);
    }
    EXPECT_TRUE(show->IsIdle());
}

TEST_F(TrophyShowTest, ItsTaskClampsAStallAndLeavesTheListWithThePopUp)
{
    show->QueueTrophy(0, 0);
    data->now += 20;
    platform->GetTaskList()->Run(0); // first tick: 0.02 s, starts the announcement
    ASSERT_FALSE(show->IsIdle());
    // A stall of 5 s may advance the phase by 0.05 s at most, so the slide in is still going on
    // afterwards instead of being skipped.
    data->now += 5000;
    platform->GetTaskList()->Run(0);
    EXPECT_NEAR(show->GetPhaseTime(), 0.05f, 1e-5f);
    EXPECT_TRUE(show->IsSlidingIn());
    // Dropping the last reference must also take the task off the list. The final run has no
    // expectation of its own: it would reach a destroyed pop-up if the task were still listed.
    show.reset();
    EXPECT_EQ(TrophyShow::GetInstance(), nullptr);
    data->now += 40;
    platform->GetTaskList()->Run(0);
}

TEST_F(TrophyShowTest, DrawsFrameIconAndLabelOnlyWhileActive)
{
    auto frame = std::make_shared<PixelTexture>(8, 8, "frame.png");
    auto icon = std::make_shared<PixelTexture>(4, 4, "icon.png");
    show->GetSprite()->SetTexture(frame);
    show->SetIconSource([icon](int, int) { return icon; });
    show->QueueTrophy(1, 1);
    show->Update(0.02f);
    show->Draw(identity); // outside a draw block: nothing
    EXPECT_TRUE(frame->draws.empty());
    DrawnIn2d([this] { show->Draw(identity); });
    ASSERT_EQ(frame->draws.size(), 1u);
    EXPECT_EQ(icon->draws.size(), 1u);
    show->SetActive(false);
    DrawnIn2d([this] { show->Draw(identity); });
    // The recorded draws add up over the test, so a count still at 1 means the inactive pop-up
    // drew nothing more.
    EXPECT_EQ(frame->draws.size(), 1u);
}

} // namespace
