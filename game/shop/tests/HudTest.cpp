// The level board: the day clock and the closing of the shop, the banner messages (hurry
// up, goal and bonus goal) that wait for a free banner, the goals in hard mode, the cash
// and served readouts, and what the board draws in which order.
#include "ShopFixture.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TColor32.h"
#include "core/foundation/TStringTable.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/effects/MessageBanner.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/widgets/TextSpritePackage.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/Hud.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A text colour as the readouts take it.
TColor Bytes(unsigned int red, unsigned int green, unsigned int blue)
{
    return TColor(float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f, 1.0f);
}

// Drives the board through a whole GameMode1: a test sets the level time, the level's tests and
// the record, ticks the board and reads its readouts back as text. The helpers go through mode,
// which is null until OpenLevel has run.
class HudTest : public ShopTest::ShopFixture {
protected:
    HudTest() { Game(); }

    // Ends the mode while closingPasses, which its closing pass counts into, and the base fixture
    // still exist.
    ~HudTest() override { mode.reset(); }

    // The level's game mode, and with it a new board; the record as the test set it so far.
    Hud& OpenLevel()
    {
        // Without the reset, make_unique would build the new mode before the assignment destroyed
        // the old one, and two would exist for a moment.
        mode.reset(); // one level at a time
        mode = std::make_unique<GameMode1>();
        // The pass only counts its calls. The count belongs to the fixture, so it runs on across
        // levels until a test clears it.
        mode->GetHud().SetClosingPass([this] { ++closingPasses; });
        return mode->GetHud();
    }

    // The level's only "time" test, a close at that many seconds; none for a negative limit.
    void SetDayLength(int seconds)
    {
        // Clearing first makes a second call replace the limit instead of adding another.
        mode->GetTests().Clear();
        if (seconds >= 0) {
            mode->GetTests().AddEndTest(("time >= " + std::to_string(seconds)).c_str());
        }
    }

    std::string Text(Hud::Readout readout) { return mode->GetHud().GetReadout(readout)->GetText().c_str(); }
    std::string Clock() { return Text(Hud::kClock); }
    std::string BannerText() { return mode->GetBanner().GetLabel()->GetPackage()->GetText().c_str(); }
    // One update past kShowSeconds frees the banner, so the next Tick can show a message that
    // waited.
    void EndBanner() { mode->GetBanner().Update(MessageBanner::kShowSeconds + 0.1f); }
    // Updates only the board and not the mode, so tests place the level time themselves with
    // SetLevelTime.
    void Tick(float seconds = 0.1f) { mode->GetHud().Update(seconds); }

    std::unique_ptr<GameMode1> mode;
    int closingPasses = 0;
};

TEST_F(HudTest, TheClockShowsMinutesAndTwoDigitSecondsOfTheTimeLeft)
{
    struct Case {
        int dayLength;
        float elapsed;
        bool hardMode;
        const char* shown;
    };
    // The time left is the limit less the elapsed time, plus 60 in hard mode: 5 + 60 reads 1:05,
    // and 10 + 60 - 70 = 0 reads CLOSED. Half a second left in normal mode is cut to 0, so it
    // reads CLOSED too.
    const Case cases[] = {
        {65, 0.0f, false, "1:05"},
        {600, 0.0f, false, "10:00"},
        {9, 0.0f, false, "0:09"},
        {70, 60.0f, false, "0:10"},
        {300, 0.5f, false, "4:59"}, // part seconds are cut, not rounded
        {61, 1.0f, false, "1:00"},
        {1, 0.5f, false, "CLOSED"},
        {5, 0.0f, true, "1:05"}, // hard mode keeps the shop open a minute longer
        {600, 0.0f, true, "11:00"},
        {10, 70.0f, true, "CLOSED"},
    };
    // One board serves all the cases, so the clock has to follow a change of mode or limit on the
    // next update.
    OpenLevel();
    for (const Case& c : cases) {
        SetHardMode(c.hardMode);
        SetDayLength(c.dayLength);
        mode->SetLevelTime(c.elapsed);
        Tick();
        EXPECT_EQ(Clock(), c.shown) << c.dayLength << " s after " << c.elapsed
                                    << (c.hardMode ? " (hard)" : "");
    }
}

