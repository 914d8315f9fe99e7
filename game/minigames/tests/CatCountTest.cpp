/*
 * Checks the cat-counting game from its random set-up to its report. A game passes through a start
 * panel, three seconds of walking cats, a guess panel and the result, and the fixture's phase
 * names tell the tests where it stands. Most tests go to the guess panel, then set the number of
 * cats and the guess before they confirm, because the confirming click decides the game at once.
 * The report follows after the panel has slid away.
 */
#include "game/minigames/catcounting/CatCount.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/tests/ReportListeningMenu.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/CatCountFixture.h"
#include "game/shop/pets/Cat.h"

#include <string>
#include <vector>

using namespace Velt;

namespace {

using CatCountTest = MinigameTest::CatCountFixture;

// Rebuilds the set-up from the same seeds and compares value by value. The order of the draws is
// part of what is checked: one draw more, fewer or swapped shifts everything after it.
TEST_F(CatCountTest, TheSetUpDrawsTheSquaresThenTheirLightsThenTheCatsThenTheCountedKind)
{
    for (const unsigned seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        // The platform's draws after those of the paw backdrop, which the window makes first.
        SeedRandom(seed);
        { PawBackground backdrop; }
        std::vector<std::uint32_t> draws;
        // Three draws for each cat, for column, row and kind, and one last draw for the kind to be
        // counted.
        for (int i = 0; i < 3 * CatCount::kCatTotal + 1; ++i) {
            draws.push_back(TPlatform::GetInstance()->Random());
        }
        SeedRandom(seed);
        CatCount game;
        // The squares take their values from a sequence of their own, started from the same seed,
        // so they use up none of the draws noted above.
        TRand15 fractions(seed);
        ASSERT_EQ(9u, game.GetSquares().size());
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            const BlinkSquare& square = game.GetSquares()[std::size_t(k)];
            // A draw of 0 gives 0.8 s and the highest, 32767, gives 1.4 s. The period has to be
            // drawn before the timer, which is a fraction of it.
            const float period = 0.8f + 0.6f * float(double(fractions.Next()) / 32767.0);
            EXPECT_FLOAT_EQ(period, square.blinkPeriod);
            EXPECT_FLOAT_EQ(float(double(fractions.Next()) / 32767.0) * period, square.blinkTimer);
            // Square 5 is in the middle column and the bottom row: 400 + 0 and 300 + 144.
            EXPECT_EQ(TVec2(400.0f + 158.0f * float(k / 3 - 1), 300.0f + 144.0f * float(k % 3 - 1)),
                square.square->GetSpritePosition());
        }
        // A second loop, because the lights are drawn after the periods and timers of all nine
        // squares, from the 19th draw on. Joined with the loop above, it would read the wrong
        // numbers.
        for (const BlinkSquare& square : game.GetSquares()) {
            EXPECT_EQ(fractions.Next() % 2 == 0, square.lit);
            EXPECT_EQ(square.lit ? square.onImage : square.offImage, square.square->GetSprite()->GetTexture());
        }
        ASSERT_EQ(std::size_t(CatCount::kCatTotal), game.GetCats().size());
        // One entry for each cat and nothing else: the squares are not in this list.
        EXPECT_EQ(std::size_t(CatCount::kCatTotal), game.GetDrawList().GetEntries().size());
        for (int k = 0; k < CatCount::kCatTotal; ++k) {
            SCOPED_TRACE(k);
            const Cat& cat = *game.GetCats()[std::size_t(k)];
            // Cat k owns three draws in a row from 3 * k, so cat 2 uses draws 6, 7 and 8.
            const int column = int(draws[std::size_t(3 * k)] % 6u);
            const int row = int(draws[std::size_t(3 * k + 1)] % 6u);
            EXPECT_EQ(column, cat.GetTileXY().x);
            EXPECT_EQ(row, cat.GetTileXY().y);
            // The remainder is 0 to 2 and kinds are numbered from 1, hence the added 1.
            EXPECT_EQ(int(draws[std::size_t(3 * k + 2)] % 3u) + 1, cat.GetPetType());
            // The far corner, column 5 and row 5, lies at 202 + 395 = 597 and 120 + 360 = 480.
            EXPECT_EQ(TVec2(202.0f + 79.0f * float(column), 120.0f + 72.0f * float(row)), cat.GetFloorPoint());
            EXPECT_TRUE(cat.IsOverlayOff());
        }
        EXPECT_EQ(int(draws.back() % 3u) + 1, game.GetCountedKind());
        // The cat shown on the panel must be of the counted kind, or the player would be told to
        // count the wrong cats.
        EXPECT_EQ(game.GetCountedKind(), game.GetGuessPanel().GetSampleCat()->GetPetType());
    }
}

