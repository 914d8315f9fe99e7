/*
 * Checks the kittens game mostly by driving its steps by hand and reading its state. The fixture
 * can clear the balls and give the kittens known rectangles; a test then plants its own balls,
 * sets snap timers and calls MoveItems, EndIfAllCaught or Play with a chosen time. Caught balls
 * add to the kittens' scores, and once no ball is left the end turns those into a result, stored
 * metrics and a report to a host. The later tests open the game from its script, alone and under
 * the level platform, to cover buttons, dialogs and closing.
 */
#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/foundation/TSettings.h"
#include "core/ui/TText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/hungrykittens/HpcWall.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A menu mode that notes each report, registered while it lives.
class HpcListeningMenu final : public MinigameMenuHost {
public:
    HpcListeningMenu() { SetCurrent(this); }
    ~HpcListeningMenu() { ClearCurrent(this); }
    void OnMinigameFinished(bool won, int cash) override
    {
        // An entry reads "won 100" or "lost 0", so outcome and cash are compared together and a
        // second report would show as an extra entry.
        reports.push_back(std::string(won ? "won " : "lost ") + std::to_string(cash));
    }
    std::vector<std::string> reports;
};

class HungryPlayfulKittiesTest : public MinigameTest::MinigameFixture {
protected:
    HungryPlayfulKittiesTest()
    {
        AddStrings({{"hpc_title", "Kittens"}, {"hpc_score", "[1] pts"}, {"hpc_button", "Bite"},
            {"hpc_info", "Snap!"}});
        AddFile("scripts/ok.lua", MinigameTest::ReadSourceAsset("scripts/ok.lua"));
        Velt::SetSetting("animreadoldscript", "1");
    }

    // An eight-frame snap like the kittens' own, served from memory.
    std::shared_ptr<TAnimatedTexture> SnapStrip()
    {
        std::string xml = "<snap name='snap'><img name='strip.png'/><framelist>";
        for (int i = 0; i < 8; ++i) {
            // Frame i starts at x = 8 * i, so the eight cells run from 0 to 56 in one row. The
            // count matters to the catch tests, since a snap catches only before its middle, frame
            // 4.
            xml += "<frame x='" + std::to_string(8 * i) + "' y='0' w='8' h='8'/>";
        }
        xml += "</framelist></snap>";
        AddFile("snap.xml", xml);
        auto strip = std::make_shared<TAnimatedTexture>("snap");
        EXPECT_TRUE(strip->ReadAnimationFile("snap.xml"));
        // Only the frame list is served; strip.png is not among the added files, so the loaded
        // state is set by hand.
        strip->SetLoadState(TAsset::kLoaded);
        return strip;
    }

    // A game whose kittens snap eight frames long, rest, and cover the given rectangles;
    // no ball is in it.
    void Prepare(HungryPlayfulKitties& game, const std::vector<TRect>& kittenRects)
    {
        game.GetItems().clear();
        for (std::size_t k = 0; k < game.GetKittens().size(); ++k) {
            HpcKitten& kitten = game.GetKittens()[k];
            kitten.object->GetSprite()->SetTexture(SnapStrip());
            // A kitten without a rectangle in the list gets one at negative coordinates, away from
            // the planted balls, so it cannot catch by accident. Passing {} puts all four there.
            kitten.bounds = k < kittenRects.size() ? kittenRects[k] : TRect(-100, -100, -90, -90);
        }
    }

    // A ball without a picture covering the rectangle (it keeps it while it moves).
    static HpcItem Ball(const TRect& rect, const TVec2& velocity, int value = 1)
    {
        HpcItem ball;
        ball.bounds = rect;
        ball.position = TVec2(float(rect.left + rect.right) / 2.0f, float(rect.top + rect.bottom) / 2.0f);
        ball.velocity = velocity;
        ball.value = value;
        return ball;
    }

    // The game opened by its script as a host opens it, inside the dialog "hpc".
    HungryPlayfulKitties* OpenGame()
    {
        AddFile("scripts/hpc.lua", MinigameTest::ReadSourceAsset("scripts/hpc.lua"));
        OpenScript("scripts/hpc.lua");
        HungryPlayfulKitties* game = TopWindow<HungryPlayfulKitties>("hpc", "hpc_game");
        EXPECT_NE(nullptr, game);
        return game;
    }
};

