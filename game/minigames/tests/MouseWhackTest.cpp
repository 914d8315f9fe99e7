/*
 * Tests the whacking game on its nine holes, from the layout and the drawn schedule through
 * pop-ups, whacks and the clock to the final report. A new game comes with a random schedule, so
 * tests that need known pop-ups clear it and then add commands or call ShowMouse. Hits and mice
 * shown feed the help line, the percentage, the counters and the reports to a menu or platform,
 * which the tests build before the game. Tick moves the clock by 0.02 seconds, while AdvanceClock
 * jumps it.
 */
#include "game/minigames/whackamouse/MouseWhack.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/minigames/tests/ReportListeningMenu.h"

#include <string>
#include <vector>

using namespace Velt;

namespace {

class MouseWhackTest : public MinigameTest::MinigameFixture {
protected:
    MouseWhackTest()
    {
        // The tests compare whole texts made from these patterns. The help line takes hits, mice
        // shown and seconds left; the report takes hits, mice shown, percentage and outcome, as in
        // "30 of 60: 50% Won".
        AddStrings({{"minigame_5_title", "Whack"}, {"whack_mouse_help", "[1]/[2] [3]s"},
            {"minigame_whack_report", "[1] of [2]: [3] [4]"}});
    }

    // A game without its drawn schedule: only what the test adds pops up.
    static void ClearSchedule(MouseWhack& game) { game.GetSchedule() = TimedEventQueue(); }

    // Shows mice on the holes in turn and whacks the first hits of them; the others escape.
    static void Play(MouseWhack& game, int hits, int shown)
    {
        // A mouse is whacked or hidden before the next one comes up. That matters from the tenth
        // on, when i % 9 returns to hole 0: a busy hole would refuse the mouse and the count of
        // mice shown would fall short.
        for (int i = 0; i < shown; ++i) {
            const int hole = i % 9;
            game.ShowMouse(hole, 1.0f);
            if (i < hits) {
                EXPECT_TRUE(game.Whack(game.GetHoles()[std::size_t(hole)].square));
            } else {
                game.HideMouse(hole);
            }
        }
    }

    static std::vector<int> HolesUp(MouseWhack& game)
    {
        std::vector<int> up;
        for (std::size_t k = 0; k < game.GetHoles().size(); ++k) {
            if (game.GetHoles()[k].up) {
                up.push_back(int(k));
            }
        }
        return up;
    }

    static std::string Help(MouseWhack& game) { return game.GetHelpLine()->GetText().c_str(); }

    // The game opened by its script as a host opens it, inside the dialog "whack_a_mouse".
    MouseWhack* OpenGame()
    {
        AddFile("scripts/whack_a_mouse.lua", MinigameTest::ReadSourceAsset("scripts/whack_a_mouse.lua"));
        OpenScript("scripts/whack_a_mouse.lua");
        MouseWhack* game = TopWindow<MouseWhack>("whack_a_mouse", "whack_a_mouse_game");
        EXPECT_NE(nullptr, game);
        return game;
    }

