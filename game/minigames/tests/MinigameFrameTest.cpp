/*
 * Checks how a finished, skipped, paused, quit or restarted minigame hands control back to whoever
 * started it. The fixture puts the player on level 3 with 500 in money, and the platform then
 * opens the cat slots script, which holds a scripted test minigame. Some tests build windows on
 * the stack, where reports and flags are enough; others open them through Lua, where dialogs must
 * close and queue the next script. There, ticks move things on: the platform's tick opens the
 * minigame, the minigame's tick carries out a requested close, and Settle lets popped dialogs go.
 */
#include "game/minigames/kit/MinigameWindow.h"

#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/screens/dialogs/TPause.h"

#include <string>
#include <vector>

using namespace Velt;

namespace {

// A menu mode that notes each report, registered while it lives.
class ListeningMenu final : public MinigameMenuHost {
public:
    ListeningMenu() { SetCurrent(this); }
    // Takes the registration back, so that the next case of a loop cannot report into a menu that
    // is gone.
    ~ListeningMenu() { ClearCurrent(this); }
    void OnMinigameFinished(bool won, int cash) override
    {
        // Result and cash go into one string, so a single compare of the list checks both and also
        // how many reports came.
        reports.push_back(std::string(won ? "won " : "lost ") + std::to_string(cash));
    }
    std::vector<std::string> reports;
};

class MinigameFrameTest : public MinigameTest::MinigameFixture {
protected:
    MinigameFrameTest()
    {
        // Level 3 is the first with a platform minigame: (3 + 1) / 4 gives choice 1, the cat slots
        // script. The tests look up the outcome under this same level.
        Record().Current_Level = 3;
        Record().Money_Available = 500;
    }

    // The test minigame opened as a platform opens it, inside the dialog "cat_slots".
    ScriptedMinigame* OpenMinigame()
    {
        // The dialog is up when OpenScript returns, so its window can be looked up at once. The
        // dialog owns that window, and the pointer must not be used after the dialog closes.
        OpenScript("scripts/cat_slots.lua");
        ScriptedMinigame* minigame = TopWindow<ScriptedMinigame>("cat_slots", "scripted");
        // An ASSERT cannot stand in a function that returns a value, so callers check the pointer
        // again before they use it.
        EXPECT_NE(minigame, nullptr);
        return minigame;
    }

    MinigamePlatform* OpenPlatform()
    {
        OpenScript("scripts/minigame_platform.lua");
        MinigamePlatform* platform = TopWindow<MinigamePlatform>("minigame_platform", "minigameplatform");
        EXPECT_NE(platform, nullptr);
        return platform;
    }

    // The platform's first tick opens the level's minigame above it.
    ScriptedMinigame* MinigameOverPlatform(MinigamePlatform& platform)
    {
        // One tick opens one minigame; after a loss the same platform needs another tick to open
        // the next.
        Tick(platform);
        ScriptedMinigame* minigame = TopWindow<ScriptedMinigame>("cat_slots", "scripted");
        EXPECT_NE(minigame, nullptr);
        return minigame;
    }

    // Clicks the button of the ended game's result panel and lets the next tick close it.
    void ClickOk(ScriptedMinigame& minigame)
    {
        // The class name is needed: this overload hides the fixture's, and a plain ClickOk would
        // call itself without end.
        MinigameFixture::ClickOk(minigame);
        EXPECT_TRUE(minigame.IsCloseRequested());
        Tick(minigame);
        Settle();
    }
};

TEST_F(MinigameFrameTest, TheEndOfAGameGoesToTheMenuElseToThePlatformElseNowhere)
{
    // A menu takes the report even when a platform runs, whose counts then stay 0 and the money
    // 500. Only a platform without a menu pays: a win with 100 cash makes 500 into 600, a loss
    // leaves 500.
    const struct {
        const char* name;
        bool menu, platform, won;
        std::vector<std::string> menuReports;
        int wins, losses, money;
    } cases[] = {
        {"both hosts, won", true, true, true, {"won 100"}, 0, 0, 500},
        {"both hosts, lost", true, true, false, {"lost 100"}, 0, 0, 500},
        {"menu alone, lost", true, false, false, {"lost 100"}, 0, 0, 500},
        {"platform alone, won", false, true, true, {}, 1, 0, 600},
        {"platform alone, lost", false, true, false, {}, 0, 1, 500},
        {"no host, won", false, false, true, {}, 0, 0, 500},
    };
    for (const auto& c : cases) {
        // The record outlives each case, so the 600 left by the platform's win would spoil the
        // next one.
        Record().Money_Available = 500;
        // The hosts are declared before the minigame, so they stand when it ends and are destroyed
        // after it, still within the same case.
        std::unique_ptr<ListeningMenu> menu = c.menu ? std::make_unique<ListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        ScriptedMinigame minigame;
        minigame.EndGame(c.won);
        // Only the first end counts.
        minigame.EndGame(!c.won);
        EXPECT_TRUE(minigame.HasReported()) << c.name;
        EXPECT_TRUE(minigame.GetResultPanel().IsShown()) << c.name;
        EXPECT_EQ(minigame.GetResultPanel().GetText()->GetText(), TString(c.won ? "Won" : "Lost")) << c.name;
        // Had the second EndGame counted, the list would hold two entries here, such as "won 100"
        // and "lost 100".
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports) << c.name;
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.wins) << c.name;
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.losses) << c.name;
        EXPECT_EQ(Record().Money_Available, c.money) << c.name;
    }
}