// Looks at the game before its first tick, when the panel's controls are not yet registered and
// the countdown has not begun.
TEST_F(CatCountTest, AtTheStartOnlyThePauseButtonIsClickableAndThePanelWaitsAtTheCentre)
{
    CatCount game;
    GuessPanel& panel = game.GetGuessPanel();
    EXPECT_EQ(1, game.GetMouseObjects().GetCount());
    EXPECT_EQ(TString("mouseobject_0"), game.GetMouseObjects().FindName(game.GetPauseButton().get()));
    EXPECT_FALSE(game.GetSkipButton()->IsActive());
    EXPECT_TRUE(panel.IsVisible());
    // The panel counts as sliding although it starts at the centre. This holds its controls back
    // for the length of a slide.
    EXPECT_TRUE(panel.IsSliding());
    EXPECT_EQ(GuessPanel::kCentre, panel.GetSlideFrom());
    EXPECT_EQ(GuessPanel::kCentre, panel.GetBackground()->GetSpritePosition());
    EXPECT_EQ(TString("Count the cats!"), panel.GetText()->GetText());
    EXPECT_EQ(TString("0"), panel.GetNumber()->GetText());
    // One step for each guess from 0 to 15.
    EXPECT_EQ(16, panel.GetScrollbar()->GetStepCount());
    // Three seconds are 150 ticks of 20 ms. The time stays full until the start panel has left.
    EXPECT_EQ(3.0f, game.GetCountdown());
    EXPECT_EQ(TString("Counting"), game.GetTitle()->GetText());
    EXPECT_EQ(6, game.GetFloorGrid()->GetWidth());
    EXPECT_EQ(6, game.GetFloorGrid()->GetHeight());
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kCatCount), static_cast<LiveScreen*>(&game));
}

// Each row makes a click or some ticks and names the state afterwards. A slide takes about 50
// ticks: after the first confirm the watching starts near tick 50 and ends near 200, and the guess
// panel stands near 250, so the rows that end at 195, 220, 240 and 255 fall on either side of
// these changes.
TEST_F(CatCountTest, ThePhasesFollowTheSlidesAndTheCountdownAndOnlyTheWatchingMovesTheCats)
{
    CatCount game;
    const struct {
        const char* action;
        int ticks;
        const char* phase;
        bool controlsRegistered;
        bool catsWalk;
    } steps[] = {
        {"", 25, "start arriving", false, false},
        {"", 30, "start up", true, false},
        {"", 100, "start up", true, false},
        {"confirm", 0, "leaving", false, false},
        {"", 25, "leaving", false, false},
        {"", 30, "watching", false, true},
        {"", 100, "watching", false, true},
        {"", 40, "watching", false, true},
        // The watching ends a few ticks into this step, as it begins a few ticks into the
        // step that reaches it.
        {"", 25, "guess arriving", false, true},
        {"", 20, "guess arriving", false, false},
        {"", 15, "guess up", true, false},
        {"confirm", 0, "leaving", false, false},
        {"", 25, "leaving", false, false},
        {"", 30, "result", false, false},
        {"", 50, "result", false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.action << " " << step.ticks << " " << step.phase);
        // Taken before the click and the ticks, so the comparison below covers the whole step. One
        // cat that moved is enough to make the lists differ.
        const std::vector<TVec2> before = CatPoints(game);
        // These rows have no ticks, so the phase must change to leaving in the click itself.
        if (std::string(step.action) == "confirm") {
            Click(game, ConfirmPoint(game));
            EXPECT_FALSE(game.HasWon() && game.HasLost());
        }
        Ticks(game, step.ticks);
        EXPECT_EQ(step.phase, Phase(game));
        // The confirm button and the scroll bar come and go together, and are registered only
        // while the panel stands still at the centre.
        EXPECT_EQ(step.controlsRegistered, IsRegistered(game, game.GetGuessPanel().GetConfirm().get()));
        EXPECT_EQ(step.controlsRegistered, IsRegistered(game, game.GetGuessPanel().GetScrollbar().get()));
        EXPECT_EQ(step.catsWalk, before != CatPoints(game));
        if (Phase(game) == "watching" || Phase(game) == "start up") {
            // The start panel's confirm decides nothing.
            EXPECT_FALSE(game.HasWon());
            EXPECT_FALSE(game.HasLost());
        }
    }
    EXPECT_TRUE(game.HasReported());
    // Exactly zero: the countdown does not run on below it.
    EXPECT_EQ(0.0f, game.GetCountdown());
}

