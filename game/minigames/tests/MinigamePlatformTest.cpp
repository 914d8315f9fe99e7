/*
 * Checks how the platform picks a minigame for the play level and what a win, a skip, a loss and a
 * quit do to the money, the level records, the two counters and the queue of next screens. The
 * tests write the play level into the shared game record, drive a platform built directly or
 * opened by its script, and read back the record, the queue and Lua globals. A dialog's closing
 * takes effect in Settle, so checks for a vanished window come after it.
 */
#include "game/minigames/kit/MinigamePlatform.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int kPassed = MinigamePlatform::kLevelsPassedMetric;
constexpr int kExpert = MinigamePlatform::kExpertLevelsMetric;

// Builds the record a test expects, so that one comparison covers these fields together. The four
// numbers are best cash, goal, expert goal and runaways; all are plain ints, so a swapped pair
// still compiles.
LevelData LevelRecord(bool passed, bool expert, int cash, int goal, int expertGoal, int runaways)
{
    LevelData record;
    record.completed = passed;
    record.expertCompleted = expert;
    record.bestCash = cash;
    record.goal = goal;
    record.expertGoal = expertGoal;
    record.runaways = runaways;
    return record;
}

class MinigamePlatformTest : public MinigameTest::MinigameFixture {
protected:
    // The play level: the current one, or a replay of the level.
    void PlayLevel(int level, bool replay = false)
    {
        // A replay names its level in PlayLevel and leaves Current_Level at 30, which differs from
        // the levels replayed here (7 and 47), so a mix-up of the two fields shows in the results.
        // Outside a replay PlayLevel is -1.
        Record().Current_Level = replay ? 30 : level;
        Record().IsReplay = replay;
        Record().PlayLevel = replay ? level : -1;
    }

    // The saved game as the next start reads it.
    void Reload()
    {
        // Resetting first throws away what is merely in memory, so what a test finds after the
        // load must have been saved.
        Game().ResetGameState();
        Game().LoadSettings();
    }

    // The platform opened by its script in the dialog "minigame_platform".
    MinigamePlatform* Open()
    {
        OpenScript("scripts/minigame_platform.lua");
        MinigamePlatform* platform = TopWindow<MinigamePlatform>("minigame_platform", "minigameplatform");
        EXPECT_NE(platform, nullptr);
        EXPECT_EQ(MinigamePlatform::GetCurrent(), platform);
        return platform;
    }
};

