/*
 * Checks the kitten memory game's layout, step draws, playback timing, scoring rules, end of game
 * and pause, either on a game built directly or on one opened through its script. Most tests drive
 * the game by advancing the fixture's clock and calling its tick, then read the phase, lit
 * sections and counts back through getters. Rule tests call the click handler through the
 * fixture's ClickRight and ClickWrong, while the pointer test sends clicks at screen points. The
 * order matters throughout: a playback must run out before a click counts, so TickToPlayersTurn
 * comes before a click that is meant to score.
 */
#include "core/foundation/TMersenneTwister.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/MinigameLaunch.h"
#include "game/minigames/menu/MinigameOption.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/CatMemoryFixture.h"
#include "game/minigames/tests/ReportListeningMenu.h"
#include "game/shop/pets/Cat.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Adds two things to the shared fixture: opening the game through its script, and recording the
// board as timed spans so that playback and flashes can be compared with a table.
class CatMemoryTest : public MinigameTest::CatMemoryFixture {
protected:
    // The game opened by its script as a host opens it, inside the dialog "cat_memory".
    CatMemoryGame* OpenGame()
    {
        // The script has to be in the fixture's files before OpenScript asks for it by the same
        // path.
        AddFile("scripts/cat_memory.lua", MinigameTest::ReadSourceAsset("scripts/cat_memory.lua"));
        OpenScript("scripts/cat_memory.lua");
        CatMemoryGame* game = TopWindow<CatMemoryGame>("cat_memory", "cat_memory_game");
        // An ASSERT needs a function returning void, so a failure here is only noted and the
        // pointer is returned even when it is null.
        EXPECT_NE(nullptr, game);
        return game;
    }

    // One span of the board's look during a run of ticks: what was lit and for how long.
    struct Span {
        // Section indices in rising order, as LitSections collects them, so two spans compare
        // equal exactly when the same sections are lit.
        std::vector<int> lit;
        // Sum of the tick lengths during which this set stayed lit, so it is exact only to about
        // one 10 ms tick.
        float seconds;
    };

    // Ticks of 10 ms until the game time reaches the seconds, noting the spans of equal lit
    // sections; the game's first tick counts 0.02 s, as every game's first tick does.
    std::vector<Span> Watch(CatMemoryGame& game, float seconds, bool firstTickOfGame = false)
    {
        // Neighbouring spans always differ in their lit sets, because an unchanged set extends the
        // last span. Two flashes of one section therefore stay apart only if a tick saw the board
        // dark between them.
        std::vector<Span> spans;
        float time = 0.0f;
        bool first = firstTickOfGame;
        while (time < seconds) {
            // The clock is moved by hand and Animate called directly, which gives steps of 10 ms,
            // finer than the shared Tick, so that halves of 0.1 s can be measured.
            data->now += 10;
            game.Animate();
            // Pass firstTickOfGame only for a game that has not ticked yet; otherwise the measured
            // time would run 0.01 s ahead of the game's.
            const float dt = first ? 0.02f : 0.01f;
            first = false;
            time += dt;
            // The board is read after the tick, so a tick that changes it is counted wholly to the
            // new span.
            const std::vector<int> lit = LitSections(game);
            if (!spans.empty() && spans.back().lit == lit) {
                spans.back().seconds += dt;
            } else {
                spans.push_back({lit, dt});
            }
        }
        return spans;
    }
};