    // Holes are numbered down a column first: hole 5 is column 1, row 2 and lies at (400, 444),
    // and hole 4 is the middle one at (400, 300).
    static TPoint SquarePoint(int hole)
    {
        return TPoint(400 + 158 * (hole / 3 - 1), 300 + 144 * (hole % 3 - 1));
    }
};

TEST_F(MouseWhackTest, TheNineSquaresLieColumnByColumnWithAHiddenMouseOnTheFloorTileOfEach)
{
    MouseWhack game;
    ASSERT_EQ(9u, game.GetHoles().size());
    EXPECT_EQ(9u, game.GetDrawList().GetEntries().size());
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const MouseHole& hole = game.GetHoles()[std::size_t(k)];
        EXPECT_EQ(k / 3, hole.column);
        EXPECT_EQ(k % 3, hole.row);
        EXPECT_FALSE(hole.up);
        EXPECT_EQ(0.0f, hole.timeLeft);
        EXPECT_EQ(TVec2(float(SquarePoint(k).x), float(SquarePoint(k).y)), hole.square->GetSpritePosition());
        EXPECT_EQ(hole.offImage, hole.square->GetSprite()->GetTexture());
        ASSERT_NE(nullptr, hole.mouse);
        EXPECT_FALSE(hole.mouse->IsActive());
        EXPECT_EQ(hole.column, hole.mouse->GetTileXY().x);
        EXPECT_EQ(hole.row, hole.mouse->GetTileXY().y);
        // The floor tiles have a spacing of their own, 150 both ways, against 158 by 144 for the
        // squares. Tile (0, 0) lies at (250, 150) and square 0 at (242, 156); in the middle both
        // meet at (400, 300).
        EXPECT_EQ(TVec2(250.0f + 150.0f * float(hole.column), 150.0f + 150.0f * float(hole.row)),
            game.GetFloorGrid()->GetTilePosition(hole.column, hole.row));
        const TString name = k == 0 ? TString("floor_square") : TString::Format("floor_square_%d", k + 1);
        EXPECT_EQ(hole.square, game.GetMouseObjects().Get(name).lock()) << name.c_str();
    }
    EXPECT_EQ("0/0 60s", Help(game));
    EXPECT_EQ(TString("Whack"), game.GetTitle()->GetText());
    // No platform runs: no skip button.
    EXPECT_FALSE(game.GetSkipButton()->IsActive());
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kMouseWhack), static_cast<LiveScreen*>(&game));
}

TEST_F(MouseWhackTest, TheScheduleDrawsTwelveWavesOfPopUpsInGeneratorOrder)
{
    // The sizes add up to 60 pop-ups. While the waves grow from 2 to 8 mice, the base time a mouse
    // stays up shrinks from 2 to 0.75 seconds.
    const int waveSizes[] = {2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
    const float bases[] = {2.0f, 2.0f, 1.75f, 1.75f, 1.5f, 1.5f, 1.25f, 1.25f, 1.0f, 1.0f, 0.75f, 0.75f};
    for (const unsigned seed : {1u, 59u, 4242u}) {
        // The platform's draws after those of the paw backdrop, which the window makes first.
        SeedRandom(seed);
        PawBackground backdrop;
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < 60; ++i) {
            draws.push_back(TPlatform::GetInstance()->Random());
        }
        // Seeding again makes the game's own backdrop use up the same draws as the one above, so
        // its hole draws start where the recorded list starts.
        SeedRandom(seed);
        MouseWhack game;
        // Durations and times are expected from a second generator that starts straight at the
        // seed, unmoved by the backdrop's draws.
        TRand15 fractions(seed);
        const std::vector<TimedEventQueue::Event>& events = game.GetSchedule().GetEvents();
        ASSERT_EQ(60u, events.size()) << seed;
        std::size_t at = 0;
        for (int wave = 0; wave < 12; ++wave) {
            // Events are compared in the order they were drawn; within a wave their times need not
            // rise.
            for (int popUp = 0; popUp < waveSizes[wave]; ++popUp, ++at) {
                SCOPED_TRACE(
                    testing::Message() << "seed " << seed << " wave " << wave + 1 << " pop-up " << popUp);
                const int hole = int(draws[at] % 9u);
                // The duration is drawn before the time, so swapping these two lines would give
                // each the other's fraction. In the third wave (index 2, base 1.75) fractions of
                // 0.5 give 2.625 seconds up and a start at 12.5. The times are compared exactly,
                // so the steps through double and float matter.
                const float d = bases[wave] + bases[wave] * float(double(fractions.Next()) / 32767.0);
                const float t = 5.0f * float(double(fractions.Next()) / 32767.0) + 5.0f * float(wave);
                EXPECT_EQ(t, events[at].time);
                EXPECT_EQ(std::string(TString::Format("cat %d %f", hole, double(d)).c_str()),
                    events[at].command.c_str());
                EXPECT_GE(events[at].time, 5.0f * float(wave));
                EXPECT_LE(events[at].time, 5.0f * float(wave + 1));
                EXPECT_GE(d, bases[wave]);
                EXPECT_LE(d, 2.0f * bases[wave]);
            }
        }
    }
}