TEST_F(MinigamePlatformTest, EachLevelOpensItsMinigameAndAWinQueuesTheNextScreen)
{
    // An empty launched text means that the tick opens no minigame. Level 47 queues the credits
    // and then the progress screen, replayed or not, while a replay of 7 queues progress alone.
    // Level 60 gets the same minigame as 47 but the news blurb after it, and -9 behaves like -1.
    const struct {
        int level;
        bool replay;
        const char* launched;
        std::vector<std::string> queued;
    } cases[] = {
        {-1, false, "", {"scripts/newsblurb.lua"}},
        {2, false, "", {"scripts/newsblurb.lua"}},
        {3, false, "scripts/cat_slots.lua", {"scripts/newsblurb.lua"}},
        {7, false, "scripts/hpc.lua", {"scripts/newsblurb.lua"}},
        {11, false, "scripts/linegame.lua", {"scripts/newsblurb.lua"}},
        {15, false, "scripts/cat_count.lua", {"scripts/newsblurb.lua"}},
        {19, false, "scripts/whack_a_mouse.lua", {"scripts/newsblurb.lua"}},
        {23, false, "scripts/cat_memory.lua", {"scripts/newsblurb.lua"}},
        {27, false, "scripts/cat_cat_rev.lua", {"scripts/newsblurb.lua"}},
        {31, false, "scripts/cat_n_sneak.lua", {"scripts/newsblurb.lua"}},
        {35, false, "scripts/linegame.lua", {"scripts/newsblurb.lua"}},
        {39, false, "scripts/cat_slots.lua", {"scripts/newsblurb.lua"}},
        {43, false, "scripts/cat_cat_rev.lua", {"scripts/newsblurb.lua"}},
        {45, false, "scripts/cat_cat_rev.lua", {"scripts/newsblurb.lua"}},
        {46, false, "scripts/cat_n_sneak.lua", {"scripts/newsblurb.lua"}},
        {47, false, "scripts/cat_n_sneak.lua", {"scripts/credits.lua", "scripts/progress.lua"}},
        {7, true, "scripts/hpc.lua", {"scripts/progress.lua"}},
        {47, true, "scripts/cat_n_sneak.lua", {"scripts/credits.lua", "scripts/progress.lua"}},
        // A damaged saved game.
        {60, false, "scripts/cat_n_sneak.lua", {"scripts/newsblurb.lua"}},
        {-9, false, "", {"scripts/newsblurb.lua"}},
    };
    RecordDoModal();
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.level) + (c.replay ? " replayed" : "");
        PlayLevel(c.level, c.replay);
        Game().ClearQueue();
        Run("opened = ''");
        MinigamePlatform platform;
        Tick(platform);
        EXPECT_EQ(GlobalText("opened"), c.launched[0] != '\0' ? std::string(c.launched) + "\n" : "") << name;
        EXPECT_TRUE(Queue().empty()) << name;

        // Levels without a minigame get the same win, so their queue is checked too. The next tick
        // must not start the minigame again.
        platform.OnMinigameFinished(50);
        Run("opened = ''");
        Tick(platform);
        EXPECT_EQ(GlobalText("opened"), "") << name;
        EXPECT_EQ(Queue(), c.queued) << name;
    }
}

TEST_F(MinigamePlatformTest, AWinRecordsTheLevelAddsTheCashEachTimeAndCountsTheLevelOnce)
{
    PlayLevel(7);
    Record().Money_Available = 1000;
    Record().LevelStartMode = 2;
    Game().SaveSettings();
    MinigamePlatform platform;
    platform.OnMinigameFinished(120);
    EXPECT_EQ(platform.GetWinCount(), 1);
    EXPECT_EQ(platform.GetLastCash(), 120);
    // The test calls no save after the win, so the 1120 (1000 plus 120) and the cleared
    // LevelStartMode show that the win itself saved the game.
    Reload();
    EXPECT_EQ(Record().Money_Available, 1120);
    EXPECT_EQ(Record().LevelStartMode, 0);
    EXPECT_EQ(Game().GetLevelData(7), LevelRecord(true, true, 120, 1, 1, 0));
    EXPECT_EQ(Game().GetIntMetric(kPassed), 1);
    EXPECT_EQ(Game().GetIntMetric(kExpert), 1);

    // Won again on a replay: the cash again, the counters not.
    PlayLevel(7, true);
    platform.OnMinigameFinished(80);
    EXPECT_EQ(platform.GetWinCount(), 2);
    EXPECT_EQ(Record().Money_Available, 1200);
    // The best cash follows the latest win even downwards, from 120 to 80, and the record lands on
    // level 7, not on the current level 30.
    EXPECT_EQ(Game().GetLevelData(7), LevelRecord(true, true, 80, 1, 1, 0));
    EXPECT_EQ(Game().GetIntMetric(kPassed), 1);
    EXPECT_EQ(Game().GetIntMetric(kExpert), 1);

    // Cash that would take the money below 0 leaves it at 0.
    platform.OnMinigameFinished(-5000);
    EXPECT_EQ(Record().Money_Available, 0);

    // A level outside the records: both counters, the money, no record.
    PlayLevel(60);
    // No record marks level 60 as passed, so both counters go from 1 to 2. Reading its record
    // gives a default one.
    platform.OnMinigameFinished(10);
    EXPECT_EQ(Record().Money_Available, 10);
    EXPECT_EQ(Game().GetIntMetric(kPassed), 2);
    EXPECT_EQ(Game().GetIntMetric(kExpert), 2);
    EXPECT_EQ(Game().GetLevelData(60), LevelData{});
}