// The start is random within limits, so the speed is checked as a range, while position and value
// are exact. The value follows from the colour: 3 for yellow, 1 otherwise.
TEST_F(HungryPlayfulKittiesTest, TheGameStartsWithSixtyBallsAtTheCentreAndTheKittensAtRest)
{
    HungryPlayfulKitties game;
    ASSERT_EQ(60u, game.GetItems().size());
    for (const HpcItem& ball : game.GetItems()) {
        EXPECT_EQ(TVec2(400.0f, 300.0f), ball.position);
        EXPECT_EQ(ball.colour == HpcItem::kYellow ? 3 : 1, ball.value);
        const float speed = std::hypot(ball.velocity.x, ball.velocity.y);
        EXPECT_GE(speed, 100.0f);
        EXPECT_LE(speed, 125.0f);
    }
    const TVec2 corners[] = {TVec2(140.0f, 540.0f), TVec2(140.0f, 60.0f), TVec2(660.0f, 60.0f), TVec2(660.0f, 540.0f)};
    for (std::size_t k = 0; k < 4; ++k) {
        const HpcKitten& kitten = game.GetKittens()[k];
        EXPECT_EQ(corners[k], kitten.object->GetSpritePosition()) << k;
        EXPECT_FALSE(kitten.snapping) << k;
        EXPECT_EQ(TString("0 pts"), kitten.scoreText->GetText()) << k;
    }
    EXPECT_TRUE(game.IsShowingInstructions());
    EXPECT_FALSE(game.HasEnded());
}

TEST_F(HungryPlayfulKittiesTest, TheLightsTakeTheirTimingsAndFirstStateFromTheGeneratorInLightOrder)
{
    // Seeding before the game is built lets a second generator with the same seed replay its
    // draws. Nothing may draw between the seeding and the lights, or the values would be shifted.
    TRand15::GetInstance().Seed(77);
    HungryPlayfulKitties game;
    TRand15 expected(77);
    ASSERT_EQ(9u, game.GetLights().size());
    std::vector<float> periods;
    for (std::size_t i = 0; i < 9; ++i) {
        const HpcLight& light = game.GetLights()[i];
        EXPECT_EQ(int(i) / 3, light.column) << i;
        EXPECT_EQ(int(i) % 3, light.row) << i;
        EXPECT_EQ(TVec2(400.0f + 158.0f * float(light.column - 1), 300.0f + 144.0f * float(light.row - 1)),
            light.object->GetSpritePosition())
            << i;
        // A period lies between 0.8 and 1.4 and the timer between 0 and that period. Each light
        // takes both of its draws, period first, before the next light draws.
        const float period = 0.8f + 0.6f * float(expected.Next()) / 32767.0f;
        const float timer = period * float(expected.Next()) / 32767.0f;
        EXPECT_FLOAT_EQ(period, light.period) << i;
        EXPECT_FLOAT_EQ(timer, light.timer) << i;
    }
    // The on or off states come from a second pass, after the eighteen timing draws, so they
    // cannot be checked inside the loop above.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(expected.Next() % 2 == 0, game.GetLights()[i].lit) << i;
    }
}

TEST_F(HungryPlayfulKittiesTest, ALightFlipsWhenItsTimerRunsOutAndStartsAgainFromItsPeriod)
{
    HpcLight light;
    light.period = 1.0f;
    light.timer = 0.03f;
    light.lit = false;
    light.Advance(0.02f);
    EXPECT_FALSE(light.lit);
    // The timer goes from 0.03 to 0.01 and now to -0.01. It restarts at the full 1.0 and not at
    // 0.99, so the overshoot is dropped.
    light.Advance(0.02f);
    EXPECT_TRUE(light.lit);
    EXPECT_FLOAT_EQ(1.0f, light.timer);
    // A timer landing exactly on 0 flips too.
    light.timer = 0.5f;
    light.Advance(0.5f);
    EXPECT_FALSE(light.lit);
}

