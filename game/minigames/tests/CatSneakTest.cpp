/*
 * Plays the hidden-cats game and checks where the cats hide, what the display shows, how presses
 * find cats and how the game is won or lost. Presses take effect at once, but the result is
 * decided in the tick: finding the last cat shows no report until the next Tick. The countdown
 * shows whole seconds cut down from 90 minus the elapsed time, and the prize and the moment of
 * losing both follow from it. Tests that need the pause dialog or the closing of the game open it
 * from its script; the others build a CatSneak directly.
 */
#include "game/minigames/hiddencats/CatSneak.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/hiddencats/CatHidingPlace.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/CatSneakFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Rotations are in radians, so kPi / 2 is a quarter turn.
constexpr float kPi = 3.14159265f;

class CatSneakGameTest : public CatSneakTest::CatSneakFixture {
protected:
    // The game opened by its script as a host opens it, inside the dialog "cat_n_sneak".
    CatSneak* OpenGame()
    {
        // Uses the script from the source assets, so the names of the dialog and the window below
        // have to match that script.
        AddFile("scripts/cat_n_sneak.lua", MinigameTest::ReadSourceAsset("scripts/cat_n_sneak.lua"));
        OpenScript("scripts/cat_n_sneak.lua");
        // The dialog holds the window, so the pointer is good only until the dialog is closed.
        CatSneak* game = TopWindow<CatSneak>("cat_n_sneak", "cat_n_sneak_game");
        EXPECT_NE(nullptr, game);
        return game;
    }
};