TEST_F(MinigamePlatformTest, ASkipRecordsThePassWithoutTheExpertGoalSavesQueuesAndCloses)
{
    PlayLevel(11);
    Record().Money_Available = 300;
    // Leftovers that the skip has to replace: the expert flag must turn false and the 4 runaways
    // 0.
    Game().SetLevelData(11, LevelRecord(false, true, 0, 0, 0, 4));
    Game().SaveSettings();
    MinigamePlatform* platform = Open();
    ASSERT_NE(platform, nullptr);
    platform->OnMinigameSkipped();
    EXPECT_EQ(platform->GetWinCount(), 0);
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/newsblurb.lua"});
    Settle();
    EXPECT_EQ(TopNamed("minigame_platform"), nullptr);
    EXPECT_EQ(MinigamePlatform::GetCurrent(), nullptr);
    Reload();
    // The numbers a skip writes fit its flags: cash 1 reaches the goal of 1 and misses the expert
    // goal of 2. The money stays at 300, so that 1 is not paid out.
    EXPECT_EQ(Game().GetLevelData(11), LevelRecord(true, false, 1, 1, 2, 0));
    EXPECT_EQ(Record().Money_Available, 300);
    EXPECT_EQ(Game().GetIntMetric(kPassed), 1);
    EXPECT_EQ(Game().GetIntMetric(kExpert), 0);

    // A skip of a passed level counts nothing; a later win overwrites the record.
    platform = Open();
    ASSERT_NE(platform, nullptr);
    platform->OnMinigameSkipped();
    EXPECT_EQ(Game().GetIntMetric(kPassed), 1);
    Settle();
    MinigamePlatform winner;
    winner.OnMinigameFinished(100);
    EXPECT_EQ(Game().GetLevelData(11), LevelRecord(true, true, 100, 1, 1, 0));
    // The counters follow separate flags of the old record. The skip had set passed but not
    // expert, so the win leaves the first counter at 1 and raises the second from 0 to 1.
    EXPECT_EQ(Game().GetIntMetric(kPassed), 1);
    EXPECT_EQ(Game().GetIntMetric(kExpert), 1);
}

TEST_F(MinigamePlatformTest, ALossOnlyCountsAndTheNextTickOpensTheMinigameAgain)
{
    PlayLevel(3);
    Record().Money_Available = 40;
    RecordDoModal();
    MinigamePlatform platform;
    Tick(platform);
    // Two losses before one tick lead to one new opening, so the list below holds the first launch
    // and a single relaunch.
    platform.AddLoss();
    platform.AddLoss();
    Tick(platform);
    EXPECT_EQ(GlobalText("opened"), "scripts/cat_slots.lua\nscripts/cat_slots.lua\n");
    EXPECT_EQ(platform.GetLossCount(), 2);
    EXPECT_EQ(platform.GetWinCount(), 0);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Record().Money_Available, 40);
    EXPECT_EQ(Game().GetLevelData(3), LevelData{});
    EXPECT_EQ(Game().GetIntMetric(kPassed), 0);
}

TEST_F(MinigamePlatformTest, QuitAsTheFirstWordClosesTheDialogAndRecordsNothing)
{
    PlayLevel(15);
    Record().Money_Available = 70;
    MinigamePlatform* platform = Open();
    ASSERT_NE(platform, nullptr);
    // Near misses: no word, a longer word that starts with quit, another command, and quit as the
    // second word. Settle gives a wrongly started close the time to show.
    for (const char* ignored : {"", "quitting", "skip", "go quit"}) {
        Run(std::string("OnGameMessage('") + ignored + "')");
        Settle();
        EXPECT_NE(TopNamed("minigame_platform"), nullptr) << ignored;
    }
    Run("OnGameMessage('quit the platform')");
    Settle();
    EXPECT_EQ(TopNamed("minigame_platform"), nullptr);
    EXPECT_EQ(MinigamePlatform::GetCurrent(), nullptr);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Record().Money_Available, 70);
    EXPECT_EQ(Game().GetLevelData(15), LevelData{});
    // The destroyed platform's binding is gone with it.
    EXPECT_NE(Lua().DoLuaString("OnGameMessage('quit')", -1, 0), 0);
}