TEST_F(HudTest, OnceTheTimeIsUpTheShopClosesOnEveryTick)
{
    OpenLevel();
    SetDayLength(10);
    mode->SetLevelTime(9.0f);
    Tick();
    EXPECT_EQ(Clock(), "0:01");
    EXPECT_EQ(closingPasses, 0);
    for (float elapsed : {10.0f, 11.0f, 30.0f}) {
        mode->SetLevelTime(elapsed);
        Tick();
        EXPECT_EQ(Clock(), "CLOSED");
    }
    // One pass for each of the three ticks at or after the limit, so whatever closes the shop must
    // bear being called again and again.
    EXPECT_EQ(closingPasses, 3);

    // Without a closing pass the board still says so.
    mode->GetHud().SetClosingPass(nullptr);
    Tick();
    EXPECT_EQ(Clock(), "CLOSED");
    EXPECT_EQ(closingPasses, 3);
}

// The expected values fit a missing limit counting as -1: closed from the start in normal mode,
// and -1 + 60 = 59 seconds in hard mode.
TEST_F(HudTest, ALevelWithoutATimeTestClosesAtOnceOrAfter59SecondsInHardMode)
{
    OpenLevel();
    Tick();
    EXPECT_EQ(Clock(), "CLOSED");
    Tick();
    EXPECT_EQ(closingPasses, 2);

    SetHardMode(true);
    OpenLevel();
    // The two passes of the normal level are still in the count.
    closingPasses = 0;
    Tick();
    EXPECT_EQ(Clock(), "0:59");
    // Half a second is left, yet the clock shows 1: -1 - 58.5 = -59.5 is cut toward zero to -59
    // before the 60 is added. Cutting after the addition would give 0 and close the shop here.
    mode->SetLevelTime(58.5f);
    Tick();
    EXPECT_EQ(Clock(), "0:01");
    EXPECT_EQ(closingPasses, 0);
    mode->SetLevelTime(59.0f);
    Tick();
    EXPECT_EQ(Clock(), "CLOSED");
    EXPECT_EQ(closingPasses, 1);
}

TEST_F(HudTest, LimitsBeyondEveryDayKeepTheShopOpenOrClosedInBothModes)
{
    OpenLevel();
    for (bool hardMode : {false, true}) {
        SetHardMode(hardMode);
        mode->GetTests().Clear();
        // Neither this limit nor its negative fits an int, and casting such a float to int is
        // undefined behaviour, so the seconds must be bounded before they are converted.
        mode->GetTests().AddEndTest("time >= 1e30");
        Tick();
        EXPECT_NE(Clock(), "CLOSED") << hardMode;
        mode->GetTests().Clear();
        mode->GetTests().AddEndTest("time >= -1e30");
        Tick();
        EXPECT_EQ(Clock(), "CLOSED") << hardMode;
    }
    // One pass in each mode from the negative limit; the far limit adds none.
    EXPECT_EQ(closingPasses, 2);
}

TEST_F(HudTest, TheHurryUpWarningComesOnlyInHardModeOnceAndWaitsForTheBanner)
{
    // A goal far away keeps the goal message off the banner.
    const auto farGoal = [this] { mode->GetTests().AddWinTest("cashearned >= 1000"); };

    OpenLevel();
    SetDayLength(5);
    farGoal();
    // The ticks run from 0 to 5.9 s, past closing at tick 50. A five-second day lies wholly within
    // the span in which hard mode would warn, so the mode is what keeps the warning away.
    for (int tick = 0; tick < 60; ++tick) {
        mode->SetLevelTime(0.1f * float(tick));
        Tick();
        EXPECT_FALSE(mode->GetBanner().IsShowing()) << "normal mode, tick " << tick;
    }

    SetHardMode(true);
    Hud& board = OpenLevel();
    SetDayLength(-1); // 59 s in hard mode
    farGoal();
    // With ten seconds left the warning is not yet due; at 50 s, with nine left, it is.
    mode->SetLevelTime(49.0f);
    Tick();
    EXPECT_EQ(Clock(), "0:10");
    EXPECT_FALSE(mode->GetBanner().IsShowing());

    mode->GetBanner().Show("Another message", 10.0f, true);
    mode->SetLevelTime(50.0f);
    Tick();
    EXPECT_EQ(BannerText(), "Another message");
    // The warning counts as done only once it is shown. Marking it done while the banner is busy
    // would lose it.
    EXPECT_FALSE(board.IsHurryUpDone());

    EndBanner();
    Tick();
    EXPECT_TRUE(mode->GetBanner().IsShowing());
    EXPECT_EQ(BannerText(), "Hurry up!");

    EndBanner();
    // The last time lies after the close at 59 s, so closing must not bring the warning back
    // either.
    for (float elapsed : {51.0f, 55.0f, 60.0f}) {
        mode->SetLevelTime(elapsed);
        Tick();
        EXPECT_FALSE(mode->GetBanner().IsShowing()) << elapsed;
    }
}

