/*
 * Checks the page that ends a day: its fade, the count-up of the earned cash with stamps and
 * sounds, its buttons and the screens they queue. Most tests write a level record first, build and
 * begin a panel from it, run the fade out and then step the count-up with chosen times. Sounds are
 * read from the log, and reading them also empties it, so a bare read before a step discards what
 * came earlier. The flow tests drive the buttons directly from the player's record. The last
 * fixture runs the panel inside a whole game mode, where the mode's own tick drives it.
 */
#include "ShopFixture.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/mode/ResultsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The panel on a game object whose record the test writes, ticked with chosen time steps.
// The test serves no sound files, so every sound the panel plays leaves one "not found" line
// naming it, in order.
class ResultsPanelTest : public ShopTest::ShopFixture {
protected:
    ResultsPanelTest()
    {
        // Each text is short and tells which string was picked. The four variants of a verdict
        // share one word, so the tests do not depend on which variant is shown. "total" and "now"
        // tell the total line at build time from the one after the count-up.
        AddStrings({{"news_level", "Day [1]"}, {"level_title_5", "Fifth"}, {"report_norm_goal", "goal [1]"},
            {"report_exp_goal", "expert [1]"}, {"goal_complete", "MET"}, {"goal_missed", "MISSED"}, {"store_comp_earned", "earned [1]"},
            {"total_cash", "total [1]"}, {"total_cash1", "now [1]"}, {"store_comp_fail_1", "fail"},
            {"store_comp_fail_2", "fail"}, {"store_comp_fail_3", "fail"}, {"store_comp_fail_4", "fail"},
            {"store_comp_pass_1", "pass"}, {"store_comp_pass_2", "pass"}, {"store_comp_pass_3", "pass"},
            {"store_comp_pass_4", "pass"}, {"store_comp_exp_1", "exp"}, {"store_comp_exp_2", "exp"},
            {"store_comp_exp_3", "exp"}, {"store_comp_exp_4", "exp"}});
        Game();
        // Drops what the set-up logged, so that the first read of the sounds starts clean.
        log.Take();
    }

    // A panel on the play level, whose best day earned cash against these goals.
    std::unique_ptr<ResultsPanel> PanelFor(int level, int cash, int goal, int expertGoal)
    {
        // The flag follows from the cash alone, so an expert goal of 0 would count as reached.
        // Cases that need another answer use the overload with the flag.
        return PanelFor(level, cash, goal, expertGoal, cash >= expertGoal);
    }
    // The same with the record's expert flag as given.
    std::unique_ptr<ResultsPanel> PanelFor(int level, int cash, int goal, int expertGoal, bool expertRecorded)
    {
        // The play level and its record must be in place before the panel is made and begun,
        // because its lines and buttons are set from them.
        SetPlayLevel(level);
        LevelData record;
        record.completed = cash >= goal;
        record.expertCompleted = expertRecorded;
        record.bestCash = cash;
        record.goal = goal;
        record.expertGoal = expertGoal;
        Game().SetLevelData(level, record);
        auto panel = std::make_unique<ResultsPanel>();
        panel->Begin();
        return panel;
    }

    // IsFadingIn returns a number, not a bool: the tests see 1 while the fade runs and 0 after it.
    // Time left over from the last step does not reach the count-up, which still stands at 0 when
    // this returns.
    static void Fade(ResultsPanel& panel)
    {
        while (panel.IsFadingIn() > 0.0f) {
            panel.Update(0.25f);
        }
    }

    static std::string Text(ResultsPanel& panel, ResultsPanel::Line line)
    {
        return panel.GetLine(line)->GetText().c_str();
    }
    static bool Shown(ResultsPanel& panel, ResultsPanel::Line line)
    {
        return panel.GetLine(line)->IsVisible();
    }
};