// The rows let a ball overlap a wall and a snapping kitten to pin the order wall 0, kitten 0, wall
// 1, kitten 1 and so on. The first hit settles the tick: a bounce at wall 0 keeps the ball from
// kitten 1, and a catch by kitten 0 comes before wall 1 can turn it.
TEST_F(HungryPlayfulKittiesTest, ABallMeetsWallKBeforeKittenKAndKittenKBeforeWallKPlusOne)
{
    const TRect rightCorner(620, 90, 640, 110);
    const TRect topLeftCorner(150, 75, 170, 95);
    const struct {
        const char* name;
        TRect ball;
        TVec2 velocity;
        int snappingKitten;
        // Counted in frames of the snap. 2.0 and 3.9 catch, while 0 (at rest) and 4.0 (half of
        // eight frames) do not.
        float timer;
        // The kitten that takes the ball, or -1 when it stays in play; the two fields after this
        // one are compared only then.
        int caughtBy;
        // A bounce reverses the speed across the wall and lifts a small speed along it to 10 with
        // its sign kept: -3 becomes -10, and 0 becomes 10. A ball that hits no wall keeps even a
        // zero velocity.
        TVec2 bouncedVelocity;
        TVec2 push;
    } cases[] = {
        {"wall 2 and kitten 2: bounces", rightCorner, TVec2(80.0f, -40.0f), 2, 2.0f, -1, TVec2(-80.0f, -40.0f),
            TVec2(-5.0f, 0.0f)},
        {"kitten 0 and wall 1: caught", TRect(300, 70, 320, 90), TVec2(0.0f, -80.0f), 0, 2.0f, 0, TVec2(), TVec2()},
        {"wall 0 before any kitten", topLeftCorner, TVec2(-80.0f, -3.0f), 1, 2.0f, -1, TVec2(80.0f, -10.0f),
            TVec2(5.0f, 0.0f)},
        {"upright after a bounce", TRect(300, 510, 320, 530), TVec2(0.0f, 90.0f), 1, 0.0f, -1, TVec2(10.0f, -90.0f),
            TVec2(0.0f, -5.0f)},
        {"kitten at half its snap", TRect(300, 300, 310, 310), TVec2(), 3, 4.0f, -1, TVec2(), TVec2()},
        {"kitten at rest", TRect(300, 300, 310, 310), TVec2(), 3, 0.0f, -1, TVec2(), TVec2()},
        {"kitten early in its snap", TRect(300, 300, 310, 310), TVec2(), 3, 3.9f, 3, TVec2(), TVec2()},
    };
    for (const auto& c : cases) {
        HungryPlayfulKitties game;
        // Every kitten covers the ball; only one can catch.
        Prepare(game, {c.ball, c.ball, c.ball, c.ball});
        game.GetKittens()[std::size_t(c.snappingKitten)].snapTimer = c.timer;
        game.GetItems().push_back(Ball(c.ball, c.velocity, 3));
        const TVec2 start = game.GetItems()[0].position;

        // With zero time the velocity moves nothing, so a change of position is the push alone:
        // the ball centred at (630, 100) ends at (625, 100) after wall 2.
        game.MoveItems(0.0f);

        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(k == c.caughtBy ? 3 : 0, game.GetKittens()[std::size_t(k)].score) << c.name << " " << k;
        }
        if (c.caughtBy >= 0) {
            EXPECT_TRUE(game.GetItems().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(1u, game.GetItems().size()) << c.name;
        const HpcItem& ball = game.GetItems()[0];
        EXPECT_EQ(c.bouncedVelocity, ball.velocity) << c.name;
        EXPECT_EQ(start + c.push, ball.position) << c.name;
    }
}

TEST_F(HungryPlayfulKittiesTest, WhenTheFirstBallIsCaughtTheNextStillMovesInTheSameTick)
{
    HungryPlayfulKitties game;
    Prepare(game, {TRect(200, 400, 260, 460)});
    game.GetKittens()[0].snapTimer = 1.0f;
    game.GetItems().push_back(Ball(TRect(220, 420, 230, 430), TVec2(10.0f, 0.0f)));
    game.GetItems().push_back(Ball(TRect(400, 300, 410, 310), TVec2(50.0f, 25.0f)));
    game.GetItems().push_back(Ball(TRect(420, 300, 430, 310), TVec2(-50.0f, 100.0f)));

    // The centres start at (405, 305) and (425, 305), and a step is twice velocity times time: 50
    // * 0.02 * 2 moves the first by 2, to 407. The catch takes ball 0 out of the list during the
    // walk; a walk that then skipped an entry would leave a ball at its start.
    game.MoveItems(0.02f);

    ASSERT_EQ(2u, game.GetItems().size());
    EXPECT_EQ(1, game.GetKittens()[0].score);
    EXPECT_EQ(TVec2(407.0f, 306.0f), game.GetItems()[0].position);
    EXPECT_EQ(TVec2(423.0f, 309.0f), game.GetItems()[1].position);
}

TEST_F(HungryPlayfulKittiesTest, TheLastCatchEndsTheGameWithTiesToThePlayer)
{
    // The best score is kept apart from the result: 30 replaces 25 even in a lost game, while 20
    // leaves 25 alone. With a menu and a platform both present, only the menu is told. A win is
    // counted with or without a host.
    const struct {
        const char* name;
        int scores[4];
        int bestBefore;
        bool menu, platform;
        bool won;
        int best, wins;
        std::vector<std::string> menuReports;
        int platformWins, platformLosses;
    } cases[] = {
        {"tie at the top", {20, 20, 5, 15}, 0, false, true, true, 20, 1, {}, 1, 0},
        {"beaten by kitten 3", {20, 10, 5, 21}, 25, false, true, false, 25, 0, {}, 0, 1},
        {"lost with a new best", {30, 0, 0, 31}, 25, true, true, false, 30, 0, {"lost 0"}, 0, 0},
        {"won in the menu", {12, 11, 11, 11}, 12, true, false, true, 12, 1, {"won 100"}, 0, 0},
        {"no host", {1, 0, 0, 0}, 0, false, false, true, 1, 1, {}, 0, 0},
    };
    for (const auto& c : cases) {
        // The record outlives a round of this loop, so both metrics are set anew: 3 counts wins
        // and 11 holds the best score.
        Record().IntMetrics[3] = 0;
        Record().IntMetrics[11] = c.bestBefore;
        std::unique_ptr<HpcListeningMenu> menu = c.menu ? std::make_unique<HpcListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        HungryPlayfulKitties game;
        Prepare(game, {});
        for (int k = 0; k < 4; ++k) {
            game.GetKittens()[std::size_t(k)].score = c.scores[k];
        }
        game.EndIfAllCaught();
        // The second call must change nothing; a repeated end would count two wins and send two
        // reports.
        game.EndIfAllCaught();

        EXPECT_TRUE(game.HasEnded()) << c.name;
        EXPECT_EQ(TString(c.won ? "Won" : "Lost"), game.GetResultPanel().GetText()->GetText()) << c.name;
        EXPECT_EQ(TString("Kittens"), game.GetResultPanel().GetTitle()->GetText()) << c.name;
        EXPECT_EQ(c.best, Metric(11)) << c.name;
        EXPECT_EQ(c.wins, Metric(3)) << c.name;
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports) << c.name;
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.platformWins) << c.name;
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.platformLosses) << c.name;
    }
}

