/*
 * Drives the SCT window from outside, by clicks, keys and command texts, and checks what comes of
 * it: the board, the turn, the money, the metrics and the live slot. The fixture saves a known sum
 * of money first, so that a credit shows as a difference. Tests that need the closing path open
 * the window as a dialog and let ticks carry the game to its result panel. Others hold the window
 * on the stack, where its lifetime is that of the block.
 */
#include "game/framework/audio/MusicManager.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/tests/SctFixture.h"

#include <functional>

using namespace Velt;

namespace {

class SctWindowTest : public SctTest::SctFixture {
protected:
    SctWindowTest()
    {
        Record().Money_Available = 500;
        // The sum is saved as well as set, because the win test resets the state and loads the
        // settings before each case.
        Game().SaveSettings();
    }

    // Three more cities for the player: the next turn start ends the game.
    static void FoundFourth(SCT& game, int player)
    {
        // A new board holds two cities, so the three founded here come on top of those. Player 0
        // founds at 1 5 and player 1 at 5 0.
        for (int i = 0; i < 3; ++i) {
            Send(game, "createcity " + std::to_string(player) + (player == 0 ? " 1 5" : " 5 0"));
        }
    }
};

TEST_F(SctWindowTest, TheWindowIsTheSCTClassWithItsRowAndLiveSlot)
{
    const MinigameClassInfo& row = GetMinigameClassInfo(MinigameClass::kSCT);
    EXPECT_STREQ(row.className, "SCT");
    EXPECT_STREQ(row.registeredName, "SCT");
    EXPECT_EQ(row.tickMs, 16);
    EXPECT_TRUE(row.bindsGameMessage);
    EXPECT_TRUE(row.pausesMusic);
    EXPECT_EQ(row.liveSlot, LiveScreens::kSCT);

    SCT* game = OpenGame();
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->GetClassName(), "SCT");
    EXPECT_TRUE(game->IsKindOf(&SCT::ClassId));
    EXPECT_TRUE(game->IsKindOf(&BaseWindow::ClassId));
    EXPECT_TRUE(game->IsA(&TWindow::ClassId));
    // The window is a minigame but not the platform that hosts one; the skip button test depends
    // on the two being separate objects.
    EXPECT_FALSE(game->IsKindOf(&MinigamePlatform::ClassId));
    EXPECT_EQ(SCT::GetCurrent(), game);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kSCT), game);
    EXPECT_EQ(LiveScreens::FirstToQuit(), game);
    // Scripts reach its commands through the global.
    Run("OnGameMessage('createcity 0 1 5')");
    // The board starts with two cities, so the one founded by the script makes three.
    EXPECT_EQ(game->GetCities().size(), 3u);

    Send(*game, "quit");
    Settle();
    EXPECT_EQ(SCT::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kSCT), nullptr);
    // The global goes away with the window, so a script that runs later finds nil and not a
    // handler for a game that is gone.
    Run("assert(OnGameMessage == nil)");
}