// Compares a selection of places with the table and all 25 cats with the values they share. It
// also pins the random draws for the pet types and the list of bobbing cats.
TEST_F(CatSneakGameTest, TwentyFiveCatsHideFivePerLayerAtTheirPlacesAndTheWallCatsBob)
{
    const struct {
        int layer, index;
        TVec2 drawn;
        const char* animation;
        TVec3 rotation;
        bool bobs;
        TVec2 lowered;
    } cases[] = {
        {1, 0, TVec2(25, 260), nullptr, TVec3(), false, TVec2()},
        {1, 4, TVec2(701, 310), nullptr, TVec3(), false, TVec2()},
        {2, 0, TVec2(400, 490), "OnWall", TVec3(0, -kPi / 2, 0), true, TVec2(400, 520)},
        {2, 3, TVec2(456, 290), "OnWall", TVec3(0, -kPi / 2, 0), true, TVec2(456, 330)},
        {3, 1, TVec2(90, 530), nullptr, TVec3(0, kPi, 0), false, TVec2()},
        {3, 4, TVec2(180, 560), "OnWall", TVec3(0, -kPi / 2, 0), false, TVec2()},
        {4, 2, TVec2(585, 494), nullptr, TVec3(0, kPi, 0), false, TVec2()},
        {5, 0, TVec2(430, 365), "OnBack", TVec3(-0.6981317f, 0, 0), false, TVec2()},
        {5, 1, TVec2(300, 200), "Sit_Idle_01", TVec3(0, -kPi / 2, 0.6981317f), false, TVec2()},
        {5, 2, TVec2(540, 90), "OnWall", TVec3(0, 2.6179938f, 0), false, TVec2()},
        {5, 3, TVec2(354, 30), "OnWall", TVec3(0, 1.0471976f, 0), false, TVec2()},
    };
    // The pet types come from the platform's generator, one draw per cat in creation order.
    SeedRandom(77);
    std::vector<int> types;
    for (int cat = 0; cat < 25; ++cat) {
        // The remainder is 0 to 6, so the types run from 1 to 7.
        types.push_back(1 + int(TPlatform::GetInstance()->Random() % 7));
    }
    // Seeding again rewinds the generator, so the game draws the same 25 numbers that were just
    // noted. Anything that draws before or between the cats would shift the types.
    SeedRandom(77);
    CatSneak game;
    EXPECT_EQ(25u, game.GetCatCount());
    EXPECT_EQ(0u, game.GetFoundCount());
    // Supplies the rotation expected of a cat whose place sets neither an animation nor a
    // rotation.
    const Cat plain;
    const std::vector<std::shared_ptr<Cat>> cats = AllCats(game);
    ASSERT_EQ(25u, cats.size());
    for (std::size_t k = 0; k < cats.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(types[k], cats[k]->GetPetType());
        EXPECT_TRUE(cats[k]->IsOverlayOff());
        EXPECT_TRUE(cats[k]->IsActive());
        // A lower number gets the press first: the cats' 6 goes before the layer pictures' 10 and
        // after the buttons' 0 and 1.
        EXPECT_EQ(6u, cats[k]->GetPriority());
        EXPECT_EQ(TVec3(100, 100, 100), cats[k]->GetScale());
        EXPECT_NE(TString(), game.GetMouseObjects().FindName3D(cats[k].get()));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " cat " << c.index);
        const Cat& cat = *game.GetCats(c.layer)[std::size_t(c.index)];
        EXPECT_EQ(c.drawn, cat.GetDrawPositionXY());
        // The place's rotation counts when it names an animation or a rotation. Layer 3 cat 1 has
        // no animation but still turns by kPi, while layer 1 cat 0 has neither and keeps the
        // default.
        const TVec3 rotation = c.animation != nullptr || c.rotation != TVec3() ? c.rotation : plain.GetRotation();
        EXPECT_NEAR(rotation.x, cat.GetRotation().x, 1e-6);
        EXPECT_NEAR(rotation.y, cat.GetRotation().y, 1e-6);
        EXPECT_NEAR(rotation.z, cat.GetRotation().z, 1e-6);
        const CatHidingPlace& place = CatHidingPlace::Of(c.layer, c.index);
        // A std::string cannot be built from a null pointer, so a missing animation name is
        // replaced on both sides first.
        EXPECT_EQ(std::string(c.animation != nullptr ? c.animation : ""),
            std::string(place.animation != nullptr ? place.animation : ""));
        EXPECT_EQ(c.bobs, place.bobs);
    }
    // The bobbing cats are layer 2's, in order, each starting raised.
    ASSERT_EQ(5u, game.GetBobbingCats().size());
    for (std::size_t k = 0; k < 5; ++k) {
        const BobbingCat& bob = game.GetBobbingCats()[k];
        // Compares pointers, not values: the bobbing entry must move the very cat that the player
        // can press.
        EXPECT_EQ(std::static_pointer_cast<MouseObject3D>(game.GetCats(2)[k]), bob.GetCat()) << k;
        EXPECT_TRUE(bob.IsAtA()) << k;
        // Screen y grows downwards, so point B is the lowered one. Cat 3 goes from 290 to 330, a
        // way of 40, and cat 0 from 490 to 520, a way of 30.
        EXPECT_EQ(bob.GetPointB().y - bob.GetPointA().y, k == 3 ? 40.0f : 30.0f) << k;
    }
    EXPECT_EQ(TVec2(400, 520), game.GetBobbingCats()[0].GetPointB());
    EXPECT_EQ(TVec2(456, 330), game.GetBobbingCats()[3].GetPointB());
    // The layer pictures stand at the centre, clickable at the default priority.
    for (int layer = 1; layer <= 5; ++layer) {
        const std::shared_ptr<MouseObject>& picture = game.GetLayer(layer);
        EXPECT_EQ(TVec2(400, 300), picture->GetSpritePosition()) << layer;
        EXPECT_EQ(10u, picture->GetPriority()) << layer;
        EXPECT_NE(TString(), game.GetMouseObjects().FindName(picture.get())) << layer;
    }
}

// Reads the six texts before any tick, so the values are the starting ones: 25 cats, none found
// and the full 1:30.
TEST_F(CatSneakGameTest, TheCornerDisplayShowsSixTurnedLedTexts)
{
    const struct {
        CatSneak::LedText text;
        int x, y, horizontal;
        // The labels are the strings the fixture adds, which shows that the game looks them up by
        // key.
        const char* content;
    } cases[] = {
        {CatSneak::kTitle, 581, 53, 0, "Sneak"},
        {CatSneak::kCatCountLabel, 726, 143, 0, "Cats"},
        {CatSneak::kCatCountValue, 726, 183, 0, "25"},
        {CatSneak::kFoundLabel, 576, 103, 0, "Found"},
        {CatSneak::kFoundValue, 576, 133, 0, "0"},
        {CatSneak::kTimeLeft, 670, 155, 1, "1:30"},
    };
    CatSneak game;
    for (const auto& c : cases) {
        const TextPackage& text = *game.GetLedText(c.text);
        EXPECT_EQ(c.x, text.GetAnchor().x) << c.content;
        EXPECT_EQ(c.y, text.GetAnchor().y) << c.content;
        EXPECT_EQ(1, text.GetVerticalAlignment()) << c.content;
        EXPECT_EQ(c.horizontal, text.GetHorizontalAlignment()) << c.content;
        EXPECT_EQ(TString("fonts/led_font.mvec"), text.GetFont()) << c.content;
        EXPECT_EQ(24, text.GetSize()) << c.content;
        EXPECT_EQ(TString(c.content), text.GetText()) << c.content;
    }
    // The buttons beat the cats; the skip button only shows under the platform.
    EXPECT_EQ(0u, game.GetPauseButton()->GetPriority());
    EXPECT_EQ(1u, game.GetResultPanel().GetOkButton()->GetPriority());
    // No platform exists in this test, so the skip button must be inactive.
    EXPECT_FALSE(game.GetSkipButton()->IsActive());
    EXPECT_FALSE(game.GetResultPanel().IsShown());
}