TEST_F(CatMemoryTest, TheNineSectionsLieColumnByColumnEachWithItsOwnHiddenKittenOnItsTile)
{
    // Eight colours serve nine sections, since lightblue is used twice. The pictures are set up
    // before the game is built, so that its sections can find them.
    for (const char* colour : {"beige", "lightblue", "pink", "purple", "green", "orange", "yellow", "blue"}) {
        Picture((std::string("minigames/") + colour + "_off.png").c_str(), 100, 90);
        Picture((std::string("minigames/") + colour + "_on.png").c_str(), 100, 90);
    }
    CatMemoryGame game;
    ASSERT_EQ(9u, game.GetSections().size());
    EXPECT_EQ(9u, game.GetDrawList().GetEntries().size());
    const char* const colours[] = {"beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow",
        "blue"};
    // Sections are numbered down each column: k = 5 gives column 5 / 3 = 1 and row 5 % 3 = 2, and
    // SectionPoint(5) is (400, 444).
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const FloorSection& section = game.GetSections()[std::size_t(k)];
        EXPECT_EQ(k / 3, section.column);
        EXPECT_EQ(k % 3, section.row);
        EXPECT_FALSE(section.lit);
        EXPECT_EQ(TVec2(float(SectionPoint(k).x), float(SectionPoint(k).y)), section.object->GetSpritePosition());
        ASSERT_NE(nullptr, section.unlitImage);
        ASSERT_NE(nullptr, section.litImage);
        EXPECT_EQ(std::string("minigames/") + colours[k] + "_off.png", section.unlitImage->GetFileName().c_str());
        EXPECT_EQ(std::string("minigames/") + colours[k] + "_on.png", section.litImage->GetFileName().c_str());
        EXPECT_EQ(section.unlitImage, section.object->GetSprite()->GetTexture());
        // Sections 1 and 6 look alike but keep kittens of their own.
        ASSERT_NE(nullptr, section.kitten);
        EXPECT_EQ(k, section.kitten->GetPetType());
        EXPECT_TRUE(section.kitten->IsOverlayOff());
        EXPECT_FALSE(section.kitten->IsActive());
        EXPECT_EQ(section.column, section.kitten->GetTileXY().x);
        EXPECT_EQ(section.row, section.kitten->GetTileXY().y);
        // The floor grid's tiles are spaced 150 apart while the section sprites are 158 by 144
        // apart, so the two positions differ: section 0 is drawn at (242, 156) but its tile lies
        // at (250, 150).
        EXPECT_EQ(TVec2(250.0f + 150.0f * float(section.column), 150.0f + 150.0f * float(section.row)),
            game.GetFloorGrid()->GetTilePosition(section.column, section.row));
    }
    EXPECT_NE(game.GetSections()[1].kitten, game.GetSections()[6].kitten);
    EXPECT_FALSE(AnySectionRegistered(game));
    // A new game already holds one step and starts in playback; the index of -1 means that no step
    // has been reached yet.
    ASSERT_EQ(1u, game.GetSequence().size());
    EXPECT_TRUE(game.IsShowingSequence());
    EXPECT_FALSE(game.IsPlayersTurn());
    EXPECT_EQ(-1, game.GetStepIndex());
    EXPECT_EQ("0 of 6 (12)", std::string(game.GetHelpText()->GetText().c_str()));
    EXPECT_EQ(TString("Memory"), game.GetTitleText()->GetText());
    // No platform runs: no skip button.
    EXPECT_FALSE(game.GetSkipButton()->IsActive());
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kCatMemoryGame), static_cast<LiveScreen*>(&game));
}

TEST_F(CatMemoryTest, MenuEntrySixOpensTheWindowThatTitlesItselfAndItsResultWithEntrySixsTitle)
{
    // The index counts from zero, so 5 is the entry whose label is minigame_6_title.
    const MinigameOptionNames names = GetMinigameOptionNames(5);
    EXPECT_EQ(TString("minigame_6_title"), names.titleLabel);
    AddFile("scripts/cat_memory.lua", MinigameTest::ReadSourceAsset("scripts/cat_memory.lua"));
    // The menu runs the entry's command as the game object's queue runs a script.
    Run(std::string("return function() ") + GetMinigameLaunchCommand(5).c_str() + " end");
    CatMemoryGame* game = TopWindow<CatMemoryGame>("cat_memory", "cat_memory_game");
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(TString("Memory"), game->GetTitleText()->GetText());
    // Six misses are still allowed, so the game goes on into another playback. The seventh, with
    // nothing completed, ends it and brings up the result panel whose title is checked.
    PlayTo(*game, 0, 6);
    TickToPlayersTurn(*game);
    ClickWrong(*game);
    TickToResult(*game);
    EXPECT_EQ(TString("Memory"), game->GetResultPanel().GetTitle()->GetText());
}