TEST_F(MouseWhackTest, CatCommandsPopAMouseUpOnlyOnAFreeHoleOfTheList)
{
    // No tick runs between the commands, so the times stay as given. A second command for a busy
    // hole changes neither its time (2.0, not 3.5) nor the count. The huge numbers do not fit a
    // 32-bit int and still count as outside. The command word must match in full and in case.
    const struct {
        const char* name;
        std::vector<std::string> commands;
        std::vector<int> up;
        int shown;
        float timeLeftOfHole4;
    } cases[] = {
        {"the schedule's text", {"cat 4 2.500000"}, {4}, 1, 2.5f},
        {"a busy hole keeps its mouse and time", {"cat 4 2", "cat 4 3.5"}, {4}, 1, 2.0f},
        {"hole 9 is outside", {"cat 9 1"}, {}, 0, 0.0f},
        {"hole -1 is outside", {"cat -1 1"}, {}, 0, 0.0f},
        {"a huge hole", {"cat 99999999999 1", "cat -99999999999 1"}, {}, 0, 0.0f},
        {"only the first word counts", {"catx 4 1", "dog cat 4 1", "CAT 4 1", ""}, {}, 0, 0.0f},
        {"extra words and spaces", {"  cat   4   1.25  and more"}, {4}, 1, 1.25f},
        {"several holes", {"cat 0 1", "cat 8 1", "cat 4 2"}, {0, 4, 8}, 3, 2.0f},
    };
    for (const auto& c : cases) {
        MouseWhack game;
        ClearSchedule(game);
        for (const std::string& command : c.commands) {
            MouseWhack::OnGameMessage(&game, command.c_str());
        }
        EXPECT_EQ(c.up, HolesUp(game)) << c.name;
        EXPECT_EQ(c.shown, game.GetMiceShown()) << c.name;
        EXPECT_EQ(int(c.up.size()), game.GetMiceUp()) << c.name;
        EXPECT_EQ(c.timeLeftOfHole4, game.GetHoles()[4].timeLeft) << c.name;
        for (int k : c.up) {
            const MouseHole& hole = game.GetHoles()[std::size_t(k)];
            EXPECT_TRUE(hole.mouse->IsActive()) << c.name << " " << k;
            EXPECT_EQ(hole.onImage, hole.square->GetSprite()->GetTexture()) << c.name << " " << k;
        }
    }
    // A null game takes nothing.
    MouseWhack::OnGameMessage(nullptr, "cat 4 1");
}