// Checks the format first and then the first step of a running countdown. 65 seconds are one
// minute and 5, and the 5 is padded to "1:05".
TEST_F(CatSneakGameTest, TheTimeTextShowsMinutesAndTwoDigitSeconds)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{90, "1:30"}, {89, "1:29"}, {65, "1:05"}, {60, "1:00"}, {10, "0:10"}, {9, "0:09"}, {0, "0:00"}};
    CatSneak game;
    for (const auto& c : cases) {
        game.SetTimerText(c.seconds);
        EXPECT_EQ(c.text, TimeText(game)) << c.seconds;
    }

    CatSneak fresh;
    EXPECT_EQ("1:30", TimeText(fresh));
    Tick(fresh);
    // One tick leaves 90 - 0.02 = 89.98 seconds, which is cut to 89, so 1:30 is gone after the
    // first tick.
    EXPECT_EQ("1:29", TimeText(fresh));
    EXPECT_EQ(89, fresh.GetSecondsLeft());
}

// Lets the time run out under each kind of host. The loss comes once the elapsed time passes 89
// and not 90, because less than one second left is already cut to 0.
TEST_F(CatSneakGameTest, WithCatsLeftTheFirstTickPastEightyNineSecondsLosesOnce)
{
    const struct {
        const char* name;
        bool menu, platform;
        std::vector<std::string> menuReports;
        int platformLosses;
    } cases[] = {
        {"under the platform", false, true, {}, 1},
        {"in the menu", true, false, {"lost 0"}, 0},
        {"without a host", false, false, {}, 0},
    };
    for (const auto& c : cases) {
        // The hosts are created before the game and destroyed after it. The game is not handed
        // either of them.
        std::unique_ptr<CatSneakTest::ListeningMenu> menu =
            c.menu ? std::make_unique<CatSneakTest::ListeningMenu>() : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        CatSneak game;
        // One found cat shows that a partly finished search still loses, and gives the found count
        // of 1 checked at the end.
        Click(game, WhereDrawn(*game.GetCats(1)[4]));
        float before = 0.0f;
        int ticks = 0;
        // 89 seconds at 0.02 s a tick take about 4450 ticks, so the cap of 5000 is reached only if
        // the game fails to end.
        while (!game.IsReportShown() && ticks < 5000) {
            // Kept from before the tick, so the two checks below enclose the limit: not past 89
            // before the last tick, past it afterwards.
            before = game.GetElapsed();
            Tick(game);
            ++ticks;
        }
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game.IsReportShown());
        EXPECT_LE(before, 89.0f);
        EXPECT_GT(game.GetElapsed(), 89.0f);
        EXPECT_TRUE(game.IsTimeUp());
        EXPECT_FALSE(game.AreAllFound());
        EXPECT_EQ("0:00", TimeText(game));
        EXPECT_EQ(TString("Sneak"), game.GetResultPanel().GetTitle()->GetText());
        EXPECT_EQ(TString("Lost"), game.GetResultPanel().GetText()->GetText());
        // Another second of ticks, in which a repeated report would raise the counts below.
        for (int more = 0; more < 50; ++more) {
            Tick(game);
        }
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.platformLosses);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, 0);
        // A loss must leave both the count of wins and the best time untouched.
        EXPECT_EQ(0, Metric(9));
        EXPECT_EQ(0.0f, Game().GetFloatMetric());
        EXPECT_EQ(1u, game.GetFoundCount());
    }
}

