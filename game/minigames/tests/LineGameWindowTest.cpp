/*
 * Checks the road game as a window: how it opens and closes, what it reports at its end and which
 * clicks and keys it takes. Tests open it through its script when bindings, dialogs or closing
 * matter, and build it directly when the object alone is enough. The end is forced by claiming
 * seven hexes, after which ticks bring up the result panel and OK leads to the close. Hosts,
 * settings, the screen transition and the debug panel are shared state, so tests set them up
 * before the step that reads them.
 */
#include "core/foundation/TSettings.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/effects/DebugPanel.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/LineGameFixture.h"

#include <functional>
#include <memory>

using namespace Velt;

namespace {

// A menu mode that notes each report, registered while it lives.
class LineGameListeningMenu final : public MinigameMenuHost {
public:
    LineGameListeningMenu() { SetCurrent(this); }
    ~LineGameListeningMenu() { ClearCurrent(this); }
    void OnMinigameFinished(bool won, int cash) override
    {
        reports.push_back(std::string(won ? "won " : "lost ") + std::to_string(cash));
    }
    std::vector<std::string> reports;
};

using LineGameWindowTest = LineGameTest::LineGameFixture;

TEST_F(LineGameWindowTest, TheWindowHasItsRowPointerBindingAndQuitSlotButLeavesTheAutoPause)
{
    const MinigameClassInfo& row = GetMinigameClassInfo(MinigameClass::kLineGame);
    EXPECT_STREQ(row.registeredName, "LineGame");
    EXPECT_EQ(row.tickMs, 16);
    EXPECT_TRUE(row.bindsGameMessage);
    EXPECT_FALSE(row.setsAutoPause);

    // Auto pause is switched off and vsync set to 0 beforehand, so the checks can tell what
    // opening the window changes: vsync becomes 1 and auto pause stays off.
    GameApplication::GetInstance()->DisableAutoPause();
    SetSetting("vsync", "0");
    LineGame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->GetClassName(), "LineGame");
    EXPECT_EQ(GetSetting("vsync", ""), TString("1"));
    EXPECT_EQ(LineGame::GetCurrent(), game);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kLineGame), game);
    EXPECT_EQ(LiveScreens::FirstToQuit(), game);
    // Scripts reach its commands through the global.
    Run("OnGameMessage('createcity 1 3 3')");
    EXPECT_EQ(game->GetFlags().size(), 1u);
    Ticks(*game, 5);
    EXPECT_FALSE(GameApplication::GetInstance()->IsAutoPauseEnabled());

    // Now the opposite case: auto pause is on before the close and must still be on afterwards.
    GameApplication::GetInstance()->EnableAutoPause();
    // Only the whole text "quit" closes the window.
    Send(*game, "quit now");
    Settle();
    EXPECT_EQ(LineGame::GetCurrent(), game);
    Send(*game, "quit");
    Settle();
    EXPECT_EQ(LineGame::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kLineGame), nullptr);
    EXPECT_TRUE(GameApplication::GetInstance()->IsAutoPauseEnabled());
    // The global goes with the window, so scripts cannot reach a game that has closed.
    Run("assert(OnGameMessage == nil)");
}