TEST_F(CatMemoryTest, EachStepIsDrawnFromThePlatformGeneratorModuloNine)
{
    for (const unsigned seed : {1u, 7u, 2026u}) {
        SeedRandom(seed);
        CatMemoryGame game;
        for (int step = 0; step < 30; ++step) {
            // This is a copy, taken before the game draws: it foretells the next number without
            // advancing the platform's generator. Taken after AppendRandomStep, it would foretell
            // the following step instead.
            TMersenneTwister next = data->GetRandom();
            game.AppendRandomStep();
            EXPECT_EQ(int(next.NextUInt32() % 9u), game.GetSequence().back()) << seed << " step " << step;
        }
        // One step from the construction and thirty appended here.
        EXPECT_EQ(31u, game.GetSequence().size());
    }
}

TEST_F(CatMemoryTest, PlaybackWaitsOneSecondThenLightsEachStepForMostOfItsTime)
{
    CatMemoryGame game;
    // The same section twice in a row comes back lit after the dark end of its first step.
    game.GetSequence() = {4, 4, 2};
    // The wait of 1 s and three steps of 0.75 s end at 3.25 s, so 3.3 s reaches just into the
    // player's turn. Each step is lit for 0.5625 s, three quarters of its time, and dark for
    // 0.1875 s.
    const std::vector<Span> spans = Watch(game, 3.3f, true);
    const struct {
        std::vector<int> lit;
        float seconds;
    } expected[] = {{{}, 1.0f}, {{4}, 0.5625f}, {{}, 0.1875f}, {{4}, 0.5625f}, {{}, 0.1875f}, {{2}, 0.5625f},
        {{}, 0.0f}};
    ASSERT_EQ(std::size(expected), spans.size());
    // The last span is left out because its length depends on where the watch stops: the dark end
    // of step 2 runs on into the player's turn.
    for (std::size_t k = 0; k + 1 < spans.size(); ++k) {
        EXPECT_EQ(expected[k].lit, spans[k].lit) << k;
        EXPECT_NEAR(expected[k].seconds, spans[k].seconds, 0.011f) << k;
    }
    // The lit section shows its kitten; the player's turn began with the last step's end.
    EXPECT_TRUE(game.IsPlayersTurn());
    EXPECT_EQ(0, game.GetStepIndex());
    EXPECT_TRUE(AnySectionRegistered(game));
}

