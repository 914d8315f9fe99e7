/*
 * Plays the dance floor game tick by tick and checks its nine squares, the run of idle spells and
 * moves, the scoring of clicks, the red cross, the end report and the drawing order. The middle
 * cat leads: an idle run and a move alternate, and the current move's number, 4 while idle,
 * decides which click is a hit. Tests that measure time tick up to the edge of a run and take the
 * tick that ends it themselves, while the others jump ahead with the fixture's helpers. Wherever a
 * host, menu or platform, takes part, it is made before the game and outlives it or its use in the
 * test.
 */
#include "game/minigames/dancefloor/CatCatRevolution.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/tests/ReportListeningMenu.h"
#include "game/minigames/menu/MinigameOption.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/CatCatRevFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A picture that notes its name in a shared list each time it is drawn.
class NotedPicture final : public PixelTexture {
public:
    // The list is held by reference, so it has to outlive the picture. The name travels as the
    // texture's file name and is read back from there when the picture is drawn.
    NotedPicture(const char* name, std::vector<std::string>& drawn) : PixelTexture(8, 8, name), m_drawn(drawn) {}
    // Puts nothing on the screen. The order of the names in the list is therefore the order of the
    // draw calls.
    void DrawSprite(const TDrawSpec&) override { m_drawn.push_back(GetFileName().c_str()); }

private:
    std::vector<std::string>& m_drawn;
};

using CatCatRevolutionTest = MinigameTest::CatCatRevFixture;

// Squares are numbered down the columns, so square 5 is column 5 / 3 = 1 and row 5 % 3 = 2. The
// other tests rely on this numbering when they take 0 and 8 as outer squares and 4 as the middle
// one.
TEST_F(CatCatRevolutionTest, TheFloorLiesColumnByColumnWithTheMiddleCatAloneOnItsTile)
{
    CatCatRevolution game;
    ASSERT_EQ(9u, game.GetSquares().size());
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const DanceSquare& square = game.GetSquares()[std::size_t(k)];
        EXPECT_EQ(k / 3, square.column);
        EXPECT_EQ(k % 3, square.row);
        EXPECT_EQ(SquarePosition(k), square.floor.square->GetSpritePosition());
        EXPECT_EQ(square.floor.offImage, square.floor.square->GetSprite()->GetTexture());
        EXPECT_NE(nullptr, square.floor.offImage);
        EXPECT_FALSE(square.floor.lit);
        // The timer starts somewhere within the square's own period, both ends allowed, so its
        // limit is the period just read and not the fixed 1.4.
        EXPECT_GE(square.floor.blinkPeriod, 0.8f);
        EXPECT_LE(square.floor.blinkPeriod, 1.4f);
        EXPECT_GE(square.floor.blinkTimer, 0.0f);
        EXPECT_LE(square.floor.blinkTimer, square.floor.blinkPeriod);
        ASSERT_NE(nullptr, square.dancer);
        EXPECT_EQ(k == 4, square.dancer->IsActive());
        // Square 5, in column 1 and row 2, has its cat at 250 + 150 = 400 and 150 + 300 = 450.
        EXPECT_EQ(TVec2(250.0f + 150.0f * float(square.column), 150.0f + 150.0f * float(square.row)),
            square.dancer->GetSpritePosition());
        EXPECT_EQ(std::static_pointer_cast<TTexture>(Dance(CatCatRevolution::DanceFile(k))),
            square.dancer->GetSprite()->GetTexture());
        EXPECT_EQ(10, square.frameCount);
        // The first square's name has no number and the next ones count from 2: square 1 is
        // floor_section_2 and square 8 is floor_section_9.
        const TString name = k == 0 ? TString("floor_section") : TString::Format("floor_section_%d", k + 1);
        EXPECT_EQ(square.floor.square, game.GetMouseObjects().Get(name).lock()) << name.c_str();
    }
    EXPECT_EQ(4, game.GetCurrentMove());
    // A dance is over at three cycles. Starting the idle cat at two leaves it a single run, which
    // is how idling takes a third of the time of a move.
    EXPECT_EQ(2, game.GetSquares()[4].cyclesDone);
    EXPECT_FALSE(game.GetRedCross()->IsActive());
    EXPECT_EQ(TString("Dance Floor"), game.GetTitle()->GetText());
    EXPECT_EQ(TString("0 of 0"), game.GetScoreText()->GetText());
    EXPECT_FALSE(game.GetSkipButton()->IsActive());
    // An empty name means that the object is not registered for the mouse, so OK cannot be clicked
    // before the report.
    EXPECT_EQ(TString(""), game.GetMouseObjects().FindName(game.GetResultPanel().GetOkButton().get()));
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kCatCatRevolution), static_cast<LiveScreen*>(&game));
}