TEST_F(HudTest, AHurryUpHeldBackByTheBannerMayComeAfterClosing)
{
    SetHardMode(true);
    OpenLevel();
    mode->GetTests().AddWinTest("cashearned >= 1000");
    SetDayLength(-1);
    mode->GetBanner().Show("Another message", 10.0f, true);
    // The first tick already comes 11 seconds after the close at 59 s. The warning is still owed,
    // so its condition must not demand that time is left.
    mode->SetLevelTime(70.0f);
    Tick();
    EXPECT_EQ(Clock(), "CLOSED");
    EndBanner();
    Tick();
    EXPECT_EQ(BannerText(), "Hurry up!");
    EXPECT_EQ(Clock(), "CLOSED");
}

TEST_F(HudTest, GoalStagesWaitForTheBannerAndShowTheBonusGoalAfterTheGoal)
{
    Hud& board = OpenLevel();
    mode->GetTests().AddWinTest("cashearned >= 50");
    mode->GetTests().AddBonusTest("cashearned >= 80");
    // The goal is read on an update, not when the board is built, so it is still 0 here.
    EXPECT_EQ(Text(Hud::kGoalValue), "0");
    Tick();
    EXPECT_EQ(board.GetGoalStage(), Hud::kGoalShown);
    EXPECT_EQ(Text(Hud::kGoalValue), "50");

    Record().LevelCash = 50;
    mode->GetBanner().Show("Another message", 10.0f, true);
    Tick();
    // The cash meets the goal, but the stage moves only together with its message. Moving it while
    // the banner is busy would skip "Goal reached!".
    EXPECT_EQ(board.GetGoalStage(), Hud::kGoalShown);
    EndBanner();
    Tick();
    EXPECT_EQ(board.GetGoalStage(), Hud::kGoalReached);
    EXPECT_EQ(BannerText(), "Goal reached!");
    // The same tick that shows the message switches the goal readouts to the bonus goal.
    EXPECT_EQ(Text(Hud::kGoalValue), "80");
    EXPECT_EQ(Text(Hud::kGoalTitle), "BONUS");
    EXPECT_EQ(board.GetReadout(Hud::kGoalTitle)->GetColor(), Bytes(0, 169, 195));

    // The bonus is reached while the goal message still shows: its message waits.
    Record().LevelCash = 80;
    Tick();
    EXPECT_EQ(board.GetGoalStage(), Hud::kGoalReached);
    EXPECT_EQ(BannerText(), "Goal reached!");
    EndBanner();
    Tick();
    EXPECT_EQ(board.GetGoalStage(), Hud::kBonusReached);
    EXPECT_EQ(BannerText(), "Bonus goal reached!");
    EndBanner();
    Tick();
    // The cash still meets both goals, but kBonusReached is the end of the stages, so no message
    // repeats.
    EXPECT_FALSE(mode->GetBanner().IsShowing());
}