TEST_F(CatMemoryTest, EveryLaterPlaybackOpensWithFiveFlashesOfAllSections)
{
    const struct {
        const char* name;
        bool miss;
    } cases[] = {{"after a completed sequence", false}, {"after a miss", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatMemoryGame game;
        game.GetSequence() = {3};
        TickToPlayersTurn(game);
        // With a sequence of one step, a single right click completes it and a second step is
        // appended, while a miss keeps the sequence as it is. Both lead to a new playback.
        c.miss ? ClickWrong(game) : ClickRight(game);
        EXPECT_FALSE(AnySectionRegistered(game));
        EXPECT_EQ(c.miss ? 1u : 2u, game.GetSequence().size());
        EXPECT_EQ(3, game.GetSequence()[0]);
        // Ten halves of 0.1 s take the first second, and the first step is then lit until about
        // 1.56 s, so 1.6 s is long enough to see it light.
        const std::vector<Span> spans = Watch(game, 1.6f);
        // A right click leaves its section lit through the flash's first dark half.
        const std::vector<int> firstHalf = c.miss ? std::vector<int>() : std::vector<int>{3};
        const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        int lit = 0;
        std::size_t at = 0;
        for (int half = 0; half < 10; ++half, ++at) {
            ASSERT_LT(at, spans.size());
            // Halves alternate starting with a dark one, so the odd halves 1, 3, 5, 7 and 9 are
            // the five flashes.
            const bool on = half % 2 == 1;
            EXPECT_EQ(on ? all : half == 0 ? firstHalf : std::vector<int>(), spans[at].lit) << half;
            EXPECT_NEAR(0.1f, spans[at].seconds, 0.021f) << half;
            lit += on ? 1 : 0;
        }
        EXPECT_EQ(5, lit);
        // The last lit half ends as the first step lights.
        ASSERT_LT(at, spans.size());
        EXPECT_EQ(std::vector<int>{3}, spans[at].lit);
    }
}

TEST_F(CatMemoryTest, TheRulesDecideEachClickByTheCompletedSequencesAndTheMisses)
{
    // Within this test the name hides the fixture's Click function, so the clicks here go through
    // ClickRight and ClickWrong.
    enum Click { kRight, kWrong, kWholeSequence };
    const struct {
        const char* name;
        int completed, misses;
        Click click;
        // After the click: the phase, or the outcome.
        bool replay, playersTurn, won, lost;
        // While the game goes on, the length is one more than the completed count. The twelfth
        // attempt ends the game without growing the sequence: 5 completed and 6 missed, then one
        // more completed, leaves 6 steps, not 7.
        int sequenceLength;
        int completedAfter, missesAfter;
    } cases[] = {
        {"a first miss replays", 0, 0, kWrong, true, false, false, false, 1, 0, 1},
        {"the sixth miss still replays", 5, 5, kWrong, true, false, false, false, 6, 5, 6},
        {"the seventh miss with five completed loses", 5, 6, kWrong, false, false, false, true, 6, 5, 7},
        {"the seventh miss with none completed loses", 0, 6, kWrong, false, false, false, true, 1, 0, 7},
        {"a miss with six completed wins", 6, 0, kWrong, false, false, true, false, 7, 6, 1},
        {"a miss with eight completed wins", 8, 3, kWrong, false, false, true, false, 9, 8, 4},
        {"a completed sequence grows by one", 3, 2, kWholeSequence, true, false, false, false, 5, 4, 2},
        {"the sixth completed with six misses wins on the twelfth attempt", 5, 6, kWholeSequence, false, false,
            true, false, 6, 6, 6},
        {"the twelfth completed without a miss wins with 12", 11, 0, kWholeSequence, false, false, true, false, 12,
            12, 0},
        {"a right click short of the end waits for the next", 2, 1, kRight, false, true, false, false, 3, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatMemoryGame game;
        // PlayTo makes the misses first, which the table relies on: a miss made after six
        // completed sequences would end the game at once. For 8 and 3 it uses up eleven attempts,
        // so the click under test is the twelfth.
        PlayTo(game, c.completed, c.misses);
        TickToPlayersTurn(game);
        const std::vector<int> before = game.GetSequence();
        SoundsTried();
        if (c.click == kWholeSequence) {
            while (game.IsPlayersTurn()) {
                ClickRight(game);
            }
        } else {
            c.click == kRight ? ClickRight(game) : ClickWrong(game);
        }
        EXPECT_EQ(c.replay, game.IsShowingSequence());
        EXPECT_EQ(c.playersTurn, game.IsPlayersTurn());
        EXPECT_EQ(c.playersTurn, AnySectionRegistered(game));
        EXPECT_EQ(c.won, game.HasWon());
        EXPECT_EQ(c.lost, game.HasLost());
        EXPECT_EQ(c.completedAfter, game.GetCompleted());
        EXPECT_EQ(c.missesAfter, game.GetMisses());
        // This has to hold before the comparison below, since std::equal reads as many elements
        // from the second sequence as the first one has.
        ASSERT_EQ(std::size_t(c.sequenceLength), game.GetSequence().size());
        // The sequence only ever grows at its end.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), game.GetSequence().begin()));
        if (c.replay) {
            EXPECT_EQ(-1, game.GetStepIndex());
            // No tick has run since the click, so the timers still hold their starting values and
            // can be compared exactly.
            EXPECT_EQ(1.0f, game.GetStepTime());
            EXPECT_EQ(1.0f, game.GetFlashAllTime());
        }
        if (c.won || c.lost) {
            EXPECT_EQ(1.5f, game.GetEndFlashTime());
            EXPECT_FALSE(game.IsResultShown());
        }
        // The sound follows the click and not the outcome: a miss that wins the game is still
        // expected to play the miss sound. Only the last sound is compared, as a whole sequence
        // takes several clicks.
        const std::string expectedSound = c.click == kWrong ? CatMemoryGame::kMissSound : CatMemoryGame::kRightSound;
        const std::vector<std::string> sounds = SoundsTried();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(expectedSound, sounds.back());
    }
}

TEST_F(CatMemoryTest, TheEndFlashShowsTheMissedSectionOrNoneAndTheResultFollows)
{
    const struct {
        const char* name;
        int completed, misses;
        bool miss;
        bool menu;
        bool won;
        int flashes;
        const char* report;
        int wins;
        std::vector<std::string> menuReports;
        int platformWins, platformLosses;
    } cases[] = {
        {"lost on the seventh miss", 2, 6, true, false, false, 8, "2 sequences: Lost", 0, {}, 0, 1},
        {"won on a miss after six", 6, 1, true, true, true, 8, "6 sequences: Won", 1, {"won 100"}, 0, 0},
        {"won on the twelfth completed", 11, 0, false, false, true, 0, "12 sequences: Won", 1, {}, 1, 0},
        {"lost in the menu", 0, 6, true, true, false, 8, "0 sequences: Lost", 0, {"lost 100"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record outlives each case, so the wins start again from zero. The score starts at
        // 99, which no game can reach, so that a result of 0 sequences shows that the score was
        // really written.
        Record().IntMetrics[CatMemoryGame::kWinsCounter] = 0;
        Record().IntMetrics[CatMemoryGame::kScoreCounter] = 99;
        // With a menu open the outcome is reported to it and the platform's counts stay at zero;
        // without one the platform counts the win or loss. Menu and platform are declared before
        // the game and so outlive it.
        std::unique_ptr<MinigameTest::ReportListeningMenu> menu
            = c.menu ? std::make_unique<MinigameTest::ReportListeningMenu>() : nullptr;
        MinigamePlatform platform;
        CatMemoryGame game;
        PlayTo(game, c.completed, c.misses);
        TickToPlayersTurn(game);
        int expected = -1;
        if (c.miss) {
            // Read before the click, while the step index still points at the section that the
            // player should have chosen; that section flashes, not the one clicked wrongly.
            expected = game.GetSequence()[std::size_t(game.GetStepIndex())];
            ClickWrong(game);
        } else {
            while (game.IsPlayersTurn()) {
                ClickRight(game);
            }
            EXPECT_EQ(std::vector<int>{game.GetSequence().back()}, LitSections(game));
        }
        // Eight lit spans need seven dark ones between them; at about 0.1 s each, these fifteen
        // fill the 1.5 s, so after a miss the flash begins and ends lit.
        std::vector<Span> spans = Watch(game, 1.5f);
        if (!c.miss) {
            // The last clicked section goes dark in the flash's first dark half.
            EXPECT_EQ(std::vector<int>{game.GetSequence().back()}, spans[0].lit);
            EXPECT_NEAR(0.1f, spans[0].seconds, 0.011f);
            spans.erase(spans.begin());
        }
        int flashes = 0;
        for (const Span& span : spans) {
            if (span.lit.empty()) {
                continue;
            }
            // When the last sequence was completed, expected is still -1, so a section that lit up
            // again would fail here as well as in the count.
            EXPECT_EQ(std::vector<int>{expected}, span.lit);
            ++flashes;
            EXPECT_LE(span.seconds, 0.111f);
        }
        EXPECT_EQ(c.flashes, flashes);
        EXPECT_FALSE(game.IsResultShown());
        TickToResult(game);
        // The missed section stays lit under the result; after the last attempt none is.
        EXPECT_EQ(c.miss ? std::vector<int>{expected} : std::vector<int>(), LitSections(game));
        EXPECT_EQ(c.won, game.HasWon());
        EXPECT_EQ(TString(c.report), game.GetResultPanel().GetText()->GetText());
        EXPECT_EQ(TString("Memory"), game.GetResultPanel().GetTitle()->GetText());
        EXPECT_EQ(game.GetCompleted(), Metric(CatMemoryGame::kScoreCounter));
        EXPECT_EQ(c.wins, Metric(CatMemoryGame::kWinsCounter));
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(c.platformWins, platform.GetWinCount());
        EXPECT_EQ(c.platformLosses, platform.GetLossCount());
        EXPECT_FALSE(AnySectionRegistered(game));
        EXPECT_EQ(TString("dlg_ok_btn"),
            game.GetMouseObjects().FindName(game.GetResultPanel().GetOkButton().get()));
        // The result runs once.
        Tick(game);
        Tick(game);
        EXPECT_EQ(c.wins, Metric(CatMemoryGame::kWinsCounter));
        EXPECT_EQ(c.platformWins, platform.GetWinCount());
    }
}

TEST_F(CatMemoryTest, ClicksReachTheSectionsOnlyInThePlayersTurnAndAfterTheResultOnlyOkActs)
{
    // The platform has to exist before the game opens, because without one the skip button is not
    // active.
    MinigamePlatform platform;
    CatMemoryGame& game = *OpenGame();
    for (FloorSection& section : game.GetSections()) {
        // Clicks arrive here as pointer events at screen points, so each section needs a picture
        // of known size to be hit.
        section.unlitImage = Picture("minigames/test_off.png", 100, 90);
        section.litImage = Picture("minigames/test_on.png", 100, 90);
        section.object->GetSprite()->SetTexture(section.unlitImage);
        section.object->SetHitThreshold(0);
    }
    const TPoint pause = ClickableAt(game.GetPauseButton(), 734, 18);
    const TPoint skip = ClickableAt(game.GetSkipButton(), 734, 58);
    const TPoint ok = ClickableOk(game);
    ASSERT_TRUE(game.GetSkipButton()->IsActive());
    // A known sequence of one step lets a single click on section 7 complete it.
    game.GetSequence() = {7};

    // During playback a click on a section counts nothing.
    Click(game, SectionPoint(7));
    Click(game, SectionPoint(2));
    EXPECT_EQ(0, game.GetMisses());
    EXPECT_EQ(0, game.GetCompleted());
    TickToPlayersTurn(game);
    Click(game, SectionPoint(7));
    EXPECT_EQ(1, game.GetCompleted());
    // Five more make six completed with the one above, so the next miss wins the game instead of
    // replaying.
    PlayTo(game, 5, 0);
    TickToPlayersTurn(game);
    // Adding 4 modulo 9 always gives another section than the expected one: for 7 it is 2.
    Click(game, SectionPoint((game.GetSequence()[0] + 4) % 9));
    ASSERT_TRUE(game.HasWon());
    TickToResult(game);
    EXPECT_EQ(1, platform.GetWinCount());
    // The game has ended but its dialog is still the top one, so these releases do reach its
    // window and must be turned down there.
    ExpectReleasesRefused(game, {pause, skip, SectionPoint(7)});
    EXPECT_EQ(manager->GetTopModal(), TopNamed("cat_memory"));
    ExpectOkClosesOnTheNextTick(game, ok, "cat_memory");
}

TEST_F(CatMemoryTest, APauseFreezesTheGameWhereItIs)
{
    const struct {
        const char* name;
        bool playersTurn;
    } cases[] = {{"during playback", false}, {"during the player's turn", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatMemoryGame& game = *OpenGame();
        game.GetSequence() = {1, 5};
        if (c.playersTurn) {
            TickToPlayersTurn(game);
            ClickRight(game);
        } else {
            // Sixty ticks of 20 ms make 1.2 s: the opening second is over and section 1 has been
            // lit for about 0.2 s, so the pause falls in the middle of a lit step.
            for (int tick = 0; tick < 60; ++tick) {
                Tick(game);
            }
        }
        const std::vector<int> lit = LitSections(game);
        const float stepTime = game.GetStepTime();
        const int stepIndex = game.GetStepIndex();
        Click(game, ClickableAt(game.GetPauseButton(), 734, 18));
        ASSERT_NE(nullptr, TopNamed("pause"));
        // The window manager runs only the pause dialog's tick; the first tick afterwards
        // counts one short step.
        data->now += 5000;
        // Five seconds would outlast the whole playback of 2.5 s, so an unchanged step time shows
        // that the game did not tick.
        manager->Update(5.0f);
        EXPECT_EQ(stepTime, game.GetStepTime());
        // Called on the game directly, past the window manager, as the pause dialog is still open.
        // The step time counts down by 0.02 s and not by the 5 s that the clock moved.
        game.Animate();
        EXPECT_EQ(stepIndex, game.GetStepIndex());
        EXPECT_EQ(lit, LitSections(game));
        EXPECT_EQ(c.playersTurn, game.IsPlayersTurn());
        if (!c.playersTurn) {
            EXPECT_FLOAT_EQ(stepTime - 0.02f, game.GetStepTime());
        }
        // Closes the pause and the game under it, so that the next case opens a game of its own;
        // the reference must not be used after this.
        CloseAllDialogs();
    }
}

} // namespace