TEST_F(MinigameFrameTest, TheSkipButtonIsOfferedOnlyWhileAPlatformRunsAtConstruction)
{
    ScriptedMinigame alone;
    EXPECT_FALSE(alone.GetSkipButton()->IsActive());
    EXPECT_TRUE(alone.GetPauseButton()->IsActive());
    // Where the skip button would be, nothing answers.
    Click(alone, ClickableAt(alone.GetSkipButton(), 734, 58));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Game().GetLevelData(3), LevelData{});
    // "skip" without a platform does nothing either.
    alone.OnGameMessage("skip");
    EXPECT_TRUE(Queue().empty());

    MinigamePlatform* platform = OpenPlatform();
    ASSERT_NE(platform, nullptr);
    ScriptedMinigame* minigame = MinigameOverPlatform(*platform);
    ASSERT_NE(minigame, nullptr);
    EXPECT_TRUE(minigame->GetSkipButton()->IsActive());
    // A platform that starts later does not give an earlier minigame its button.
    EXPECT_FALSE(alone.GetSkipButton()->IsActive());

    Click(*minigame, ClickableAt(minigame->GetSkipButton(), 734, 58));
    // No tick of the minigame is needed, unlike after OK. Skipping takes down both dialogs, marks
    // the level completed but not as expert, and pays nothing.
    Settle();
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/newsblurb.lua"});
    EXPECT_EQ(TopNamed("cat_slots"), nullptr);
    EXPECT_EQ(TopNamed("minigame_platform"), nullptr);
    EXPECT_EQ(MinigamePlatform::GetCurrent(), nullptr);
    EXPECT_TRUE(Game().GetLevelData(3).completed);
    EXPECT_FALSE(Game().GetLevelData(3).expertCompleted);
    EXPECT_EQ(Record().Money_Available, 500);
}

TEST_F(MinigameFrameTest, PausingOpensThePauseScriptAndRestartsTheFrameClock)
{
    const struct {
        const char* name;
        bool viaButton;
        bool menuRow;
        bool musicPaused;
    } cases[] = {
        {"pause button", true, false, true},
        {"pause key", false, false, true},
        {"the menu mode's row keeps the music", false, true, false},
    };
    // With DoModal replaced no dialog really opens, so the cases can follow each other. The
    // recorder appends, and a script opened twice would fail the compare below.
    RecordDoModal();
    for (const auto& c : cases) {
        Run("opened = ''");
        // Music and clock start in the state opposite to the one pausing should leave, so a
        // leftover value cannot pass for a result.
        MusicManager::GetInstance()->SetPaused(false);
        Game().GetFrameClock().started = true;
        if (c.menuRow) {
            class MenuRow final : public MinigameWindow {
            public:
                // This class uses the GameMode1_5 row, which has pausesMusic off; the scripted
                // minigame's music does stop.
                MenuRow() : MinigameWindow(MinigameClass::kGameMode1_5) {}
            } window;
            EXPECT_TRUE(window.OnPauseKey(MinigameFrame::kPauseKey)) << c.name;
        } else {
            ScriptedMinigame minigame;
            if (c.viaButton) {
                Click(minigame, ClickableAt(minigame.GetPauseButton(), 734, 18));
            } else {
                EXPECT_FALSE(minigame.OnPauseKey('p')) << c.name;
                EXPECT_EQ(GlobalText("opened"), "") << c.name;
                EXPECT_TRUE(minigame.OnPauseKey(MinigameFrame::kPauseKey)) << c.name;
            }
        }
        EXPECT_EQ(GlobalText("opened"), "scripts/pause.lua\n") << c.name;
        EXPECT_EQ(MusicManager::GetInstance()->IsPaused(), c.musicPaused) << c.name;
        EXPECT_FALSE(Game().GetFrameClock().started) << c.name;
    }
}