TEST_F(LineGameWindowTest, TheEndCountsTheWinsOnceAndReportsToTheRunningHost)
{
    const struct {
        const char* name;
        int human, computer;
        bool menu, platform;
        const char* text;
        // Only 7 to 0 counts as a shutout: 6 to 1 adds a win alone, and 0 to 7 adds neither.
        int wins, shutouts;
        std::vector<std::string> menuReports;
        int platformWins, platformLosses;
    } cases[] = {
        {"7 to 0 with no host", 7, 0, false, false, "won", 1, 1, {}, 0, 0},
        {"4 to 3 in the menu", 4, 3, true, false, "won", 1, 0, {"won 100"}, 0, 0},
        {"3 to 4 in the menu", 3, 4, true, true, "lost", 0, 0, {"lost 0"}, 0, 0},
        {"0 to 7 under the platform", 0, 7, false, true, "lost", 0, 0, {}, 0, 1},
        {"6 to 1 under the platform", 6, 1, false, true, "won", 1, 0, {}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The metrics carry over from case to case, so the differences are compared and not the
        // totals.
        const int winsBefore = Metric(LineGame::kWinsMetric);
        const int shutoutsBefore = Metric(LineGame::kShutoutMetric);
        std::unique_ptr<LineGameListeningMenu> menu = c.menu ? std::make_unique<LineGameListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        LineGame* game = OpenGame();
        ASSERT_NE(game, nullptr);
        Claim(*game, c.human, c.computer);
        // The claims decide the game at once, but the panel appears only during the ticks that
        // follow.
        EXPECT_FALSE(game->GetResultPanel().IsShown());
        Ticks(*game, 3);
        EXPECT_TRUE(game->GetResultPanel().IsShown());
        EXPECT_EQ(game->GetResultPanel().GetTitle()->GetText(), TString("Roads"));
        EXPECT_EQ(game->GetResultPanel().GetText()->GetText(), TString(c.text));
        EXPECT_EQ(RegisteredName(*game, game->GetResultPanel().GetOkButton()), "dlg_ok_btn");
        EXPECT_EQ(Metric(LineGame::kWinsMetric) - winsBefore, c.wins);
        EXPECT_EQ(Metric(LineGame::kShutoutMetric) - shutoutsBefore, c.shutouts);
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.platformWins);
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.platformLosses);
        // The window closes here while its hosts still live, and before the next case opens
        // another one with the same name.
        CloseAllDialogs();
    }
}

TEST_F(LineGameWindowTest, WhileTheResultShowsOnlyOkActsAndItClosesOnceTheTransitionHasFinished)
{
    ScreenTransition transition;
    ScreenTransition::SetCurrent(&transition);
    // A finished cover: the game uncovers the screen over two seconds.
    transition.Start(2, 0.5f);
    // An update of 1.0 passes the duration of 0.5, so the cover is complete when the game opens
    // and starts type 3.
    transition.Update(1.0f);
    LineGame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(transition.GetType(), 3);
    EXPECT_EQ(transition.GetDuration(), 2.0f);
    // Before the end OK is not clickable.
    ClickOk(*game);
    EXPECT_FALSE(game->IsOkPressed());
    // The marker is held from before the end, so the test still has one to click while the result
    // shows.
    const std::shared_ptr<GSActor> marker = game->GetRoadTargets().front().marker;
    Claim(*game, 5, 2);
    Tick(*game);
    ASSERT_TRUE(game->GetResultPanel().IsShown());
    // From here on, opened dialogs are noted in the script global "opened", which must stay empty
    // after the click on pause.
    RecordDoModal();
    Click(*game, ClickableAt(game->GetPauseButton(), 734, 18));
    ClickActor(*game, marker);
    EXPECT_EQ(GlobalText("opened"), "");
    EXPECT_TRUE(game->GetRoads().empty());
    ClickOk(*game);
    EXPECT_TRUE(game->IsOkPressed());
    ExpectTheCloseWaitsForTheTransition(*game, transition, "linegame");
}

TEST_F(LineGameWindowTest, TheSkipButtonIsOfferedOnlyWhileAPlatformRuns)
{
    {
        LineGame alone;
        EXPECT_FALSE(alone.GetSkipButton()->IsActive());
        // The click goes to the button's place although it is inactive; the empty queue shows that
        // nothing was skipped.
        Click(alone, ClickableAt(alone.GetSkipButton(), 734, 58));
        EXPECT_TRUE(Queue().empty());
    }
    // Skipping completes the level set here, which is why the last check reads the data of level
    // 11.
    Record().Current_Level = 11;
    MinigamePlatform platform;
    LineGame game;
    EXPECT_TRUE(game.GetSkipButton()->IsActive());
    // Only the whole text "skip" skips.
    game.OnGameMessage("skip it");
    EXPECT_TRUE(Queue().empty());
    Click(game, ClickableAt(game.GetSkipButton(), 734, 58));
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/newsblurb.lua"});
    EXPECT_TRUE(Game().GetLevelData(11).completed);
}