TEST_F(SctWindowTest, AWinIsCreditedOnceWhenTheDialogOpensAndALossChangesNothing)
{
    // A win pays 100, from 500 to 600, and adds one to the wins metric. The blocked metric moves
    // only when the human wins and the computer is blocked too; the last row shows that a block
    // without a win counts for nothing.
    const struct {
        const char* name;
        bool humanWins;
        bool computerBlocked;
        int money, wins, blockedWins;
        const char* text;
    } cases[] = {
        {"won, the computer could still play", true, false, 600, 1, 0, "won"},
        {"won, the computer blocked", true, true, 600, 1, 1, "won"},
        {"lost", false, false, 500, 0, 0, "lost"},
        {"lost, the computer blocked", false, true, 500, 0, 0, "lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the state and loading it again starts each case from the saved 500, whatever
        // the case before it left in memory.
        Game().ResetGameState();
        Game().LoadSettings();
        // Metrics are compared as differences, so counts that are already there do not disturb a
        // case.
        const int winsBefore = Metric(SCT::kWinsMetric);
        const int blockedBefore = Metric(SCT::kBlockedComputersMetric);
        SCT* game = OpenGame();
        ASSERT_NE(game, nullptr);
        if (c.computerBlocked) {
            // Every edge at the computer's city is the human's.
            for (const BoardEdge& edge : {BoardEdge{3, 2, 3, 1}, BoardEdge{3, 2, 2, 3}, BoardEdge{3, 2, 4, 2}}) {
                LayRoad(*game, SCT::kHuman, edge);
            }
        }
        FoundFourth(*game, c.humanWins ? SCT::kHuman : SCT::kComputer);
        Send(*game, "start_next_turn");
        // The command alone does not show the result; the dialog comes with the ticks that follow.
        EXPECT_FALSE(game->IsDialogShown());
        Ticks(*game, 30);
        EXPECT_TRUE(game->IsDialogShown());
        EXPECT_EQ(game->GetResultPanel().GetTitle()->GetText(), TString("Paw Paths"));
        EXPECT_EQ(game->GetResultPanel().GetText()->GetText(), TString(c.text));
        EXPECT_EQ(RegisteredName(*game, game->GetResultPanel().GetOkButton()), "dlg_ok_btn");
        EXPECT_EQ(Record().Money_Available, c.money);
        EXPECT_EQ(Metric(SCT::kWinsMetric) - winsBefore, c.wins);
        EXPECT_EQ(Metric(SCT::kBlockedComputersMetric) - blockedBefore, c.blockedWins);
        // The board is frozen: the die does nothing; OK closes the window at the next tick.
        ClickActor(*game, game->GetDie());
        // A roll would set the time to 1, as the click test below shows, so zero means that the
        // click was ignored.
        EXPECT_EQ(game->GetRollTime(), 0.0f);
        ClickOk(*game);
        EXPECT_TRUE(game->IsOkPressed());
        Tick(*game);
        Settle();
        EXPECT_EQ(TopNamed("sct_modal"), nullptr);
        // What was credited was saved.
        Game().ResetGameState();
        Game().LoadSettings();
        EXPECT_EQ(Record().Money_Available, c.money);
        // The winning cases have just saved 600, so the 500 is put back for the next case to load.
        Record().Money_Available = 500;
        Game().SaveSettings();
    }
}

TEST_F(SctWindowTest, TheHumanRollsAndPlacesByClicksAndNothingAnswersOnTheComputersTurn)
{
    // A seed whose first roll offers roads.
    SCT* game = nullptr;
    // Whether a roll offers roads depends on the random numbers, so seeds 1 to 99 are tried in
    // turn. A window without road targets is closed and the pointer cleared, so that running out
    // of seeds ends in the null check after the loop.
    for (unsigned seed = 1; seed < 100; ++seed) {
        SeedRandom(seed);
        game = OpenGame();
        ASSERT_NE(game, nullptr);
        // A click off the die does nothing.
        Click(*game, TPoint(60, 60));
        EXPECT_EQ(game->GetRollTime(), 0.0f);
        ClickActor(*game, game->GetDie());
        EXPECT_EQ(game->GetRollTime(), 1.0f);
        // The targets are there as soon as the die is clicked, while the roll time still stands at
        // its full second.
        if (!game->GetRoadTargets().empty()) {
            break;
        }
        CloseAllDialogs();
        game = nullptr;
    }
    ASSERT_NE(game, nullptr);
    // A copy, so that the marker and edge can still be compared after the click has changed the
    // board.
    const SCT::RoadTarget chosen = game->GetRoadTargets().back();
    ClickActor(*game, chosen.marker);
    ASSERT_EQ(game->GetRoads().size(), 1u);
    EXPECT_EQ(game->GetRoads()[0]->GetEdge(), chosen.edge);
    EXPECT_EQ(game->GetRoads()[0]->GetOwner(), 0);
    EXPECT_EQ(game->GetCurrentPlayer(), 1);

    // The computer's turn: its targets are not registered and the die is not either.
    Send(*game, "selectroad");
    // Without targets the loop below would click nothing and the test would pass without proving
    // anything.
    ASSERT_FALSE(game->GetRoadTargets().empty());
    const std::vector<SCT::RoadTarget> offered = game->GetRoadTargets();
    for (const SCT::RoadTarget& target : offered) {
        ClickActor(*game, target.marker);
    }
    ClickActor(*game, game->GetDie());
    EXPECT_EQ(game->GetRoads().size(), 1u);
    EXPECT_EQ(game->GetCurrentPlayer(), 1);
    // The computer's roll is still waiting, once, so the clicks neither used it up nor queued
    // another.
    EXPECT_EQ(game->GetCommandQueue(), std::vector<TString>{"ai_roll_dice"});
    // The computer moves by itself within about two seconds.
    Ticks(*game, 110);
    EXPECT_EQ(game->GetCurrentPlayer(), 0);
    // The die answers to its name again now that the turn is back with the human.
    EXPECT_EQ(RegisteredName(*game, game->GetDie()), SCT::kDieName);
}

TEST_F(SctWindowTest, TheSkipButtonIsOfferedOnlyWhileAPlatformRuns)
{
    {
        // The inner block destroys this window before the platform and the second window are made.
        SCT alone;
        EXPECT_FALSE(alone.GetSkipButton()->IsActive());
        EXPECT_TRUE(alone.GetPauseButton()->IsActive());
        Click(alone, ClickableAt(alone.GetSkipButton(), 734, 58));
        // The command is tried as well as the button, since scripts can send it without a click.
        alone.OnGameMessage("skip");
        EXPECT_TRUE(Queue().empty());
    }
    // The level is set before the skip, which marks this same level as completed.
    Record().Current_Level = 3;
    // Declared before the game, so it is destroyed after it and is there for as long as the window
    // lives.
    MinigamePlatform platform;
    SCT game;
    EXPECT_TRUE(game.GetSkipButton()->IsActive());
    Click(game, ClickableAt(game.GetSkipButton(), 734, 58));
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/newsblurb.lua"});
    EXPECT_TRUE(Game().GetLevelData(3).completed);
    // The game itself reports nothing to the platform.
    EXPECT_EQ(platform.GetWinCount() + platform.GetLossCount(), 0);
}

TEST_F(SctWindowTest, EscapeAndThePauseButtonOpenOnePauseDialog)
{
    SCT* game = OpenGame();
    ASSERT_NE(game, nullptr);
    RecordDoModal();
    // The answer is what the handler returns. OnKeyDown takes every key tried here, while
    // OnKeyPress takes Escape and leaves 'p'. Escape opens the dialog with the music running; the
    // button and SetPaused also pause the music.
    const struct {
        const char* name;
        std::function<bool()> press;
        bool answer;
        const char* opened;
        bool musicPaused;
    } cases[] = {
        {"Escape", [&] { return game->OnKeyDown(27, 0); }, true, "scripts/pause.lua\n", false},
        {"another key is taken", [&] { return game->OnKeyDown('a', 0); }, true, "", false},
        {"the key slot's Escape", [&] { return game->OnKeyPress(27); }, true, "scripts/pause.lua\n", false},
        {"the key slot's other key", [&] { return game->OnKeyPress('p'); }, false, "", false},
        {"the pause button",
            [&] {
                Click(*game, ClickableAt(game->GetPauseButton(), 734, 18));
                return true;
            },
            true, "scripts/pause.lua\n", true},
        {"the deactivation hook",
            [&] {
                game->SetPaused(true);
                return true;
            },
            true, "scripts/pause.lua\n", true},
    };
    for (const auto& c : cases) {
        // Both traces are cleared for each row. The recorded text holds one line for each script
        // opened, so a second dialog from one press would show as a second line.
        Run("opened = ''");
        MusicManager::GetInstance()->SetPaused(false);
        EXPECT_EQ(c.press(), c.answer) << c.name;
        EXPECT_EQ(GlobalText("opened"), c.opened) << c.name;
        EXPECT_EQ(MusicManager::GetInstance()->IsPaused(), c.musicPaused) << c.name;
    }
}

TEST_F(SctWindowTest, OkClosesTheWindowOnlyOnceTheScreenTransitionHasFinished)
{
    ScreenTransition transition;
    ScreenTransition::SetCurrent(&transition);
    // A finished cover: the game uncovers the screen over two seconds.
    transition.Start(2, 0.5f);
    // One second is more than the half second given to Start, so the cover is over before the
    // window opens.
    transition.Update(1.0f);
    SCT* game = OpenGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(transition.GetType(), 3);
    EXPECT_EQ(transition.GetDuration(), 2.0f);
    FoundFourth(*game, SCT::kHuman);
    Send(*game, "start_next_turn");
    Tick(*game);
    ClickOk(*game);
    ExpectTheCloseWaitsForTheTransition(*game, transition, "sct_modal");
}

// Commands from any script, with any numbers, never reach outside the players, the tiles or
// the target lists.
TEST_F(SctWindowTest, RandomCommandsKeepEveryPieceOnTheGrid)
{
    SCT game;
    // Takes out what has been logged so far, so that the warnings counted at the end come from the
    // random commands.
    log.Take();
    SendRandomCommands(game,
        {"quit", "skip", "start_next_turn", "ai_roll_dice", "ai_play_city", "ai_play_road", "createcity",
            "createroad", "selectroad", "selectcity", "", "createcity2", "quit now"},
        58);
    ExpectPiecesOnTheGrid(game, game.GetCities());
    EXPECT_EQ(game.GetPlayers().size(), 2u);
    // Each city is worth one point to its owner, so the two scores add up to the number of cities.
    EXPECT_EQ(game.GetPlayers()[0].score + game.GetPlayers()[1].score, int(game.GetCities().size()));
    // These three checks show that the run did something: cities were founded beyond the first
    // two, roads were built and some commands were refused.
    EXPECT_GT(game.GetCities().size(), 2u);
    EXPECT_GT(game.GetRoads().size(), 0u);
    EXPECT_GT(Warnings(), 0);
}

} // namespace
