#pragma once

// What the hidden-cats tests share: the labels the game shows, a minigame menu that notes
// the reports it gets, and ways to tick the game to a given countdown and to find cats by
// pressing where they are drawn.

#include "core/foundation/TVec2.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/hiddencats/CatSneak.h"
#include "game/minigames/tests/ReportListeningMenu.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/shop/pets/Cat.h"

#include <string>
#include <vector>

namespace CatSneakTest {

using ListeningMenu = MinigameTest::ReportListeningMenu;

class CatSneakFixture : public MinigameTest::MinigameFixture {
protected:
    CatSneakFixture()
    {
        AddStrings({{"cat_n_sneak", "Sneak"}, {"cns_game_win", "Prize [1]"}, {"num_cats", "Cats"},
            {"num_found", "Found"}});
    }

    static std::vector<std::shared_ptr<Cat>> AllCats(const CatSneak& game)
    {
        std::vector<std::shared_ptr<Cat>> cats;
        for (int layer = 1; layer <= CatSneak::kLayerCount; ++layer) {
            cats.insert(cats.end(), game.GetCats(layer).begin(), game.GetCats(layer).end());
        }
        return cats;
    }

    static Velt::TPoint WhereDrawn(const Cat& cat)
    {
        const Velt::TVec2 drawn = cat.GetDrawPositionXY();
        return Velt::TPoint(int(drawn.x), int(drawn.y));
    }

    static std::string TimeText(const CatSneak& game)
    {
        return game.GetLedText(CatSneak::kTimeLeft)->GetText().c_str();
    }

    // Presses where each cat is drawn until it is found (a press there may find another cat
    // whose rectangle covers the point first).
    static void FindAll(CatSneak& game)
    {
        for (const std::shared_ptr<Cat>& cat : AllCats(game)) {
            for (int press = 0; press < 26 && cat->IsActive(); ++press) {
                Click(game, WhereDrawn(*cat));
            }
        }
    }

    // Ticks until the countdown reads the text; false when the game ended first.
    bool TickUntilTimeReads(CatSneak& game, const std::string& text)
    {
        for (int tick = 0; tick < 5000 && !game.IsReportShown(); ++tick) {
            if (TimeText(game) == text) {
                return true;
            }
            Tick(game);
        }
        return TimeText(game) == text && !game.IsReportShown();
    }
};

} // namespace CatSneakTest