TEST_F(LineGameWindowTest, EveryKeyIsTakenWhileTheDebugPanelLivesAndEscapePauses)
{
    LineGame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    RecordDoModal();
    const struct {
        const char* name;
        std::function<bool()> press;
        // What OnKeyDown returns, true for a key that was taken. A key can be taken without
        // opening anything, as the rows with an empty text show.
        bool answer;
        const char* opened;
    } cases[] = {
        {"Escape", [&] { return game->OnKeyDown(27, 0); }, true, "scripts/pause.lua\n"},
        {"another key", [&] { return game->OnKeyDown('a', 0); }, true, ""},
        {"backquote", [&] { return game->OnKeyDown(96, 0); }, true, ""},
        {"the pause button",
            [&] {
                // A click gives no answer to compare, so this row returns true itself and only the
                // opened text is checked.
                Click(*game, ClickableAt(game->GetPauseButton(), 734, 18));
                return true;
            },
            true, "scripts/pause.lua\n"},
    };
    ASSERT_NE(DebugPanel::GetInstance(), nullptr);
    for (const auto& c : cases) {
        Run("opened = ''");
        EXPECT_EQ(c.press(), c.answer) << c.name;
        EXPECT_EQ(GlobalText("opened"), c.opened) << c.name;
    }
    EXPECT_FALSE(DebugPanel::GetInstance()->IsVisible());
    // Without a panel other keys are left to others; Escape still pauses.
    {
        // A second panel becomes the current one, and destroying it leaves none, which is how the
        // rest of the test gets to run without a panel.
        DebugPanel replaced;
    }
    EXPECT_EQ(DebugPanel::GetInstance(), nullptr);
    EXPECT_FALSE(game->OnKeyDown('a', 0));
    EXPECT_TRUE(game->OnKeyDown(27, 0));
    CloseAllDialogs();
    EXPECT_EQ(DebugPanel::GetInstance(), nullptr);
}

// Commands from any script, with any numbers, never reach outside the players, the cells or
// the target list.
TEST_F(LineGameWindowTest, RandomCommandsKeepEveryPieceOnTheGrid)
{
    LineGame game;
    // Earlier messages are dropped, so the warnings counted at the end come from the random
    // commands.
    log.Take();
    SendRandomCommands(game,
        {"quit", "skip", "start_next_turn", "ai_play_road", "createcity", "createroad", "selectroad", "",
            "createroad2", "quit now", "skip 1"},
        59);
    ExpectPiecesOnTheGrid(game, game.GetFlags());
    for (const RoadTarget& target : game.GetRoadTargets()) {
        EXPECT_TRUE(game.GetGrid()->IsValidTile(target.segment.x1, target.segment.y1));
    }
    EXPECT_EQ(game.GetPlayers().size(), 2u);
    // Claims and flags must stay in step through any mix of commands, including refused ones and
    // flags sent to a taken cell.
    EXPECT_EQ(game.GetPlayers()[0].claims + game.GetPlayers()[1].claims, int(game.GetFlags().size()));
    EXPECT_TRUE(game.GetCurrentPlayer() == 0 || game.GetCurrentPlayer() == 1);
    // The last three checks make sure the run was not an empty one: some commands planted flags,
    // some laid roads and some were refused with a warning.
    EXPECT_GT(game.GetFlags().size(), 0u);
    EXPECT_GT(game.GetRoads().size(), 0u);
    EXPECT_GT(Warnings(), 0);
}

} // namespace