// Ticks the game until the middle cat's run (the idle run or the move) is over; the tick
// after it ends the run. The number of ticks taken.
int TickUntilRunOver(CatCatRevolution& game, const std::function<void(CatCatRevolution&)>& tick)
{
    // The limit keeps a dance that never ends from hanging the test. A caller that checks the
    // count then fails, because 1000 lies far outside its range.
    int ticks = 0;
    while (!game.GetSquares()[4].IsDanceOver() && ticks < 1000) {
        tick(game);
        ++ticks;
    }
    return ticks;
}

// Follows one full round without a click: idle run, move, miss, idle again. The tick that ends a
// run is made separately each time, so that the state just before and just after the change can be
// compared.
TEST_F(CatCatRevolutionTest, AnIdleRunThenAMoveOfThreeRunsTowardsAnOuterSquareThenIdleWithAMiss)
{
    CatCatRevolution game;
    DanceSquare& middle = game.GetSquares()[4];
    const auto tick = [this](CatCatRevolution& g) {
        Tick(g);
        // A failed assertion here leaves just this lambda. The loop that called it goes on
        // ticking, and the test still counts as failed.
        ASSERT_EQ(0, g.GetMisses());
    };
    // One idle run of the 10-frame animation, forwards and back at 50 frames a second:
    // about 20 ticks of 20 ms.
    const int idleTicks = TickUntilRunOver(game, [&](CatCatRevolution& g) {
        tick(g);
        ASSERT_EQ(4, g.GetCurrentMove());
    });
    // Twenty frames at 50 a second take 0.4 s, which is 20 ticks. One tick of slack on either side
    // allows for rounding in the summed times.
    EXPECT_GE(idleTicks, 19);
    EXPECT_LE(idleTicks, 21);
    EXPECT_EQ(0, game.GetMoves());
    Tick(game);
    const int move = game.GetCurrentMove();
    ASSERT_NE(4, move);
    // A move is counted when it starts, before it is known whether it will be hit. That is why
    // hits and misses together can be one behind the moves.
    EXPECT_EQ(1, game.GetMoves());
    EXPECT_EQ(std::static_pointer_cast<TTexture>(Dance(CatCatRevolution::DanceFile(move))),
        middle.dancer->GetSprite()->GetTexture());
    // The move: three runs, the first of them begun in the tick that started it.
    const int moveTicks = 1 + TickUntilRunOver(game, [&](CatCatRevolution& g) {
        tick(g);
        ASSERT_EQ(move, g.GetCurrentMove());
    });
    // Measured against the idle run just timed rather than a fixed number: with 20 idle ticks the
    // move may take 58 to 62.
    EXPECT_GE(moveTicks, 3 * idleTicks - 2);
    EXPECT_LE(moveTicks, 3 * idleTicks + 2);
    // The score line changes only with a hit or at the end of a move: the miss comes in the
    // tick that ends the move, with the idle run.
    EXPECT_EQ(TString("0 of 0"), game.GetScoreText()->GetText());
    // This tick closes the move. As nobody hit it, it becomes a miss, and the middle cat returns
    // to its own picture.
    Tick(game);
    EXPECT_EQ(4, game.GetCurrentMove());
    EXPECT_EQ(1, game.GetMisses());
    EXPECT_EQ(1, game.GetMoves());
    EXPECT_EQ(std::static_pointer_cast<TTexture>(Dance(CatCatRevolution::DanceFile(4))),
        middle.dancer->GetSprite()->GetTexture());
    // Back at two cycles, so this idle spell again lasts one run and not three.
    EXPECT_EQ(2, middle.cyclesDone);
    EXPECT_EQ(TString("0 of 1"), game.GetScoreText()->GetText());
}