// Tries the button while the panel arrives, leaves and is away. An early click must not be
// remembered, and a second one must not restart the slide.
TEST_F(CatCountTest, ClicksOnTheConfirmButtonDuringSlidesDoNothing)
{
    CatCount game;
    Ticks(game, 10);
    EXPECT_FALSE(game.OnMouseUp(ConfirmPoint(game)));
    Click(game, ConfirmPoint(game));
    // With the 10 ticks above this makes 55, enough for the slide. The phase is still the start
    // panel, so the early click did nothing.
    Ticks(game, 45);
    ASSERT_EQ("start up", Phase(game));
    // The panel leaves: the click's answer says the panel still shows.
    game.OnMouseMove(ConfirmPoint(game));
    game.OnMouseDown(ConfirmPoint(game));
    EXPECT_FALSE(game.OnMouseUp(ConfirmPoint(game)));
    Ticks(game, 10);
    Click(game, ConfirmPoint(game));
    // Again 55 ticks since the valid click. Had the second click begun the slide anew, the panel
    // would still be leaving.
    Ticks(game, 45);
    EXPECT_EQ("watching", Phase(game));
    // True because the panel no longer shows. Its target is still the parking place, so the click
    // did not call it back.
    EXPECT_TRUE(game.OnMouseUp(ConfirmPoint(game)));
    EXPECT_EQ(GuessPanel::kParking, game.GetGuessPanel().GetSlideTo());
}

// Lists guesses on both sides of the limit: for a count of 7, 6 to 8 win while 5 and 9 lose.
// Counts 0 and 15 lie at the ends of the scale, where one of the two neighbours does not exist.
TEST_F(CatCountTest, AGuessWithinOneOfTheCountWinsAndOnlyAWinRaisesCounterFive)
{
    const struct {
        int count;
        std::vector<int> winning;
        std::vector<int> losing;
    } cases[] = {
        {0, {0, 1}, {2, 15}},
        {7, {6, 7, 8}, {5, 9, 0}},
        {15, {14, 15}, {13, 0}},
        {1, {0, 1, 2}, {3}},
    };
    for (const auto& c : cases) {
        for (const bool expectWin : {true, false}) {
            for (const int guess : expectWin ? c.winning : c.losing) {
                SCOPED_TRACE(testing::Message() << "count " << c.count << " guess " << guess);
                // The rule is asked directly first, then a whole game is played with the same
                // numbers, which shows that the game uses it.
                EXPECT_EQ(expectWin, CatCount::IsWinningGuess(c.count, guess));
                Record().IntMetrics[CatCount::kWinsCounter] = 0;
                CatCount game;
                ReachGuessPanel(game);
                // Set after the watching and before the confirm, the moment at which the cats are
                // counted.
                SetCount(game, c.count);
                SetGuess(game, guess);
                Click(game, ConfirmPoint(game));
                // Decided at once, before any tick. The report and the counter are checked after
                // the panel has left.
                EXPECT_EQ(expectWin, game.HasWon());
                EXPECT_EQ(!expectWin, game.HasLost());
                Ticks(game, 55);
                ASSERT_TRUE(game.IsReportShown());
                // For a count of 7 and a guess of 6 the text is "7 cats / 6: Won".
                EXPECT_EQ(std::to_string(c.count) + " cats / " + std::to_string(guess) + ": "
                        + (expectWin ? "Won" : "Lost"),
                    game.GetResultPanel().GetText()->GetText().c_str());
                EXPECT_EQ(TString("Counting"), game.GetResultPanel().GetTitle()->GetText());
                EXPECT_EQ(expectWin ? 1 : 0, Game().GetIntMetric(CatCount::kWinsCounter));
            }
        }
    }
}

// With both hosts running, the menu gets the result and the platform gets none, as the first case
// shows.
TEST_F(CatCountTest, TheResultGoesOnceToTheRunningHost)
{
    const struct {
        const char* name;
        bool win, menu, platform;
        std::vector<std::string> menuReports;
        int platformWins, platformLosses;
    } cases[] = {
        {"a win in the menu", true, true, true, {"won 100"}, 0, 0},
        {"a loss in the menu", false, true, false, {"lost 100"}, 0, 0},
        {"a win under the platform", true, false, true, {}, 1, 0},
        {"a loss under the platform", false, false, true, {}, 0, 1},
        {"no host", false, false, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MinigameTest::ReportListeningMenu> menu = c.menu ? std::make_unique<MinigameTest::ReportListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        CatCount game;
        // Depends on the platform alone: the skip button is there even when the menu runs as well.
        EXPECT_EQ(c.platform, game.GetSkipButton()->IsActive());
        ReachGuessPanel(game);
        SetCount(game, 4);
        SetGuess(game, c.win ? 4 : 12);
        Click(game, ConfirmPoint(game));
        // Far longer than the slide needs, so that a result sent again on later ticks would be
        // noticed.
        Ticks(game, 200);
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.platformWins);
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.platformLosses);
        EXPECT_EQ(TString("dlg_ok_btn"), game.GetMouseObjects().FindName(game.GetResultPanel().GetOkButton().get()));
    }
}