TEST_F(MinigameFrameTest, QuitAsTheFirstWordClosesTheMinigamesDialogWithoutAReport)
{
    // This platform only listens: the minigame is opened directly, and a report sent on quitting
    // would show in the counts.
    MinigamePlatform platform;
    ScriptedMinigame* minigame = OpenMinigame();
    ASSERT_NE(minigame, nullptr);
    // "quitting" merely starts with the word and "please quit" has it second, so neither may close
    // the dialog.
    for (const char* ignored : {"", "quitting", "please quit", "won"}) {
        minigame->OnGameMessage(ignored);
        Settle();
        EXPECT_NE(TopNamed("cat_slots"), nullptr) << ignored;
    }
    minigame->OnGameMessage("quit now");
    Settle();
    EXPECT_EQ(TopNamed("cat_slots"), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kCatSlots), nullptr);
    EXPECT_EQ(platform.GetWinCount() + platform.GetLossCount(), 0);
}

TEST_F(MinigameFrameTest, ThePlatformOpensTheMinigameAgainAfterALossAndMovesOnAfterAWin)
{
    // Saves the state before the win, so that the load at the end finds the win only if moving on
    // saved again.
    Game().SaveSettings();
    MinigamePlatform* platform = OpenPlatform();
    ASSERT_NE(platform, nullptr);
    ScriptedMinigame* minigame = MinigameOverPlatform(*platform);
    ASSERT_NE(minigame, nullptr);
    EXPECT_TRUE(minigame->IsKindOf(&BaseWindow::ClassId));

    Click(*minigame, ClickableAt(minigame->GetLoseButton(), 500, 300));
    EXPECT_TRUE(minigame->HasEnded());
    EXPECT_FALSE(minigame->HasWon());
    // The result waits for its OK; the game's buttons are done.
    Click(*minigame, ClickableAt(minigame->GetWinButton(), 300, 300));
    EXPECT_FALSE(minigame->HasWon());
    ClickOk(*minigame);
    EXPECT_EQ(TopNamed("cat_slots"), nullptr);
    EXPECT_EQ(platform->GetLossCount(), 1);
    EXPECT_TRUE(Queue().empty());
    // The minigame's going left the platform's binding in place.
    log.Take();
    Run("OnGameMessage('hello')");
    EXPECT_FALSE(LogHas("no longer exists"));

    // The first minigame went with its dialog, so the pointer is replaced by the one the platform
    // opens next.
    minigame = MinigameOverPlatform(*platform);
    ASSERT_NE(minigame, nullptr);
    Click(*minigame, ClickableAt(minigame->GetWinButton(), 300, 300));
    // The win is counted as soon as the game ends, before OK is clicked; the platform moves on
    // only at its own later tick.
    EXPECT_EQ(platform->GetWinCount(), 1);
    ClickOk(*minigame);
    Tick(*platform);
    Settle();
    EXPECT_EQ(TopNamed("minigame_platform"), nullptr);
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/newsblurb.lua"});
    // Clears the state in memory, so the values checked next come from the saved game: 500 + 100 =
    // 600.
    Game().ResetGameState();
    Game().LoadSettings();
    EXPECT_EQ(Record().Money_Available, 500 + ScriptedMinigame::kCash);
    EXPECT_TRUE(Game().GetLevelData(3).completed);
    EXPECT_EQ(Game().GetLevelData(3).bestCash, ScriptedMinigame::kCash);
}

TEST_F(MinigameFrameTest, ThePauseDialogQuitsThePlatformAndRestartsItOverItsMinigame)
{
    MinigamePlatform* platform = OpenPlatform();
    ASSERT_NE(platform, nullptr);
    ScriptedMinigame* minigame = MinigameOverPlatform(*platform);
    ASSERT_NE(minigame, nullptr);
    // The minigame lies on top, yet the platform is the one to quit first.
    EXPECT_EQ(LiveScreens::FirstToQuit(), static_cast<LiveScreen*>(platform));

    minigame->SetPaused(true);
    TPause* dialog = TopWindow<TPause>("pause", "pausewindow");
    ASSERT_NE(dialog, nullptr);
    dialog->StartClosing(TPause::kRestartAfterClose);
    // Closing may take many ticks. The limit of 200, or 4000 ms of the fixture's time, makes a
    // dialog that stays up fail the test instead of hanging it.
    for (int tick = 0; tick < 200 && TopNamed("pause") != nullptr; ++tick) {
        Tick(*dialog);
    }
    Settle();
    // One modal is the floor that CloseAllDialogs keeps too, so the pause dialog, the minigame and
    // the platform are all gone.
    EXPECT_EQ(manager->GetModalCount(), 1);
    EXPECT_EQ(MinigamePlatform::GetCurrent(), nullptr);
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/minigame_platform.lua"});
    EXPECT_EQ(Record().LevelStartMode, 2);
}

TEST_F(MinigameFrameTest, AMinigameGoneAfterANewerOneLeavesTheNewerOnesSlotAlone)
{
    auto old = std::make_unique<ScriptedMinigame>();
    ScriptedMinigame newer;
    // Both minigames use the same slot, and the newer took it over. A destructor that emptied the
    // slot without checking whose it is would leave null here.
    old.reset();
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kCatSlots), static_cast<LiveScreen*>(&newer));
}

} // namespace