TEST_F(MouseWhackTest, MiceComeDueOnTheClockEscapeWhenTheirTimeRunsOutAndCountOnlyWhenWhacked)
{
    MouseWhack game;
    ClearSchedule(game);
    // Time 0 lies before the first tick's window; the second pop-up on hole 3 overlaps the
    // first and is lost.
    game.GetSchedule().Add(0.0f, "cat 1 1.000000");
    // Due at the very end of the first tick, which still includes it. The pop-ups at 0.06 come on
    // the third tick, while the mouse on hole 3 stays up until about 0.12.
    game.GetSchedule().Add(0.02f, "cat 3 0.100000");
    game.GetSchedule().Add(0.06f, "cat 3 1.000000");
    game.GetSchedule().Add(0.06f, "cat 5 1.000000");

    Tick(game);
    EXPECT_EQ(std::vector<int>{3}, HolesUp(game));
    EXPECT_FLOAT_EQ(0.02f, game.GetElapsed());
    Tick(game);
    Tick(game);
    EXPECT_EQ((std::vector<int>{3, 5}), HolesUp(game));
    EXPECT_EQ(2, game.GetMiceShown());
    // Whacks are refused for a hole without a mouse, a mouse already whacked, an object that is no
    // square of this game, and null. The one accepted whack makes the single sound.
    EXPECT_FALSE(game.Whack(game.GetHoles()[0].square));
    EXPECT_TRUE(game.Whack(game.GetHoles()[5].square));
    EXPECT_EQ(std::vector<std::string>{MouseWhack::kWhackSound}, SoundsTried());
    EXPECT_FALSE(game.Whack(game.GetHoles()[5].square));
    EXPECT_FALSE(game.Whack(std::make_shared<MouseObject>()));
    EXPECT_FALSE(game.Whack(nullptr));
    // Five ticks cover the 0.1 seconds of the mouse on hole 3, and the limit keeps the test from
    // hanging if that mouse never hides.
    for (int tick = 0; tick < 5 && game.GetMiceUp() > 0; ++tick) {
        Tick(game);
    }
    EXPECT_EQ(std::vector<int>{}, HolesUp(game));
    EXPECT_EQ(1, game.GetHits());
    EXPECT_EQ(2, game.GetMiceShown());
    EXPECT_EQ(game.GetHoles()[3].offImage, game.GetHoles()[3].square->GetSprite()->GetTexture());
    EXPECT_FALSE(game.GetHoles()[3].mouse->IsActive());
    EXPECT_TRUE(SoundsTried().empty());
}

TEST_F(MouseWhackTest, TheEndDecidesByHalfTheMiceShownAndReportsOnce)
{
    // Half is enough: 30 of 60 wins, while 29 of 59 is about 49.2 percent and loses. Percentages
    // are cut, not rounded, so 2 of 3 shows 66%. With 0 of 0 the game counts as lost, yet the
    // perfect counter rises, as the hits equal the mice shown. The menu's text ends in 100 even
    // for the loss at 0%, so that number is not the percentage.
    const struct {
        const char* name;
        int hits, shown;
        bool menu, platform;
        bool won;
        const char* report;
        int perfect, wins;
        std::vector<std::string> menuReports;
        int platformWins, platformLosses;
    } cases[] = {
        {"exactly half", 30, 60, false, true, true, "30 of 60: 50% Won", 0, 1, {}, 1, 0},
        {"just under half", 29, 59, false, true, false, "29 of 59: 49% Lost", 0, 0, {}, 0, 1},
        {"perfect", 60, 60, true, true, true, "60 of 60: 100% Won", 1, 1, {"won 100"}, 0, 0},
        {"two thirds truncated", 2, 3, false, false, true, "2 of 3: 66% Won", 0, 1, {}, 0, 0},
        {"lost in the menu", 0, 1, true, false, false, "0 of 1: 0% Lost", 0, 0, {"lost 100"}, 0, 0},
        {"no mouse appeared", 0, 0, false, true, false, "0 of 0: 0% Lost", 1, 0, {}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The game record lives on from case to case, so the counters have to start at 0 again.
        Record().IntMetrics[MouseWhack::kPerfectCounter] = 0;
        Record().IntMetrics[MouseWhack::kWinsCounter] = 0;
        std::unique_ptr<MinigameTest::ReportListeningMenu> menu = c.menu ? std::make_unique<MinigameTest::ReportListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform
            = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        MouseWhack game;
        ClearSchedule(game);
        Play(game, c.hits, c.shown);
        game.AdvanceClock(MouseWhack::kGameSeconds);
        game.EndIfOver();
        // The second call must change nothing; a repeated report would show in the menu's list,
        // the platform's counts and the counters.
        game.EndIfOver();

        ASSERT_TRUE(game.IsGameOver());
        EXPECT_EQ(c.won, game.HasWon());
        EXPECT_NE(game.HasWon(), game.HasLost());
        EXPECT_EQ(TString(c.report), game.GetResultPanel().GetText()->GetText());
        EXPECT_EQ(TString("Whack"), game.GetResultPanel().GetTitle()->GetText());
        EXPECT_EQ(c.perfect, Metric(MouseWhack::kPerfectCounter));
        EXPECT_EQ(c.wins, Metric(MouseWhack::kWinsCounter));
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.platformWins);
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.platformLosses);
        // The squares take no click any more; the OK button does.
        for (const MouseHole& hole : game.GetHoles()) {
            EXPECT_EQ(TString(""), game.GetMouseObjects().FindName(hole.square.get()));
        }
        EXPECT_EQ(TString("dlg_ok_btn"),
            game.GetMouseObjects().FindName(game.GetResultPanel().GetOkButton().get()));
    }
}