TEST_F(MinigamePlatformTest, ThePlatformShowsTheGameBackgroundPlaysTrackFiveAndHidesItsQuestion)
{
    const std::shared_ptr<PixelTexture> picture = Picture("backgrounds/gamebackground", 80, 60);
    // Other music plays first, so the mode seen later must come from the platform. A fatal failure
    // in the helper ends the test here.
    ASSERT_NO_FATAL_FAILURE(PlayStartMenuMusicFirst());
    MinigamePlatform platform;
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kMinigamePlatform), static_cast<LiveScreen*>(&platform));
    const std::shared_ptr<TSprite>& background = platform.GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetTexture(), picture);
    EXPECT_EQ(background->GetSpec().transform.m[2].x, 400.0f);
    EXPECT_EQ(background->GetSpec().transform.m[2].y, 300.0f);
    MusicManager* music = MusicManager::GetInstance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetMode(), MinigamePlatform::kMusicMode);
    EXPECT_FALSE(platform.IsQuestionShown());
    // Clicks where the answers would be change nothing.
    Click(platform, TPoint(325, 400));
    Click(platform, TPoint(475, 400));
    EXPECT_FALSE(platform.IsQuestionShown());
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Game().GetLevelData(Game().GetPlayLevel()), LevelData{});
}

TEST_F(MinigamePlatformTest, ThePauseKeyPausesAndThePlatformTakesEveryOtherKey)
{
    MinigamePlatform platform;
    RecordDoModal();
    Game().GetFrameClock().started = true;
    // True means that the key is taken, although nothing opens for 'a'.
    EXPECT_TRUE(platform.OnPauseKey('a'));
    EXPECT_EQ(GlobalText("opened"), "");
    EXPECT_TRUE(platform.OnPauseKey(MinigameFrame::kPauseKey));
    EXPECT_EQ(GlobalText("opened"), "scripts/pause.lua\n");
    EXPECT_TRUE(MusicManager::GetInstance()->IsPaused());
    EXPECT_FALSE(Game().GetFrameClock().started);
}

TEST_F(MinigamePlatformTest, AnOldPlatformGoneAfterANewOneLeavesTheNewOneInPlace)
{
    // The pause dialog's restart closes the old platform's dialog and queues a new one; the
    // old window may go only after the new one was built.
    TWindowStyle style;
    // Smart pointers let the test choose the order of destruction. The old platform goes while the
    // new one is registered, so its destructor must leave entries alone that no longer belong to
    // it.
    auto old = std::make_unique<MinigamePlatform>();
    old->Init(style);
    auto current = std::make_unique<MinigamePlatform>();
    current->Init(style);
    old.reset();
    EXPECT_EQ(MinigamePlatform::GetCurrent(), current.get());
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kMinigamePlatform), static_cast<LiveScreen*>(current.get()));
    // Empties the log, so the search below sees what this message writes. The word is no command;
    // it shows that the Lua binding still reaches a living window.
    log.Take();
    Run("OnGameMessage('hello')");
    EXPECT_FALSE(LogHas("no longer exists"));
    // A minigame built now still finds the platform and offers its skip button.
    ScriptedMinigame minigame;
    EXPECT_TRUE(minigame.GetSkipButton()->IsActive());
    // Now the registered platform itself goes and takes its entries along. Calling the Lua global
    // then fails, which gives a nonzero result.
    current.reset();
    EXPECT_EQ(MinigamePlatform::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kMinigamePlatform), nullptr);
    EXPECT_NE(Lua().DoLuaString("OnGameMessage('quit')", -1, 0), 0);
}

} // namespace