// The prize is 100 plus the seconds on the display: 1:12 is 72 seconds and pays 172, 1:29 is 89
// seconds and pays 189.
TEST_F(CatSneakGameTest, ThePrizeIsAHundredAndTheSecondsShownAtTheTickThatSeesTheLastCat)
{
    const struct {
        const char* shown;
        int prize;
    } cases[] = {{"1:12", 172}, {"1:29", 189}};
    for (const auto& c : cases) {
        CatSneakTest::ListeningMenu menu;
        CatSneak game;
        // Stops at the first tick that shows the text, when almost a whole second is left before
        // it changes. The deciding tick below therefore still sees the same number.
        ASSERT_TRUE(TickUntilTimeReads(game, c.shown)) << c.shown;
        // Presses do not advance the clock, so finding the cats takes no game time.
        FindAll(game);
        EXPECT_EQ(25u, game.GetFoundCount());
        EXPECT_EQ("25", std::string(game.GetLedText(CatSneak::kFoundValue)->GetText().c_str()));
        EXPECT_TRUE(game.AreAllFound());
        // The last press does not end the game; the tick that follows notices that no cat is left.
        EXPECT_FALSE(game.IsReportShown());
        Tick(game);
        ASSERT_TRUE(game.IsReportShown()) << c.shown;
        EXPECT_EQ(c.shown, TimeText(game));
        EXPECT_EQ(TString("Prize ") + IntToString(c.prize), game.GetResultPanel().GetText()->GetText());
        EXPECT_EQ(std::vector<std::string>{"won " + std::to_string(c.prize)}, menu.reports);
    }
    // The metric adds up over both games, one win each.
    EXPECT_EQ(2, Metric(9));
}

// Puts both endings into the same tick: all cats are found and the countdown reaches 0. The win
// has to take precedence, and the prize is 100 + 0.
TEST_F(CatSneakGameTest, ALastCatFoundInTheTickThatReachesZeroStillWinsAHundred)
{
    MinigamePlatform platform;
    CatSneak game;
    ASSERT_TRUE(TickUntilTimeReads(game, "0:01"));
    // Tick on until the next tick's countdown is 0, then find every cat just before it.
    while (int(90.0f - (game.GetElapsed() + 0.02f)) > 0) {
        // At about 88.98 s elapsed, the next tick would leave 1.00 and the loop goes on; at about
        // 89.00 s it would leave 0.98, which is cut to 0, and the loop stops.
        Tick(game);
    }
    FindAll(game);
    Tick(game);
    EXPECT_EQ("0:00", TimeText(game));
    ASSERT_TRUE(game.IsReportShown());
    EXPECT_FALSE(game.IsTimeUp());
    EXPECT_EQ(TString("Prize 100"), game.GetResultPanel().GetText()->GetText());
    EXPECT_EQ(1, platform.GetWinCount());
    EXPECT_EQ(0, platform.GetLossCount());
    EXPECT_EQ(1, Metric(9));
}

// The winning time is the 100 ticks before the cats are found plus the tick that sees them gone:
// 101 * 0.02 = 2.02 s.
TEST_F(CatSneakGameTest, TheFirstBestTimeIsAlwaysKeptAndOnlyAFasterWinReplacesIt)
{
    const struct {
        const char* name;
        // 0 stands for no best time. Comparing it as a time would make it unbeatable, so the first
        // case must replace it although 2.02 is larger.
        float before;
        int ticks;
        float after;
    } cases[] = {
        {"no best time yet", 0.0f, 100, 2.02f},
        {"a slower win", 1.0f, 100, 1.0f},
        {"a faster win", 30.0f, 100, 2.02f},
    };
    for (const auto& c : cases) {
        Game().SetFloatMetric(c.before);
        CatSneak game;
        for (int tick = 0; tick < c.ticks; ++tick) {
            Tick(game);
        }
        FindAll(game);
        Tick(game);
        ASSERT_TRUE(game.IsReportShown()) << c.name;
        // The tolerance covers the rounding that builds up over 101 float additions.
        EXPECT_NEAR(c.after, Game().GetFloatMetric(), 1e-3) << c.name;
    }
}