TEST_F(MouseWhackTest, APerfectWinRaisesThePerfectGamesCounterBeforeTheWinsCounter)
{
    // Counter 14 reaching 1 awards trophy 12 and counter 6 reaching 10 trophy 13; the pop-up
    // takes them in award order.
    TrophyShow trophies;
    std::vector<int> announced;
    trophies.SetIconSource([&announced](int, int number) {
        announced.push_back(number);
        return std::shared_ptr<TTexture>();
    });
    // One win short of ten, so this game reaches both awards at once: three hits of three also
    // make it a perfect one.
    Record().IntMetrics[MouseWhack::kWinsCounter] = 9;
    MouseWhack game;
    ClearSchedule(game);
    Play(game, 3, 3);
    game.AdvanceClock(MouseWhack::kGameSeconds);
    game.EndIfOver();
    ASSERT_EQ(2u, trophies.GetQueuedCount());
    // Takes the first trophy from the queue. Seeing 12 alone shows that the perfect counter was
    // raised first.
    trophies.Update(0.0f);
    EXPECT_EQ(std::vector<int>{12}, announced);
}

TEST_F(MouseWhackTest, TheHelpLineCountsDownAndMiceUpAtTheEndKeepTheGameGoing)
{
    MouseWhack game;
    ClearSchedule(game);
    // Due just before the 60 seconds are over. Its 0.2 seconds outlast the two ticks between its
    // pop-up and the whack.
    game.GetSchedule().Add(59.99f, "cat 7 0.200000");
    EXPECT_EQ("0/0 60s", Help(game));
    Tick(game);
    // After one tick 59.98 seconds are left, and the line drops the fraction.
    EXPECT_EQ("0/0 59s", Help(game));
    // Jumps to 59.97, so the next tick ends at 59.99 and the one after it at 60.01.
    game.AdvanceClock(59.97f - game.GetElapsed());
    Tick(game);
    EXPECT_EQ(std::vector<int>{7}, HolesUp(game));
    Tick(game);
    ASSERT_GE(game.GetElapsed(), MouseWhack::kGameSeconds);
    EXPECT_EQ("0/1 0s", Help(game));
    EXPECT_FALSE(game.IsGameOver());
    // The clock has stopped; the whack still counts, and the game ends on the next tick.
    const float stopped = game.GetElapsed();
    Tick(game);
    EXPECT_EQ(stopped, game.GetElapsed());
    EXPECT_TRUE(game.Whack(game.GetHoles()[7].square));
    EXPECT_FALSE(game.IsGameOver());
    Tick(game);
    EXPECT_EQ("1/1 0s", Help(game));
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_TRUE(game.HasWon());
}