TEST_F(HungryPlayfulKittiesTest, TheGameGoesOnWhileABallIsLeftAndTheKittensStopAtTheEnd)
{
    HungryPlayfulKitties game;
    Prepare(game, {});
    game.GetItems().push_back(Ball(TRect(300, 300, 310, 310), TVec2()));
    game.EndIfAllCaught();
    EXPECT_FALSE(game.HasEnded());
    EXPECT_FALSE(game.GetResultPanel().IsShown());

    game.GetItems().clear();
    game.EndIfAllCaught();
    ASSERT_TRUE(game.HasEnded());
    // StartSnap is called directly, past the button, so the timer staying at 0 shows that Play no
    // longer advances snaps in an ended game.
    game.GetKittens()[0].StartSnap();
    game.Play(0.02f);
    EXPECT_EQ(0.0f, game.GetKittens()[0].snapTimer);
}

TEST_F(HungryPlayfulKittiesTest, TheBiteButtonSnapsThePlayersKittenAndAfterTheEndOnlyOkActs)
{
    HungryPlayfulKitties& game = *OpenGame();
    const TPoint bite = ClickableAt(game.GetBiteButton(), 125, 575);
    const TPoint pause = ClickableAt(game.GetPauseButton(), 734, 18);
    const TPoint ok = ClickableOk(game);
    HpcKitten& player = game.GetKittens()[0];
    player.object->GetSprite()->SetTexture(SnapStrip());

    Click(game, bite);
    EXPECT_TRUE(player.snapping);
    // In 0.05 seconds the snap runs 2 frames. The next click finds it still running and does not
    // restart it, so the timer stays at 2.0.
    player.AdvanceSnap(0.05f);
    Click(game, bite);
    EXPECT_FLOAT_EQ(2.0f, player.snapTimer);

    // The running snap is cleared by hand, so that snapping could become true again only through a
    // click made after the end.
    player.snapping = false;
    player.snapTimer = 0.0f;
    game.GetItems().clear();
    game.EndIfAllCaught();
    ASSERT_TRUE(game.HasEnded());
    for (const TPoint& point : {bite, pause}) {
        game.OnMouseMove(point);
        game.OnMouseDown(point);
        // False means the click was not taken. The checks after the loop make sure it had no
        // effect either: no snap, the game's dialog still there and no request to close.
        EXPECT_FALSE(game.OnMouseUp(point)) << point.x;
    }
    EXPECT_FALSE(player.snapping);
    EXPECT_NE(nullptr, TopNamed("hpc"));
    EXPECT_FALSE(game.IsCloseRequested());

    game.OnMouseMove(ok);
    game.OnMouseDown(ok);
    EXPECT_TRUE(game.OnMouseUp(ok));
    EXPECT_TRUE(game.IsCloseRequested());
}