// A missing goal test counts as met, so the stages move on as soon as the banner is free: the
// first tick shows the goal and the second reaches it. The title stays GOAL because there is no
// bonus goal to switch to.
TEST_F(HudTest, WithoutGoalTestsBothMessagesFollowEachOtherAndTheGoalStaysZero)
{
    Hud& board = OpenLevel();
    Tick();
    EXPECT_FALSE(mode->GetBanner().IsShowing());
    Tick();
    EXPECT_EQ(BannerText(), "Goal reached!");
    EXPECT_EQ(Text(Hud::kGoalTitle), "GOAL");
    EXPECT_EQ(Text(Hud::kGoalValue), "0");
    EndBanner();
    Tick();
    EXPECT_EQ(board.GetGoalStage(), Hud::kBonusReached);
    EXPECT_EQ(BannerText(), "Bonus goal reached!");
}

TEST_F(HudTest, HardModeGoalsAreOnePointTwoTimesTheTestTruncated)
{
    struct Case {
        const char* test;
        bool hardMode;
        const char* goal;
    };
    // 333 * 1.2 = 399.6 is cut to 399 and 7 * 1.2 = 8.4 to 8, while normal mode leaves 333 as it
    // is.
    const Case cases[] = {
        {"cashearned >= 500", true, "600"}, {"cashearned >= 333", true, "399"},
        {"cashearned >= 7", true, "8"}, {"cashearned >= 333", false, "333"},
        {"messes == 25", true, "30"}, // the statistic is not looked at
    };
    for (const Case& c : cases) {
        SetHardMode(c.hardMode);
        // Each case needs a new board, since the case before has moved its stage on to the bonus
        // goal.
        OpenLevel();
        mode->GetTests().AddWinTest(c.test);
        mode->GetTests().AddWinTest("cashearned >= 100000"); // only the first counts
        mode->GetTests().AddBonusTest(c.test);
        Tick();
        EXPECT_EQ(Text(Hud::kGoalValue), c.goal) << c.test;
        // With the win tests gone the goal counts as met, so the next tick moves on to the bonus
        // goal, which must be scaled in the same way.
        mode->GetTests().Clear();
        mode->GetTests().AddBonusTest(c.test);
        Tick();
        EXPECT_EQ(Text(Hud::kGoalValue), c.goal) << "bonus " << c.test;
    }
}

TEST_F(HudTest, TheCashCountsUpTenPerSecondAndDropsAtOnce)
{
    Hud& board = OpenLevel();
    Record().LevelCash = 25;
    // At ten per second a tick of 0.1 s adds 1, so the number shown equals the tick number up to
    // the earned 25.
    for (int tick = 1; tick <= 24; ++tick) {
        Tick(0.1f);
        ASSERT_EQ(Text(Hud::kCashValue), std::to_string(tick)) << tick;
    }
    Tick(0.1f);
    EXPECT_EQ(Text(Hud::kCashValue), "25");
    // Steps of 0.1 s are not exact in floats, so 25 of them need not add up to 25. One more tick
    // lets the count settle on the earned cash, and the exact comparison holds.
    Tick(0.1f);
    EXPECT_EQ(board.GetDisplayedCash(), 25.0f);

    Record().LevelCash = 10;
    Tick(0.1f);
    EXPECT_EQ(Text(Hud::kCashValue), "10");

    // A long tick stops at the earned cash.
    Record().LevelCash = 12;
    // Five seconds would add 50, but only 2 are missing.
    Tick(5.0f);
    EXPECT_EQ(Text(Hud::kCashValue), "12");
    EXPECT_EQ(board.GetDisplayedCash(), 12.0f);
}

TEST_F(HudTest, TheServedCountStartsWhenTheBoardIsBuiltAndCountsOnlyTheServedMetric)
{
    constexpr int kServed = 1;
    constexpr int kRabbitsServed = 20;
    // Set before the board is built, the 7 becomes its starting point: 7 - 7 shows 0, and after
    // two more 9 - 7 shows 2.
    Game().SetMetric(kServed, 7);
    OpenLevel();
    Tick();
    EXPECT_EQ(Text(Hud::kServedValue), "0");
    Game().IncrementMetric(kServed);
    Game().IncrementMetric(kServed);
    Tick();
    EXPECT_EQ(Text(Hud::kServedValue), "2");
    Game().IncrementMetric(kRabbitsServed);
    Tick();
    EXPECT_EQ(Text(Hud::kServedValue), "2");
    EXPECT_EQ(mode->GetHud().GetServedShown(), 2);
}