// Every day ends on a full page, one that earned nothing included: a stamp on the goal's
// plate, met or missed, the verdict and the savings after the day.
TEST_F(ResultsPanelTest, TheCountUpStampsEachGoalItPassesWithItsJingle)
{
    using SoundList = std::vector<std::string>;
    // normalStamp is the text expected on the goal's stamp, while expertStamp only says whether
    // the second stamp shows. firstStepJingles holds the sounds of the first 0.1 s after the fade,
    // without the clicks.
    struct Case {
        const char* what;
        int cash, goal, expertGoal;
        bool expertRecorded;
        const char* normalStamp;
        bool expertStamp;
        const char* verdict;
        SoundList firstStepJingles;
    };
    // One step of 0.1 s counts 3.3 % of the cash. With 1000 earned that is 33, past goals of 10
    // and 20 at once, so both jingles come in the first step. With 150 earned it is about 5, far
    // from a goal of 100, so that jingle comes later and the list is empty.
    const Case cases[] = {
        {"nothing earned: the page ends at once", 0, 100, 200, false, "MISSED", false, "fail", {}},
        {"nothing earned against a goal of 0", 0, 0, 200, false, "MET", false, "pass", {"win_level.ogg"}},
        {"a goal of 0 is met on the first step", 500, 0, 900, false, "MET", false, "pass", {"win_level.ogg"}},
        {"a goal below 0 likewise", 500, -5, 900, false, "MET", false, "pass", {"win_level.ogg"}},
        {"one step past both goals ends on the expert text", 1000, 10, 20, true, "MET", true, "exp",
            {"win_level.ogg", "expert_level.ogg"}},
        {"short of the goal", 50, 100, 200, false, "MISSED", false, "fail", {}},
        {"passed, short of the expert goal", 150, 100, 200, false, "MET", false, "pass", {}},
        {"a level without an expert goal never shows the expert page", 500, 100, 0, false, "MET", false, "pass",
            {}},
        {"past the expert amount without the expert record", 1000, 10, 20, false, "MET", false, "pass",
            {"win_level.ogg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The day's cash differs from case to case but the total must end at "now 40" in each: the
        // page shows the record's money as it stands and does not add the day's cash to it.
        Record().Money_Available = 40;
        std::unique_ptr<ResultsPanel> panel = PanelFor(4, c.cash, c.goal, c.expertGoal, c.expertRecorded);
        Fade(*panel);
        // Discards the sounds tried so far, so that the next read holds those of the single step
        // below.
        SoundsTried("audio/sfx/");
        panel->Update(0.1f);
        SoundList jingles;
        for (const std::string& sound : SoundsTried("audio/sfx/")) {
            // The count-up also clicks on its first step; the click has its own test and is left
            // out here.
            if (sound != "click1.ogg") {
                jingles.push_back(sound);
            }
        }
        EXPECT_EQ(jingles, c.firstStepJingles);
        // Ten more seconds, well over the three or so that the count-up takes, so the page is
        // complete when it is checked.
        for (int step = 0; step < 100; ++step) {
            panel->Update(0.1f);
        }
        EXPECT_TRUE(Shown(*panel, ResultsPanel::kNormalStamp));
        EXPECT_EQ(Text(*panel, ResultsPanel::kNormalStamp), c.normalStamp);
        EXPECT_EQ(Shown(*panel, ResultsPanel::kExpertStamp), c.expertStamp);
        EXPECT_TRUE(Shown(*panel, ResultsPanel::kVerdictLine));
        EXPECT_EQ(Text(*panel, ResultsPanel::kVerdictLine), c.verdict);
        EXPECT_EQ(Text(*panel, ResultsPanel::kEarnedLine), "earned " + std::to_string(c.cash));
        EXPECT_EQ(Text(*panel, ResultsPanel::kTotalLine), "now 40");
        EXPECT_EQ(panel->GetLine(ResultsPanel::kTotalLine)->GetSize(), 24);
        // The gold colouring and the bursts come with the expert goal only.
        const TColor gold(251.0f / 255.0f, 223.0f / 255.0f, 183.0f / 255.0f, 1.0f);
        const TColor verdictColour = panel->GetLine(ResultsPanel::kVerdictLine)->GetColor();
        // Works in both directions: an expert day must match the gold in red and green, and any
        // other day must miss it in at least one of them.
        EXPECT_EQ(std::abs(verdictColour.r - gold.r) < 0.01f && std::abs(verdictColour.g - gold.g) < 0.01f,
            c.expertStamp);
        EXPECT_EQ(panel->GetEmitter(4)->spawnRate > 0.0f, c.expertStamp);
    }
}

TEST_F(ResultsPanelTest, TheCountUpTakesAboutThreeSecondsAndClicksEveryFifthStep)
{
    // The goals of 1000 and 2000 lie out of reach of the 300 earned, so no jingle mixes with the
    // clicks counted below.
    std::unique_ptr<ResultsPanel> panel = PanelFor(4, 300, 1000, 2000);
    Fade(*panel);
    EXPECT_EQ(Text(*panel, ResultsPanel::kEarnedLine), "earned 0");
    SoundsTried("audio/sfx/");
    int steps = 0;
    // The limit of 1000 steps lets a count-up that stalls fail the check on the steps instead of
    // hanging the test.
    while (panel->GetDisplayedAmount() < panel->GetTargetAmount() && steps < 1000) {
        panel->Update(0.1f);
        ++steps;
        if (steps == 10) {
            // 0.33 of the target per second, shown as a whole number.
            EXPECT_NEAR(panel->GetDisplayedAmount(), 99.0f, 0.01f);
            // The expected text is made from the displayed amount, not from a fixed 99: ten added
            // float steps may end just below 99, and the whole number shown would then be 98.
            EXPECT_EQ(Text(*panel, ResultsPanel::kEarnedLine),
                "earned " + std::to_string(int(panel->GetDisplayedAmount())));
        }
    }
    // Each step adds 300 * 0.33 * 0.1 = 9.9. Thirty steps give 297; the 31st would pass 300 and is
    // cut to the target, which is why the amount can be compared exactly.
    EXPECT_EQ(steps, 31);
    EXPECT_EQ(panel->GetDisplayedAmount(), 300.0f);
    // Steps 1, 6, 11, 16, 21, 26 and 31 click.
    EXPECT_EQ(SoundsTried("audio/sfx/"), std::vector<std::string>(7, "click1.ogg"));
    panel->Update(0.1f);
    EXPECT_TRUE(SoundsTried("audio/sfx/").empty());
}

TEST_F(ResultsPanelTest, APressDuringTheFadeFinishesTheCountUpButNotTheFade)
{
    std::unique_ptr<ResultsPanel> panel = PanelFor(4, 250, 100, 200);
    panel->Update(0.5f);
    EXPECT_EQ(panel->IsFadingIn(), 1.0f);
    panel->OnMouseDown(TPoint(10, 10));
    // The 250 earned passes both goals, so the press plays both jingles at once, the normal one
    // first.
    EXPECT_EQ(SoundsTried("audio/sfx/"), (std::vector<std::string>{"win_level.ogg", "expert_level.ogg"}));
    EXPECT_EQ(panel->GetDisplayedAmount(), 250.0f);
    EXPECT_EQ(Text(*panel, ResultsPanel::kEarnedLine), "earned 250");
    EXPECT_EQ(Text(*panel, ResultsPanel::kVerdictLine), "exp");
    // The press leaves the fade's clock where it was, at the 0.5 s already passed.
    EXPECT_EQ(panel->GetFadeTime(), 0.5f);
    EXPECT_EQ(panel->IsFadingIn(), 1.0f);

    // The fade still takes its time; no sound plays twice, and later presses change nothing.
    panel->Update(1.0f);
    EXPECT_EQ(panel->IsFadingIn(), 1.0f);
    Fade(*panel);
    panel->OnMouseDown(TPoint(10, 10));
    panel->Update(0.1f);
    // The sounds were last read right after the first press, so this covers the rest of the fade,
    // the second press and a further step.
    EXPECT_TRUE(SoundsTried("audio/sfx/").empty());
    EXPECT_EQ(panel->GetDisplayedAmount(), 250.0f);
}

TEST_F(ResultsPanelTest, TheButtonsFollowTheRecordAndTheLevel)
{
    // Continue needs the goal met, and Restart goes away once the expert goal is reached. The shop
    // needs the goal met as well, and the cases mark the ends of its range: absent at levels 0 and
    // 1, present at 2 and 46, absent again at 47. Quit is there in each case.
    struct Case {
        int level;
        int cash; // goal 100, expert goal 200
        bool continueShown, restartShown, shopShown;
    };
    const Case cases[] = {
        {0, 150, true, true, false},
        {1, 250, true, false, false},
        {2, 150, true, true, true},
        {2, 50, false, true, false},
        {2, 250, true, false, true},
        {46, 150, true, true, true},
        {47, 150, true, true, false},
        {47, 50, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", cash " + std::to_string(c.cash));
        std::unique_ptr<ResultsPanel> panel = PanelFor(c.level, c.cash, 100, 200);
        // A button counts as shown only if it is both active and open to the mouse; one that is
        // drawn but cannot be pressed would fail.
        auto shown = [&panel](ResultsPanel::Button which) {
            const std::shared_ptr<SpriteButton>& button = panel->GetButton(which);
            return button->IsActive() && button->IsMouseEnabled();
        };
        EXPECT_EQ(shown(ResultsPanel::kContinue), c.continueShown);
        EXPECT_EQ(shown(ResultsPanel::kRestart), c.restartShown);
        EXPECT_EQ(shown(ResultsPanel::kShop), c.shopShown);
        EXPECT_TRUE(shown(ResultsPanel::kQuit));
    }
}

TEST_F(ResultsPanelTest, TheLinesShowTheLevelItsGoalsAndTheTotalAtBuildTime)
{
    // Set before the panel is built, because the total line takes the money at that time.
    Record().Money_Available = 1234;
    std::unique_ptr<ResultsPanel> panel = PanelFor(4, 150, 100, 200);
    // Levels count from 0 in the record but from 1 on the page, so play level 4 reads as day 5 and
    // takes the title level_title_5.
    EXPECT_EQ(Text(*panel, ResultsPanel::kLevelLine), "Day 5");
    EXPECT_EQ(Text(*panel, ResultsPanel::kTitleLine), "Fifth");
    EXPECT_EQ(Text(*panel, ResultsPanel::kNormalGoalLine), "goal 100");
    EXPECT_EQ(Text(*panel, ResultsPanel::kExpertGoalLine), "expert 200");
    EXPECT_EQ(Text(*panel, ResultsPanel::kTotalLine), "total 1234");
    // The verdict already holds the failing text although 150 beats the goal of 100. It stays
    // hidden until the count-up passes the goal and replaces it.
    EXPECT_EQ(Text(*panel, ResultsPanel::kVerdictLine), "fail");
    EXPECT_FALSE(Shown(*panel, ResultsPanel::kVerdictLine));
    EXPECT_FALSE(Shown(*panel, ResultsPanel::kNormalStamp));
    EXPECT_FALSE(Shown(*panel, ResultsPanel::kExpertStamp));
}

TEST_F(ResultsPanelTest, TheFadeDrawsOnlyTheBackdropUnderBlackThenThePage)
{
    std::unique_ptr<ResultsPanel> panel = PanelFor(4, 150, 100, 200);
    panel->Update(1.0f);
    const std::vector<TSpriteVertex> fading = DrawnIn2d([&panel] { panel->Draw(IdentitySpec()); });
    ASSERT_FALSE(fading.empty());
    // The last quad drawn is the black fade over the whole screen, half-way.
    const TSpriteVertex& corner = fading.back();
    // The mask removes the alpha and leaves the three colour parts, which must all be 0 for black.
    EXPECT_EQ(corner.color.GetValue() & 0x00FFFFFFu, 0u);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(int(corner.color.GetAlpha()), 127, 1);

    auto photo = std::make_shared<PixelTexture>(800, 600, "shot");
    panel->SetBackdrop(photo);
    Fade(*panel);
    DrawnIn2d([&panel] { panel->Draw(IdentitySpec()); });
    // The page was drawn once since the backdrop was set, so the photo must have recorded exactly
    // one draw.
    ASSERT_EQ(photo->draws.size(), 1u);
    // On an 800 by 600 picture these factors give 200 by 204 pixels.
    EXPECT_FLOAT_EQ(photo->draws[0].transform.m[0].x, 0.25f);
    EXPECT_FLOAT_EQ(photo->draws[0].transform.m[1].y, 0.34f);
}

// The page lies on the report's own paper, whose dark fields the stamp and the verdict are
// written on; each line shows once the count-up reaches it, the paper from the end of the fade.
TEST_F(ResultsPanelTest, ThePageLiesOnTheReportPaperAndItsStampAndVerdictShowWhenCounted)
{
    // The flags say whether the goal's stamp and the verdict are visible after countSeconds of
    // counting, which starts only when the fade is over.
    struct Case {
        const char* what;
        int cash, goal;
        float countSeconds; // below 0: still fading
        bool stamp, verdict;
    };
    // With 150 earned the count gains 49.5 a second: 49.5 after 1 s is short of the goal of 100,
    // and about 124 after 2.5 s is past it, so stamp and verdict show before the count ends. A
    // failed day has no goal to pass and shows them only at the end: 50 earned stands near 25
    // after 1.5 s. The expert goal of 1000 is never reached.
    const Case cases[] = {
        {"the fade draws no page", 150, 100, -1.0f, false, false},
        {"a pass counting, short of the goal", 150, 100, 1.0f, false, false},
        {"a pass counting, past the goal", 150, 100, 2.5f, true, true},
        {"a pass counted", 150, 100, 4.0f, true, true},
        {"a failed day counting", 50, 100, 1.5f, false, false},
        {"a failed day counted", 50, 100, 4.0f, true, true},
        {"nothing earned: the page ends at once", 0, 100, 0.1f, true, true},
    };
    auto paper = std::make_shared<PixelTexture>(8, 8, "backgrounds/report_paper.png");
    // Stored under the paper's own asset name before any panel is built, so that the panels draw
    // this texture and its draws can be counted.
    Game().GetGameAssets().AddAsset("backgrounds/report_paper.png", paper, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ResultsPanel> panel = PanelFor(4, c.cash, c.goal, 1000);
        if (c.countSeconds < 0.0f) {
            panel->Update(1.0f);
        } else {
            Fade(*panel);
            // Rounded to whole steps of 0.1 s, so that a float product slightly below a whole
            // number does not lose a step.
            for (int step = 0; step < int(std::lround(c.countSeconds * 10.0f)); ++step) {
                panel->Update(0.1f);
            }
        }
        // The paper is shared by all the cases, and the draws of the case before would otherwise
        // be counted again.
        paper->draws.clear();
        DrawnIn2d([&panel] { panel->Draw(IdentitySpec()); });
        EXPECT_EQ(Shown(*panel, ResultsPanel::kNormalStamp), c.stamp);
        EXPECT_EQ(Shown(*panel, ResultsPanel::kVerdictLine), c.verdict);
        const bool fading = c.countSeconds < 0.0f;
        ASSERT_EQ(paper->draws.size(), fading ? 0u : 1u);
        if (!fading) {
            EXPECT_FLOAT_EQ(paper->draws[0].transform.m[2].x, 400.0f);
            EXPECT_FLOAT_EQ(paper->draws[0].transform.m[2].y, 300.0f);
        }
    }
}

// Flow after the level, by button, play level, replay and Current_Level.
class ResultsFlowTest : public ResultsPanelTest {};

TEST_F(ResultsFlowTest, EachButtonQueuesTheScreensThatFollowTheLevel)
{
    using Scripts = std::vector<std::string>;
    // The first four fields set up the record before the button is followed; levelStartMode, comic
    // and queued are what must stand there afterwards.
    struct Case {
        ResultsPanel::Button button;
        int level;
        bool replay;
        int currentLevel;
        int levelStartMode;
        const char* comic; // "" for none
        Scripts queued;
    };
    const char* news = "scripts/newsblurb.lua";
    const char* story = "scripts/animstory.lua";
    const char* progress = "scripts/progress.lua";
    const char* shop = "scripts/shopping.lua";
    // Continue leads to the news, with a comic's story before it after levels -1, 14 and 30. A
    // replay goes to the progress screen instead and skips the comic, except at level 47, which
    // plays story and credits either way. Shop puts the shopping screen in front of the same
    // sequence. Restart goes straight to the news with start mode 2, without the comic even at
    // level 14.
    const Case cases[] = {
        {ResultsPanel::kContinue, 5, false, 5, 0, "", {news}},
        {ResultsPanel::kContinue, 47, false, 47, 0, "comics/comic_4.cms", {story, "scripts/credits.lua", progress}},
        {ResultsPanel::kContinue, 47, true, 12, 0, "comics/comic_4.cms", {story, "scripts/credits.lua", progress}},
        {ResultsPanel::kContinue, 14, true, 20, 0, "", {progress}},
        {ResultsPanel::kContinue, -1, false, -1, 0, "comics/comic_1.cms", {story, news}},
        {ResultsPanel::kContinue, 14, false, 14, 0, "comics/comic_2.cms", {story, news}},
        {ResultsPanel::kContinue, 30, false, 30, 0, "comics/comic_3.cms", {story, news}},
        {ResultsPanel::kShop, 5, false, 5, 0, "", {shop, news}},
        {ResultsPanel::kShop, 5, true, 9, 0, "", {shop, progress}},
        {ResultsPanel::kShop, 14, false, 14, 0, "comics/comic_2.cms", {shop, story, news}},
        {ResultsPanel::kShop, 30, false, 30, 0, "comics/comic_3.cms", {shop, story, news}},
        {ResultsPanel::kRestart, 14, false, 14, 2, "", {news}},
        {ResultsPanel::kRestart, 8, true, 20, 2, "", {news}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(int(c.button)) + ", level " + std::to_string(c.level)
            + (c.replay ? ", replay" : ""));
        // The game object lasts through all the cases, so the queue and the story request are
        // emptied each time; a comic left from the case before would otherwise spoil those that
        // expect none.
        Game().ClearQueue();
        Game().SetStoryRequest("", 0);
        // No case expects 1, so each expected start mode must have been written by the button.
        Record().LevelStartMode = 1;
        Record().Current_Level = c.currentLevel;
        Record().IsReplay = c.replay;
        Record().PlayLevel = c.level;
        // Begin is not called: following a button works from the record and the game object alone.
        ResultsPanel panel;
        panel.FollowButton(c.button);
        Scripts queued;
        for (const TString& script : Game().GetQueue()) {
            queued.push_back(script.c_str());
        }
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(Record().LevelStartMode, c.levelStartMode);
        EXPECT_EQ(std::string(Game().GetStoryRequest().script.c_str()), c.comic);
        // The request's value is checked only where a comic was asked for.
        if (*c.comic != '\0') {
            EXPECT_EQ(Game().GetStoryRequest().value, 1);
        }
    }
}

TEST_F(ResultsFlowTest, AReleaseOverNoButtonLeadsNowhere)
{
    std::unique_ptr<ResultsPanel> panel = PanelFor(5, 150, 100, 200);
    // A start mode that differs from the 0 and 2 the buttons write, so any button followed by
    // mistake would show.
    Record().LevelStartMode = 1;
    Fade(*panel);
    for (const TPoint& point : {TPoint(20, 20), TPoint(790, 590)}) {
        // Move, press and release in the order a real click arrives. The release is still reported
        // as handled, though it leads nowhere.
        panel->OnMouseMove(point);
        panel->OnMouseDown(point);
        EXPECT_TRUE(panel->OnClick(point));
    }
    // A release without a press first is just as harmless.
    EXPECT_TRUE(panel->OnClick(TPoint(400, 300)));
    EXPECT_TRUE(Game().GetQueue().empty());
    EXPECT_EQ(Record().LevelStartMode, 1);
}

// The panel inside a game mode whose day ends on its first tick.
class GameModeResultsTest : public ResultsPanelTest {
protected:
    GameModeResultsTest() { application = CreateGameApplication(manager->GetScript()->GetLuaState()); }
    ~GameModeResultsTest() override
    {
        // The mode must go before the application. Left to the member's own destruction it would
        // outlive this body, and so be torn down after the application is gone.
        mode.reset();
        DestroyGameApplication();
    }

    void Tick()
    {
        // The mode takes its time step from the fixture's clock, so the clock has to move before
        // Animate is called.
        data->now += 20;
        mode->Animate();
    }

    GameApplication* application = nullptr;
    std::unique_ptr<GameMode1> mode;
};

TEST_F(GameModeResultsTest, TheDayEndShowsTheRecordedDayOverAPhotoRetakenOnADeviceReset)
{
    SetPlayLevel(3);
    Record().LevelStartMode = 5; // no level file to load: the day is played on an empty level
    mode = std::make_unique<GameMode1>();
    WordList level = ShopTest::Words("end");
    mode->LoadLevel(level);
    // 150 meets the win test of 100 but not the bonus test of 200, so the first tick ends the day
    // as a plain pass.
    Record().LevelCash = 150;
    mode->GetTests().AddWinTest("cashearned >= 100");
    mode->GetTests().AddBonusTest("cashearned >= 200");
    // A device reset while the day still runs must not take a photo; one is made only when the
    // results show.
    mode->OnDeviceReset();
    EXPECT_EQ(mode->GetResults().GetPhoto()->GetTexture(), nullptr);
    Tick();
    ASSERT_TRUE(mode->IsResultsShown());
    ResultsPanel& panel = mode->GetResults();
    EXPECT_EQ(panel.GetTargetAmount(), 150.0f);
    // The goal on the page comes from the number in the win test, as no level file was loaded.
    EXPECT_EQ(Text(panel, ResultsPanel::kNormalGoalLine), "goal 100");
    const std::shared_ptr<TTexture> photo = panel.GetPhoto()->GetTexture();
    ASSERT_NE(photo, nullptr);
    mode->OnDeviceReset();
    EXPECT_TRUE(mode->IsResultsShown());
    EXPECT_NE(panel.GetPhoto()->GetTexture(), nullptr);
    // The old texture is still held here, so a new one cannot share its address and the comparison
    // proves that the photo was taken again.
    EXPECT_NE(panel.GetPhoto()->GetTexture(), photo);

    // The tick runs the panel: the fade passes, then the count-up.
    for (int tick = 0; tick < 300; ++tick) {
        // 300 ticks of 20 ms make 6 s, enough for the fade of about 2 s and the count-up of about
        // 3 s.
        Tick();
    }
    EXPECT_EQ(panel.IsFadingIn(), 0.0f);
    EXPECT_EQ(panel.GetDisplayedAmount(), 150.0f);

    // Quit reaches the running game mode, which starts the next level mode afresh.
    panel.FollowButton(ResultsPanel::kQuit);
    // The start mode was 5 from the set-up, so the 0 must come from quitting. Quit queues no
    // screen of its own, unlike the other three buttons.
    EXPECT_EQ(Record().LevelStartMode, 0);
    EXPECT_TRUE(Game().GetQueue().empty());
}

} // namespace
