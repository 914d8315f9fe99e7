#pragma once

// What the cat-counting tests share: the game's labels, the slider's pictures (so that the
// scroll bar answers the pointer), ticks of 20 ms, the phase the game is in, and the steps
// that bring a game to its guess panel with a chosen count and guess.

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/minigames/catcounting/CatCount.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/shop/pets/Cat.h"

#include <string>
#include <vector>

namespace MinigameTest {

class CatCountFixture : public MinigameFixture {
protected:
    CatCountFixture()
    {
        AddStrings({{"minigame_4_title", "Counting"}, {"minigame_count_start", "Count the [1]!"},
            {"minigame_count_otc", "cats"}, {"minigame_count_guess", "How many [1]?"},
            {"minigame_guess_report", "[1] [2] / [3]: [4]"}});
        Picture("slider/sliderknobover.png", 24, 24);
        Picture("slider/sliderrailtophor.png", 8, 16);
        Picture("slider/sliderrailmidhor.png", 32, 16);
        Picture("slider/sliderrailbothor.png", 8, 16);
    }

    void Ticks(Velt::TWindow& window, int count)
    {
        for (int k = 0; k < count; ++k) {
            Tick(window);
        }
    }

    static std::string Phase(CatCount& game)
    {
        GuessPanel& panel = game.GetGuessPanel();
        if (game.IsReportShown()) {
            return "result";
        }
        const bool guessing = panel.GetScrollbar()->IsActive();
        if (panel.IsSliding()) {
            return !panel.IsAtCentre() ? "leaving" : guessing ? "guess arriving" : "start arriving";
        }
        if (panel.IsAtCentre()) {
            return guessing ? "guess up" : "start up";
        }
        return game.GetCountdown() > 0.0f ? "watching" : "over";
    }

    static bool IsRegistered(CatCount& game, const MouseObject* object)
    {
        return !game.GetMouseObjects().FindName(object).IsEmpty();
    }

    static std::vector<Velt::TVec2> CatPoints(const CatCount& game)
    {
        std::vector<Velt::TVec2> points;
        for (const std::shared_ptr<Cat>& cat : game.GetCats()) {
            points.push_back(cat->GetDrawPositionXY());
        }
        return points;
    }

    static Velt::TPoint ConfirmPoint(CatCount& game)
    {
        return ClickableAt(game.GetGuessPanel().GetConfirm(), 400, 400);
    }

    // The start panel confirmed, the watching over and the guess panel up.
    void ReachGuessPanel(CatCount& game)
    {
        game.GetGuessPanel().GetScrollbar()->SetHitThreshold(0);
        Ticks(game, 55);
        Click(game, ConfirmPoint(game));
        Ticks(game, 55 + 150 + 55);
        EXPECT_EQ("guess up", Phase(game));
    }

    // The first count cats are of the counted kind, the others of the next kind.
    static void SetCount(CatCount& game, int count)
    {
        const int other = game.GetCountedKind() % CatCount::kKindCount + 1;
        for (std::size_t k = 0; k < game.GetCats().size(); ++k) {
            game.GetCats()[k]->SetPetType(int(k) < count ? game.GetCountedKind() : other);
        }
        ASSERT_EQ(count, game.CountCountedKind());
    }

    // A click on the rail at the middle of the guess's stretch.
    static void SetGuess(CatCount& game, int guess)
    {
        const int x = 300 + int(200.0f * (float(guess) + 0.5f) / 16.0f);
        Click(game, Velt::TPoint(x, 350));
        ASSERT_EQ(guess, game.GetGuessPanel().GetGuess());
    }

    // The game opened by its script as a host opens it, inside the dialog "cat_count".
    CatCount* OpenGame()
    {
        AddFile("scripts/cat_count.lua", ReadSourceAsset("scripts/cat_count.lua"));
        OpenScript("scripts/cat_count.lua");
        CatCount* game = TopWindow<CatCount>("cat_count", "cat_count_game");
        EXPECT_NE(nullptr, game);
        return game;
    }
};

} // namespace MinigameTest