TEST_F(HungryPlayfulKittiesTest, TheFirstTickOpensTheInstructionsOverTheGame)
{
    HungryPlayfulKitties* game = OpenGame();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kHungryPlayfulKitties), static_cast<LiveScreen*>(game));

    // The instructions wait for the first tick and do not open while the game is being built; the
    // flag falls as the dialog named "ok" opens.
    Tick(*game);
    EXPECT_FALSE(game->IsShowingInstructions());
    Velt::TModalWindow* dialog = TopNamed("ok");
    ASSERT_NE(nullptr, dialog);
    // The rules under the game's own title on the card's title band (labels of the string table).
    auto* title = Velt::KindCast<Velt::TText>(dialog->FindChild("ok_title", -1));
    auto* body = Velt::KindCast<Velt::TText>(dialog->FindChild("ok_body", -1));
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, body);
    EXPECT_STREQ(title->GetLabel().c_str(), "hpc_title");
    EXPECT_STREQ(body->GetLabel().c_str(), "hpc_info");
}

TEST_F(HungryPlayfulKittiesTest, OnLevelEightThePlatformOpensTheKittensAgainAfterALossAndMovesOnAfterAWin)
{
    AddFile("scripts/hpc.lua", MinigameTest::ReadSourceAsset("scripts/hpc.lua"));
    // Levels count from 0 here, so 7 is level eight, and GetLevelData(7) below uses the same
    // index.
    Record().Current_Level = 7;
    Record().Money_Available = 500;
    OpenScript("scripts/minigame_platform.lua");
    MinigamePlatform* platform = TopWindow<MinigamePlatform>("minigame_platform", "minigameplatform");
    ASSERT_NE(nullptr, platform);

    // The loss comes first because the platform stays on the level after it and opens the game
    // again at its next tick; a win moves on and would leave no second round.
    for (const bool win : {false, true}) {
        Tick(*platform);
        HungryPlayfulKitties* game = TopWindow<HungryPlayfulKitties>("hpc", "hpc_game");
        ASSERT_NE(nullptr, game) << win;
        EXPECT_TRUE(game->GetSkipButton()->IsActive());
        game->GetItems().clear();
        game->GetKittens()[win ? 0 : 2].score = 5;
        game->EndIfAllCaught();
        EXPECT_EQ(win ? 1 : 0, platform->GetWinCount());
        // The loss of the first round is kept, so the count is 1 in both rounds.
        EXPECT_EQ(1, platform->GetLossCount());
        // OK only asks for the close; the tick and Settle let it happen, so the next round finds a
        // newly opened window.
        ClickOk(*game);
        Tick(*game);
        Settle();
        EXPECT_EQ(nullptr, TopNamed("hpc")) << win;
    }
    Tick(*platform);
    Settle();
    EXPECT_EQ(nullptr, TopNamed("minigame_platform"));
    EXPECT_EQ(std::vector<std::string>{"scripts/newsblurb.lua"}, Queue());
    EXPECT_EQ(500 + HungryPlayfulKitties::kReward, Record().Money_Available);
    EXPECT_TRUE(Game().GetLevelData(7).completed);
    EXPECT_EQ(1, Metric(3));
}

} // namespace