TEST_F(CatCountTest, TheNumberFollowsAPressAndADragOfTheKnob)
{
    CatCount game;
    ReachGuessPanel(game);
    GuessPanel& panel = game.GetGuessPanel();
    EXPECT_EQ(TString("0"), panel.GetNumber()->GetText());
    // The rail runs from x = 300 to 500 in 16 stretches of 12.5. At 410 the guess is 110 / 12.5 =
    // 8.8, cut to 8, and at 340 it is 3.2, cut to 3. During a drag the height does not matter, and
    // a point left of the rail gives 0.
    const struct {
        const char* event;
        TPoint point;
        const char* number;
    } events[] = {
        {"move", TPoint(300, 350), "0"},
        {"down", TPoint(301, 350), "0"},
        {"move", TPoint(400, 350), "8"},
        {"move", TPoint(410, 120), "8"},
        {"move", TPoint(499, 300), "15"},
        {"move", TPoint(200, 350), "0"},
        {"move", TPoint(340, 351), "3"},
        {"up", TPoint(340, 351), "3"},
        // Not dragging any more: a move over the rail leaves the number.
        {"move", TPoint(480, 350), "3"},
        {"down", TPoint(480, 350), "14"},
        {"up", TPoint(480, 350), "14"},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(testing::Message() << e.event << " " << e.point.x << ", " << e.point.y);
        const std::string event = e.event;
        if (event == "move") {
            game.OnMouseMove(e.point);
        } else if (event == "down") {
            game.OnMouseDown(e.point);
        } else {
            // False because the panel still shows: letting go of the knob confirms nothing.
            EXPECT_FALSE(game.OnMouseUp(e.point));
        }
        EXPECT_EQ(TString(e.number), panel.GetNumber()->GetText());
        EXPECT_EQ(std::stoi(e.number), panel.GetGuess());
    }
}

// After the result the old controls are tried again, the panel's own included, to show that none
// of them reacts or reports a second time.
TEST_F(CatCountTest, AfterTheResultOnlyOkActsAndClosesTheGameOnTheNextTick)
{
    MinigamePlatform platform;
    CatCount& game = *OpenGame();
    ReachGuessPanel(game);
    SetCount(game, 3);
    SetGuess(game, 3);
    Click(game, ConfirmPoint(game));
    Ticks(game, 55);
    ASSERT_TRUE(game.IsReportShown());
    const TPoint pause = ClickableAt(game.GetPauseButton(), 734, 18);
    const TPoint skip = ClickableAt(game.GetSkipButton(), 734, 58);
    // The points of the confirm button and the rail are tried too, although the panel has left the
    // centre.
    ExpectReleasesRefused(game, {pause, skip, ConfirmPoint(game), TPoint(300, 350)});
    Settle();
    EXPECT_EQ(manager->GetTopModal(), TopNamed("cat_count"));
    EXPECT_EQ(1, platform.GetWinCount());
    const TPoint ok = ClickableOk(game);
    ExpectOkClosesOnTheNextTick(game, ok, "cat_count");
    // The closed game must also have left the list of live screens, where a pointer to it would be
    // stale.
    EXPECT_EQ(nullptr, LiveScreens::GetLive(LiveScreens::kCatCount));
}

TEST_F(CatCountTest, EachSquareSwitchesItsPictureOnItsOwnPeriod)
{
    CatCount game;
    BlinkSquare& square = game.GetSquares()[4];
    // The timer runs down by 0.02 a tick: 0.01 is left after the first and the second passes zero,
    // which switches the light and starts a new period of 0.1. Three ticks later time is still
    // left, and three more pass zero again.
    square.blinkPeriod = 0.1f;
    square.blinkTimer = 0.03f;
    const bool lit = square.lit;
    const struct {
        int ticks;
        bool switched;
    } steps[] = {{1, false}, {1, true}, {3, true}, {3, false}};
    for (const auto& step : steps) {
        Ticks(game, step.ticks);
        // Compared with the light at the start, so after two switches the answer is false again.
        EXPECT_EQ(step.switched, square.lit != lit) << square.blinkTimer;
        EXPECT_EQ(square.lit ? square.onImage : square.offImage, square.square->GetSprite()->GetTexture());
    }
}

} // namespace