TEST_F(HudTest, CountersAtTheEndsOfTheIntRangeShowWithoutOverflow)
{
    constexpr int kServed = 1;
    // The difference INT_MAX - (-5) does not fit an int, so the count must stop at 2147483647. The
    // level readout shows the play level plus one and has to stop there as well.
    Game().SetMetric(kServed, -5);
    SetPlayLevel(INT_MAX);
    OpenLevel();
    Game().SetMetric(kServed, INT_MAX);
    Tick();
    EXPECT_EQ(Text(Hud::kServedValue), "2147483647");
    EXPECT_EQ(Text(Hud::kLevelValue), "2147483647");
}

TEST_F(HudTest, WithoutARunningLevelAnUpdateChangesNothing)
{
    Record().LevelCash = 40;
    // This board stands alone with no mode open, so the update leaves the cash at 0 despite the 40
    // in the record, and the clock empty instead of CLOSED.
    Hud board;
    board.Update(1.0f);
    EXPECT_EQ(board.GetReadout(Hud::kCashValue)->GetText(), "0");
    EXPECT_EQ(board.GetReadout(Hud::kClock)->GetText(), "");
    EXPECT_EQ(board.GetGoalStage(), Hud::kGoalNotShown);
}

TEST_F(HudTest, TheReadoutsStartWithTheirLabelsPlacesAndColoursAndTheLevelNumber)
{
    struct Expected {
        Hud::Readout readout;
        const char* text;
        int x;
        int y;
        int horizontalAlignment;
        unsigned int red, green, blue;
    };
    const Expected expected[] = {
        {Hud::kCashTitle, "CASH", 50, 29, 0, 80, 200, 80},
        {Hud::kCashValue, "0", 50, 59, 0, 95, 255, 92},
        {Hud::kGoalTitle, "GOAL", 50, -31, 0, 0, 135, 156},
        {Hud::kGoalValue, "0", 50, -2, 0, 0, 203, 234},
        {Hud::kLevelTitle, "LEVEL", -95, -80, 0, 92, 71, 255},
        {Hud::kLevelValue, "4", -95, -50, 0, 125, 100, 255},
        {Hud::kServedTitle, "SERVED", -95, -20, 0, 202, 10, 0},
        {Hud::kServedValue, "0", -92, 8, 0, 255, 12, 0},
        {Hud::kClock, "", 10, -50, 1, 255, 234, 0},
    };
    // The readout shows the play level plus one, so 3 reads as 4.
    SetPlayLevel(3);
    // No tick follows, so the table holds what the board is built with, including an empty clock.
    Hud& board = OpenLevel();
    EXPECT_STREQ(board.GetClassName(), "Hud");
    EXPECT_TRUE(board.IsKindOf(&MouseObject::ClassId));
    EXPECT_EQ(board.GetSpritePosition(), TVec2(666.0f, 123.0f));
    for (const Expected& e : expected) {
        const TextPackage& readout = *board.GetReadout(e.readout);
        EXPECT_EQ(readout.GetText(), e.text) << e.readout;
        EXPECT_EQ(readout.GetAnchor().x, e.x) << e.readout;
        EXPECT_EQ(readout.GetAnchor().y, e.y) << e.readout;
        EXPECT_EQ(readout.GetVerticalAlignment(), 1) << e.readout;
        EXPECT_EQ(readout.GetHorizontalAlignment(), e.horizontalAlignment) << e.readout;
        EXPECT_EQ(readout.GetColor(), Bytes(e.red, e.green, e.blue)) << e.readout;
        EXPECT_EQ(readout.GetFont(), "fonts/led_font.mvec") << e.readout;
        EXPECT_EQ(readout.GetSize(), 24) << e.readout;
        EXPECT_EQ(readout.GetOutlineWidth(), 0u) << e.readout;
    }
}