// No move is hit here, so a game ends by itself after ten misses. Twelve games give 120 moves,
// enough for the fixed seeds to reach each outer square and to repeat one.
TEST_F(CatCatRevolutionTest, MovesGoEveryOuterWaySometimesTwiceInARowAndNeverToTheMiddle)
{
    std::set<int> seen;
    int repeats = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SeedRandom(seed);
        CatCatRevolution game;
        // Reset for every game, so that the last move of one game and the first of the next do not
        // count as a repeat.
        int last = -1;
        while (!game.IsReportShown()) {
            EndRun(game);
            if (game.GetCurrentMove() == 4) {
                // Idle runs are skipped without touching the last move. A repeat thus means two
                // moves in a row to the same square with the idle run between them.
                continue;
            }
            const int move = game.GetCurrentMove();
            ASSERT_GE(move, 0);
            ASSERT_LE(move, 8);
            seen.insert(move);
            repeats += move == last ? 1 : 0;
            last = move;
        }
        EXPECT_EQ(10, game.GetMoves()) << seed;
    }
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 5, 6, 7, 8}), seen);
    EXPECT_GT(repeats, 0);
}

// Each case opens a new game and makes its clicks without a tick in between, so the move cannot
// end and the red cross loses no time before the checks.
TEST_F(CatCatRevolutionTest, ClicksCountOnlyOnTheMovesSquareOncePerMoveAndWrongOnesShowTheRedCross)
{
    enum When { kIdle, kInMove };
    const struct {
        const char* name;
        When when;
        // Squares clicked in turn: -1 stands for the move's own square, -2 for a wrong outer one.
        std::vector<int> clicks;
        int hits;
        bool cross;
        // Read only when a cross is expected; the 0 in the other cases has no meaning.
        int crossOn; // the square under the red cross; -2 the wrong outer one
        std::vector<std::string> sounds;
    } cases[] = {
        {"an outer square while idle", kIdle, {0}, 0, true, 0, {}},
        {"every outer square while idle", kIdle, {0, 1, 2, 3, 5, 6, 7, 8}, 0, true, 8, {}},
        {"the middle square", kInMove, {4}, 0, false, 0, {}},
        {"a wrong square in a move", kInMove, {-2}, 0, true, -2, {}},
        {"the right square", kInMove, {-1}, 1, false, 0, {CatCatRevolution::kHitSound}},
        {"the right square twice", kInMove, {-1, -1}, 1, false, 0, {CatCatRevolution::kHitSound}},
        {"wrong, then right", kInMove, {-2, -1}, 1, true, -2, {CatCatRevolution::kHitSound}},
        {"the red cross's place again", kInMove, {-2, -2}, 0, true, -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatCatRevolution& game = *OpenGame();
        // The result is dropped on purpose: the comparison below is meant for the sounds of the
        // clicks, not for those of opening the game.
        SoundsTried();
        if (c.when == kInMove) {
            EndRun(game);
        }
        const int move = game.GetCurrentMove();
        ASSERT_EQ(c.when == kIdle, move == 4);
        // Square 0 serves as the wrong one unless it is the move itself, then 8 does. Both are
        // outer squares, so the click is wrong and never lands on the middle cat.
        const int wrong = move == 0 ? 8 : 0;
        for (int click : c.clicks) {
            // With move 5, the clicks -2 and -1 go to squares 0 and 5; a number from 0 up is taken
            // as the square itself.
            Click(game, SquarePoint(click == -1 ? move : click == -2 ? wrong : click));
        }
        EXPECT_EQ(c.hits, game.GetHits());
        // Left out while idle, because the middle cat is shown whether or not anything was hit.
        if (move != 4) {
            EXPECT_EQ(c.hits == 1, game.GetSquares()[std::size_t(move)].dancer->IsActive());
        }
        EXPECT_EQ(c.cross, game.GetRedCross()->IsActive());
        // Exactly two seconds, since the cross starts with its full time and no tick has passed.
        // After several wrong clicks the last one sets time and place.
        EXPECT_EQ(c.cross ? 2.0f : 0.0f, game.GetRedCrossTime());
        if (c.cross) {
            EXPECT_EQ(SquarePosition(c.crossOn == -2 ? wrong : c.crossOn), game.GetRedCross()->GetSpritePosition());
        }
        EXPECT_EQ(c.sounds, SoundsTried());
        // A wrong click is not a miss. Misses come from moves that end without a hit.
        EXPECT_EQ(0, game.GetMisses());
        CloseAllDialogs();
    }
}

// The second click comes after 50 ticks, or one second. Were the time not renewed, the cross would
// go 50 ticks later, well before the 99 ticks checked here are over.
TEST_F(CatCatRevolutionTest, TheRedCrossStaysTwoSecondsFromTheLastWrongClick)
{
    CatCatRevolution& game = *OpenGame();
    Click(game, SquarePoint(0));
    for (int tick = 0; tick < 50; ++tick) {
        Tick(game);
    }
    EXPECT_TRUE(game.GetRedCross()->IsActive());
    Click(game, SquarePoint(8));
    EXPECT_EQ(SquarePosition(8), game.GetRedCross()->GetSpritePosition());
    for (int tick = 0; tick < 99; ++tick) {
        Tick(game);
    }
    EXPECT_TRUE(game.GetRedCross()->IsActive());
    // The 100th tick reaches two seconds, but rounding may leave a tiny rest of time. The 101st is
    // sure to hide the cross.
    Tick(game);
    Tick(game);
    EXPECT_FALSE(game.GetRedCross()->IsActive());
}

// Covers the narrowest timing: the click falls between the last tick of the dance and the tick
// that closes the move. It must still count as a hit, and the closing tick must not add a miss.
TEST_F(CatCatRevolutionTest, AHitInTheLastTickOfAMoveCountsAndItsCatDancesThreeRunsThenHides)
{
    CatCatRevolution game;
    const auto tick = [this](CatCatRevolution& g) { Tick(g); };
    TickUntilRunOver(game, tick);
    Tick(game);
    const int move = game.GetCurrentMove();
    ASSERT_NE(4, move);
    TickUntilRunOver(game, tick);
    ASSERT_EQ(move, game.GetCurrentMove());
    EXPECT_TRUE(game.ClickSquare(game.GetSquares()[std::size_t(move)].floor.square));
    // The hit updates the line at once, without waiting for the move to end.
    EXPECT_EQ(TString("1 of 1"), game.GetScoreText()->GetText());
    Tick(game);
    EXPECT_EQ(4, game.GetCurrentMove());
    EXPECT_EQ(1, game.GetHits());
    EXPECT_EQ(0, game.GetMisses());
    // The hit cat began its dance in the tick that ended the move and dances on alone, its
    // three runs as long as a move.
    DanceSquare& hit = game.GetSquares()[std::size_t(move)];
    // Starts at 1 because the tick that ended the move above was already the first of this dance.
    int ticks = 1;
    while (!hit.IsDanceOver() && ticks < 1000) {
        ASSERT_TRUE(hit.dancer->IsActive()) << ticks;
        Tick(game);
        ++ticks;
    }
    // Three runs of about 20 ticks make 60, with one tick of slack for each run.
    EXPECT_GE(ticks, 57);
    EXPECT_LE(ticks, 63);
    EXPECT_TRUE(hit.dancer->IsActive());
    Tick(game);
    EXPECT_FALSE(hit.dancer->IsActive());
    // Some 61 ticks have passed since the move ended. The idle run takes 20 and the next move 60,
    // so that move would end near tick 80 and cannot have become a miss yet.
    EXPECT_EQ(0, game.GetMisses());
}

// Plays each list of moves up to the last one with the helper and the last by hand, since a tenth
// hit and a tenth miss end the game at different moments. The fourth case stands at nine hits and
// nine misses before its last move, so neither limit may act early.
TEST_F(CatCatRevolutionTest, TheGameEndsAtTenHitsOrTenMissesAndReportsOnce)
{
    const struct {
        const char* name;
        // Per move: true a hit.
        std::vector<bool> moves;
        bool menu, platform;
        const char* report;
        int perfect, wins;
        std::vector<std::string> menuReports;
        int platformWins, platformLosses;
    } cases[] = {
        {"ten hits without a miss", std::vector<bool>(10, true), false, true, "10 of 10 moves Won", 1, 1, {}, 1, 0},
        {"ten hits and three misses", {true, false, true, true, false, true, true, true, false, true, true, true, true},
            true, false, "10 of 13 moves Won", 0, 1, {"won 100"}, 0, 0},
        {"ten misses", std::vector<bool>(10, false), false, true, "0 of 10 moves Lost", 0, 0, {}, 0, 1},
        {"nine hits and ten misses",
            {true, false, true, false, true, false, true, false, true, false, true, false, true, false, true, false,
                true, false, false},
            true, false, "9 of 19 moves Lost", 0, 0, {"lost 100"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by the cases of the loop, so a win in one would otherwise show up
        // in the next.
        Record().IntMetrics[CatCatRevolution::kPerfectCounter] = 0;
        Record().IntMetrics[CatCatRevolution::kWinsCounter] = 0;
        std::unique_ptr<MinigameTest::ReportListeningMenu> menu = c.menu ? std::make_unique<MinigameTest::ReportListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        CatCatRevolution game;
        // Stops before the last move. Adding 1 to the index instead of subtracting from the size
        // avoids wrapping around for an empty list.
        for (std::size_t k = 0; k + 1 < c.moves.size(); ++k) {
            PlayMove(game, c.moves[k]);
            ASSERT_FALSE(game.IsReportShown()) << k;
        }
        // A tenth hit ends the game in the tick after it, a tenth miss in the tick of the
        // move's end.
        EndRun(game);
        const int last = game.GetCurrentMove();
        ASSERT_NE(4, last);
        if (c.moves.back()) {
            ASSERT_TRUE(game.ClickSquare(game.GetSquares()[std::size_t(last)].floor.square));
            ASSERT_FALSE(game.IsReportShown());
            Tick(game);
            // The move is still current: ten hits end the game without waiting for the dance to
            // finish.
            EXPECT_EQ(last, game.GetCurrentMove());
        } else {
            // Three cycles mark the dance as over, so the next tick closes the move without some
            // 60 ticks being played.
            game.GetSquares()[4].cyclesDone = 3;
            Tick(game);
            EXPECT_EQ(4, game.GetCurrentMove());
        }
        ASSERT_TRUE(game.IsReportShown());
        EXPECT_EQ(int(c.moves.size()), game.GetMoves());
        EXPECT_EQ(TString(c.report), game.GetResultPanel().GetText()->GetText());
        EXPECT_EQ(TString("Dance Floor"), game.GetResultPanel().GetTitle()->GetText());
        // Raised only by a win without a miss: the first case gives 1, the win with three misses
        // gives 0.
        EXPECT_EQ(c.perfect, Record().IntMetrics[CatCatRevolution::kPerfectCounter]);
        EXPECT_EQ(c.wins, Record().IntMetrics[CatCatRevolution::kWinsCounter]);
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.platformWins);
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.platformLosses);
        // The squares leave the mouse's reach with the end of the game, while OK enters it under
        // its dialog name.
        for (const DanceSquare& square : game.GetSquares()) {
            EXPECT_EQ(TString(""), game.GetMouseObjects().FindName(square.floor.square.get()));
        }
        EXPECT_EQ(TString("dlg_ok_btn"), game.GetMouseObjects().FindName(game.GetResultPanel().GetOkButton().get()));
        // The cat keeps to idle runs: no move starts, nothing is counted any more.
        const int hits = game.GetHits(), misses = game.GetMisses();
        // While the game was running, a second ended run would already have brought a move. Five
        // ended runs that all stay at 4 show that the end stops the moves.
        for (int run = 0; run < 5; ++run) {
            EndRun(game);
            EXPECT_EQ(4, game.GetCurrentMove());
        }
        EXPECT_EQ(int(c.moves.size()), game.GetMoves());
        EXPECT_EQ(hits, game.GetHits());
        EXPECT_EQ(misses, game.GetMisses());
        EXPECT_EQ(TString::Format("%d of %d", hits, game.GetMoves()), game.GetScoreText()->GetText());
    }
}

// The platform exists before the game is opened and lives to the end of the test, so it can
// receive the result and show that it came once.
TEST_F(CatCatRevolutionTest, AfterTheEndOnlyOkActsAndItClosesTheGameOnTheNextTick)
{
    MinigamePlatform platform;
    CatCatRevolution& game = *OpenGame();
    const TPoint pause = ClickableAt(game.GetPauseButton(), 734, 18);
    const TPoint skip = ClickableAt(game.GetSkipButton(), 734, 58);
    const TPoint ok = ClickableOk(game);
    for (int k = 0; k < 10; ++k) {
        PlayMove(game, true);
    }
    // The tenth hit takes effect in the tick after it, so one more is needed before the report
    // shows.
    Tick(game);
    ASSERT_TRUE(game.IsReportShown());
    EXPECT_EQ(1, platform.GetWinCount());
    EndRun(game);
    // Neither the buttons nor the squares may take a release now. A square that still did would
    // show the red cross, which the next check rules out.
    ExpectReleasesRefused(game, {pause, skip, SquarePoint(0), SquarePoint(8)});
    EXPECT_FALSE(game.GetRedCross()->IsActive());
    EXPECT_EQ(manager->GetTopModal(), TopNamed("cat_cat_rev"));
    ExpectOkClosesOnTheNextTick(game, ok, "cat_cat_rev");
}

// Replaces the pictures by noting ones and draws a single frame. A hit and a wrong click come
// first, so that a dancing outer cat and the red cross are both visible in it.
TEST_F(CatCatRevolutionTest, AHitCatDrawsOverItsSquareAndUnderTheSquaresAfterIt)
{
    // Declared before the game and the pictures, which are destroyed first; the pictures write
    // into this list.
    std::vector<std::string> drawn;
    CatCatRevolution game;
    EndRun(game);
    const int move = game.GetCurrentMove();
    std::vector<std::shared_ptr<NotedPicture>> pictures;
    auto show = [&](const std::shared_ptr<MouseObject>& object, const std::string& name) {
        pictures.push_back(std::make_shared<NotedPicture>(name.c_str(), drawn));
        object->GetSprite()->SetTexture(pictures.back());
    };
    for (int k = 0; k < 9; ++k) {
        show(game.GetSquares()[std::size_t(k)].floor.square, "square " + std::to_string(k));
        show(game.GetSquares()[std::size_t(k)].dancer, "cat " + std::to_string(k));
    }
    show(game.GetRedCross(), "red cross");
    ASSERT_TRUE(game.ClickSquare(game.GetSquares()[std::size_t(move)].floor.square));
    // Refused as a hit, but it puts up the red cross that the end of the expected list asks for.
    ASSERT_FALSE(game.ClickSquare(game.GetSquares()[std::size_t(move == 0 ? 8 : 0)].floor.square));
    DrawIn2dFrame([&] { game.Draw(); });
    std::vector<std::string> expected;
    for (int k = 0; k < 9; ++k) {
        expected.push_back("square " + std::to_string(k));
        // Hidden cats have noting pictures too, yet leave no name. With move 1 the list begins
        // square 0, square 1, cat 1, square 2.
        if (k == 4 || k == move) {
            expected.push_back("cat " + std::to_string(k));
        }
    }
    expected.push_back("red cross");
    EXPECT_EQ(expected, drawn);
}

TEST_F(CatCatRevolutionTest, TheMenusEntrySevenOpensTheWindowThatTitlesItselfWithTheEntrysLabel)
{
    // Entries are counted from 0, so index 6 is the one whose labels and pictures carry the number
    // 7.
    const MinigameOptionNames names = GetMinigameOptionNames(6);
    EXPECT_EQ(TString(CatCatRevolution::kTitleLabel), names.titleLabel);
    EXPECT_EQ(TString("minigame_7_desc"), names.descriptionLabel);
    EXPECT_EQ(TString("minigames/minigame_7_thumb.png"), names.thumbnail);
    EXPECT_EQ(TString("minigames/minigame_7_screenshot.png"), names.screenshot);
    AddFile("scripts/cat_cat_rev.lua", MinigameTest::ReadSourceAsset("scripts/cat_cat_rev.lua"));
    // The entry's command is Lua text, so it is set into the body of a function to be run as the
    // menu's script would hold it.
    Run(std::string("return function() ") + names.command.c_str() + " end");
    CatCatRevolution* game = TopWindow<CatCatRevolution>("cat_cat_rev", "cat_cat_rev_game");
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(TString("Dance Floor"), game->GetTitle()->GetText());
}

} // namespace