TEST_F(MouseWhackTest, ClicksWhackUntilTheEndAndAfterItOnlyOkActsClosingOnTheNextTick)
{
    MinigamePlatform platform;
    MouseWhack& game = *OpenGame();
    ClearSchedule(game);
    for (MouseHole& hole : game.GetHoles()) {
        // Pictures of known size keep the squares apart, as neighbours lie 144 or 158 away. The
        // sprite needs its texture set as well, since assigning offImage alone does not change
        // what it shows.
        hole.offImage = Picture("minigames/test_off.png", 100, 90);
        hole.onImage = Picture("minigames/test_on.png", 100, 90);
        hole.square->GetSprite()->SetTexture(hole.offImage);
        hole.square->SetHitThreshold(0);
    }
    const TPoint pause = ClickableAt(game.GetPauseButton(), 734, 18);
    const TPoint skip = ClickableAt(game.GetSkipButton(), 734, 58);
    const TPoint ok = ClickableOk(game);
    ASSERT_TRUE(game.GetSkipButton()->IsActive());

    game.ShowMouse(2, 1.0f);
    Click(game, SquarePoint(1));
    EXPECT_EQ(0, game.GetHits());
    Click(game, SquarePoint(2));
    EXPECT_EQ(1, game.GetHits());
    EXPECT_EQ(0, game.GetMiceUp());

    game.AdvanceClock(MouseWhack::kGameSeconds);
    game.EndIfOver();
    ASSERT_TRUE(game.IsGameOver());
    EXPECT_EQ(1, platform.GetWinCount());
    // Asks for a mouse again, so the click on square 2 would have something to hit if the game
    // still took clicks.
    game.ShowMouse(2, 1.0f);
    ExpectReleasesRefused(game, {pause, skip, SquarePoint(2)});
    EXPECT_EQ(1, game.GetHits());
    EXPECT_EQ(manager->GetTopModal(), TopNamed("whack_a_mouse"));
    ExpectOkClosesOnTheNextTick(game, ok, "whack_a_mouse");
}

TEST_F(MouseWhackTest, PausingOpensThePauseDialogAndTheFirstTickAfterwardsCountsOneShortStep)
{
    const struct {
        const char* name;
        void (*pause)(MouseWhack&);
    } cases[] = {
        {"escape key", [](MouseWhack& game) { EXPECT_TRUE(game.OnKeyPress(char(27))); }},
        {"pause button", [](MouseWhack& game) { Click(game, ClickableAt(game.GetPauseButton(), 734, 18)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseWhack& game = *OpenGame();
        ClearSchedule(game);
        EXPECT_FALSE(game.OnKeyPress('a'));
        // The value -101 shares its low seven bits with 27, so this shows that the key is compared
        // whole.
        EXPECT_FALSE(game.OnKeyPress(char(-101)));
        EXPECT_NE(nullptr, TopNamed("whack_a_mouse"));
        Tick(game);
        Tick(game);
        const float before = game.GetElapsed();
        c.pause(game);
        EXPECT_NE(nullptr, TopNamed("pause"));
        // The clock runs on by 5000 while the pause dialog is open, but the next step still counts
        // 0.02 seconds like a normal tick.
        data->now += 5000;
        game.Animate();
        EXPECT_FLOAT_EQ(before + 0.02f, game.GetElapsed());
        CloseAllDialogs();
    }
}

TEST_F(MouseWhackTest, QuitClosesTheGameWhateverFollowsAndSkipWithoutAPlatformDoesNothing)
{
    // A binding of another window stays: the game never binds the global.
    Run("OnGameMessage = function(text) heard = text end");
    MouseWhack* game = OpenGame();
    ASSERT_NE(nullptr, game);
    // Without a platform, skip has no effect. The other two show that quit must match as a whole
    // word and in lower case.
    for (const char* ignored : {"skip", "quitter", "Quit"}) {
        MouseWhack::OnGameMessage(game, ignored);
        Settle();
        ASSERT_NE(nullptr, TopNamed("whack_a_mouse")) << ignored;
    }
    MouseWhack::OnGameMessage(game, "quit now");
    Settle();
    EXPECT_EQ(nullptr, TopNamed("whack_a_mouse"));
    EXPECT_EQ(nullptr, LiveScreens::GetLive(LiveScreens::kMouseWhack));
    // The handler set before the game opened still answers, so neither opening nor closing the
    // game replaced it.
    Run("OnGameMessage('still bound')");
    EXPECT_EQ("still bound", GlobalText("heard"));
}

} // namespace