TEST_F(HudTest, TheBoardIsDrawnFirstThenTheNineReadoutsInOrderOnTheBoard)
{
    TAssetManager assets;
    const std::shared_ptr<TTexture> picture = TTexture::CreateBlank(64, 32, true, 0);
    ASSERT_NE(picture, nullptr);
    // The picture must be registered before OpenLevel, because the board takes it up when it is
    // built.
    assets.RegisterAsset("hud/board", picture, false);
    Hud& board = OpenLevel();
    ASSERT_EQ(board.GetSprite()->GetTexture(), picture);
    // The clock is empty until a tick fills it, and without text its colour would be missing from
    // the list below.
    SetDayLength(65);
    Tick();

    DrawnIn2d([&] { board.Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0)); });
    const std::vector<TRecordingDevice::TDraw> draws = device.GetDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_NE(draws.front().textureNumber, 0);

    // The colours of the text drawn after the board, each readout's once; the edges of the
    // letters fade, so only red, green and blue count.
    constexpr std::uint32_t kRgb = 0xFFFFFF;
    std::vector<std::uint32_t> colours;
    for (std::size_t at = 1; at < draws.size(); ++at) {
        const TRecordingDevice::TDraw& draw = draws[at];
        // The vertices are read below as TScreenVertex, which holds only if the draw's stride is
        // that size.
        ASSERT_EQ(draw.stride, sizeof(TScreenVertex));
        for (std::size_t offset = 0; offset + sizeof(TScreenVertex) <= draw.vertices.size();
             offset += sizeof(TScreenVertex)) {
            TScreenVertex vertex;
            // Copied out because the recorded bytes need not be aligned for a TScreenVertex.
            std::memcpy(&vertex, draw.vertices.data() + offset, sizeof(vertex));
            // The board stands at x 666 and the leftmost anchor is at -95, about 571 on the
            // screen. Text drawn without the board's position would fall far below 500.
            EXPECT_GT(vertex.x, 500.0f) << "a readout off the board";
            const std::uint32_t rgb = vertex.color.GetValue() & kRgb;
            // Only a change of colour adds an entry, so a readout drawn in two separate turns
            // would show up twice. This relies on neighbouring readouts having different colours;
            // two alike would merge into one entry.
            if (colours.empty() || colours.back() != rgb) {
                colours.push_back(rgb);
            }
        }
    }
    std::vector<std::uint32_t> expected;
    for (int readout = 0; readout < Hud::kReadoutCount; ++readout) {
        expected.push_back(TColor32(board.GetReadout(Hud::Readout(readout))->GetColor()).GetValue() & kRgb);
    }
    EXPECT_EQ(colours, expected);

    board.SetActive(false);
    DrawnIn2d([&] { board.Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0)); });
    EXPECT_TRUE(device.GetDraws().empty());
}

TEST_F(HudTest, TheHitTestIsThePicturesOwnWithItsPendingScaleAndTheGivenThreshold)
{
    TAssetManager assets;
    // Fully transparent: an alpha test would miss everywhere.
    const auto picture = std::make_shared<PixelTexture>(64, 32, "hud/board");
    assets.RegisterAsset("hud/board", picture, false);
    Hud& board = OpenLevel();
    const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    // The board's own threshold would ask for the picture's alpha; the board answers by its
    // outline.
    board.SetHitThreshold(200);
    // The picture is 64 wide and centred on 666, so it covers about 634 to 698 and misses 610. At
    // scale 2 it covers about 602 to 730, which takes in 610 but not 500.
    EXPECT_TRUE(board.HitTest(TPoint(666, 123), screen, -1, -1));
    EXPECT_FALSE(board.HitTest(TPoint(610, 123), screen, -1, -1));
    board.SetUniformScale(2.0f);
    EXPECT_TRUE(board.HitTest(TPoint(610, 123), screen, -1, -1));
    EXPECT_FALSE(board.HitTest(TPoint(500, 123), screen, -1, -1));
}

TEST(HudStrings, TheShippedStringTableHasEveryLabelOfTheBoard)
{
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/strings.xml");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTableData(xml.data(), xml.size()));
    // These are keys of the table, odd spellings included; correcting one here alone would make
    // its lookup miss.
    for (const char* label : {"cur_cash_title", "goal_title", "level_title", "cats_served", "hurry_up",
             "closed", "normal_goal_achived", "bonus_title", "bonus_goal_achived"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << label;
        EXPECT_NE(text, "#####") << label;
    }
}

} // namespace