// Checks who gets a press when things overlap: a cat goes before a layer picture, and a button
// goes before a cat. The game is opened from its script so that the pause dialog can be looked up
// at the end.
TEST_F(CatSneakGameTest, APressFindsTheCatUnderItEvenBehindAPictureButNotThroughAButton)
{
    CatSneak& game = *OpenGame();
    // The front layer covers the whole room.
    Picture("minigames/cns/cns_layer_5.png", 800, 600);
    game.GetLayer(5)->GetSprite()->SetTexture(TTexture::Get("minigames/cns/cns_layer_5.png"));
    const std::shared_ptr<Cat> lonely = game.GetCats(1)[4];
    const TPoint onLonely = WhereDrawn(*lonely);

    // Shows that the picture does take up the room without counting as a find.
    Click(game, TPoint(770, 585));
    EXPECT_EQ(0u, game.GetFoundCount()) << "only the picture is there";

    // Two presses before the release: the cat pressed first stays hovered, but is found once.
    game.OnMouseMove(onLonely);
    game.OnMouseDown(onLonely);
    // The mouse has not moved, so the hover still points at the cat that has just vanished; the
    // second press must not count it again.
    game.OnMouseDown(onLonely);
    game.OnMouseUp(onLonely);
    EXPECT_EQ(1u, game.GetFoundCount());
    EXPECT_FALSE(lonely->IsActive());
    Click(game, onLonely);
    EXPECT_EQ(1u, game.GetFoundCount()) << "a found cat is not found again";
    EXPECT_EQ(TString("1"), game.GetLedText(CatSneak::kFoundValue)->GetText());

    // A cat under the pause button: the button wins.
    const std::shared_ptr<Cat> under = game.GetCats(1)[0];
    // Moves an unfound cat to the pause button's place, so one press has both under it.
    under->SetOffset2D(734.0f, 18.0f);
    Click(game, ClickableAt(game.GetPauseButton(), 734, 18));
    EXPECT_EQ(1u, game.GetFoundCount());
    EXPECT_TRUE(under->IsActive());
    EXPECT_NE(nullptr, TopNamed("pause"));
}

// Lets the game be lost and then presses a cat, the pause button and OK. The cat still counts, the
// pause button does nothing and OK closes the dialog.
TEST_F(CatSneakGameTest, AfterTheEndCatsStillVanishAndBobButOnlyOkActs)
{
    CatSneak& game = *OpenGame();
    // Both points are taken while the game still runs and are used after it has ended.
    const TPoint ok = ClickableOk(game);
    const TPoint pause = ClickableAt(game.GetPauseButton(), 734, 18);
    const std::shared_ptr<Cat> lonely = game.GetCats(1)[4];
    while (!game.IsReportShown()) {
        Tick(game);
    }
    ASSERT_TRUE(game.IsTimeUp());
    EXPECT_TRUE(game.OnMouseMove(WhereDrawn(*lonely)));
    EXPECT_TRUE(game.OnMouseDown(WhereDrawn(*lonely)));
    // The press has already dealt with the cat, so nothing is left for the release to act on.
    EXPECT_FALSE(game.OnMouseUp(WhereDrawn(*lonely)));
    EXPECT_EQ(1u, game.GetFoundCount());
    EXPECT_FALSE(lonely->IsActive());
    // A late find raises the count but leaves the result as it was.
    EXPECT_EQ(TString("Lost"), game.GetResultPanel().GetText()->GetText());

    game.OnMouseMove(pause);
    game.OnMouseDown(pause);
    EXPECT_FALSE(game.OnMouseUp(pause));
    EXPECT_EQ(nullptr, TopNamed("pause"));

    // The wall cats keep moving under the result.
    std::vector<TVec2> before;
    for (const BobbingCat& bob : game.GetBobbingCats()) {
        before.push_back(bob.GetCat()->GetDrawPositionXY());
    }
    for (int tick = 0; tick < 200; ++tick) {
        Tick(game);
    }
    int moved = 0;
    for (std::size_t k = 0; k < before.size(); ++k) {
        moved += game.GetBobbingCats()[k].GetCat()->GetDrawPositionXY() != before[k] ? 1 : 0;
    }
    // One moved cat is enough, since a cat that goes to and fro may happen to stand where it
    // started after 200 ticks.
    EXPECT_GT(moved, 0);

    game.OnMouseMove(ok);
    game.OnMouseDown(ok);
    EXPECT_TRUE(game.OnMouseUp(ok));
    // The release just asks for the close. The following tick and Settle take the dialog away, and
    // the game reference must not be used after that.
    EXPECT_TRUE(game.IsCloseRequested());
    Tick(game);
    Settle();
    EXPECT_EQ(nullptr, TopNamed("cat_n_sneak"));
}

} // namespace
