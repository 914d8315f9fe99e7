#pragma once

// What the dance floor's tests stand on: the minigame fixture with the game's labels, its
// nine dances served as 10-frame animations (one run of a dance lasts 20 ticks of 20 ms),
// opaque pictures for its squares and red cross, and helpers that end the middle cat's run
// at once, play whole moves and click the squares.

#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/minigames/dancefloor/CatCatRevolution.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MinigameTest {

class CatCatRevFixture : public MinigameFixture {
protected:
    static constexpr int kDanceFrames = 10;

    CatCatRevFixture()
    {
        Velt::SetSetting("animreadoldscript", "1");
        AddStrings({{"minigame_7_title", "Dance Floor"}, {"ccr_score", "[1] of [2]"},
            {"minigame_ccr_report", "[1] of [4] [2] [3]"}, {"sequences", "moves"}});
        for (int square = 0; square < CatCatRevolution::kSquareCount; ++square) {
            ServeDance(CatCatRevolution::DanceFile(square));
        }
        for (const char* colour : {"beige", "lightblue", "pink", "purple", "green", "orange", "yellow", "blue"}) {
            for (const char* state : {"off", "on"}) {
                Picture((std::string("minigames/") + colour + "_" + state + ".png").c_str(), 100, 90);
            }
        }
        Picture("misc/red_x.png", 60, 60);
    }

    ~CatCatRevFixture() override { CloseAllDialogs(); }

    std::shared_ptr<Velt::TAnimatedTexture> Dance(const char* file) { return m_dances[file]; }

    static Velt::TVec2 SquarePosition(int square)
    {
        return Velt::TVec2(float(400 + 158 * (square / 3 - 1)), float(300 + 144 * (square % 3 - 1)));
    }

    static Velt::TPoint SquarePoint(int square)
    {
        const Velt::TVec2 at = SquarePosition(square);
        return Velt::TPoint(int(at.x), int(at.y));
    }

    // The game opened by its script as a host opens it, inside the dialog "cat_cat_rev", its
    // squares clickable over their whole pictures.
    CatCatRevolution* OpenGame()
    {
        AddFile("scripts/cat_cat_rev.lua", ReadSourceAsset("scripts/cat_cat_rev.lua"));
        OpenScript("scripts/cat_cat_rev.lua");
        CatCatRevolution* game = TopWindow<CatCatRevolution>("cat_cat_rev", "cat_cat_rev_game");
        EXPECT_NE(nullptr, game);
        if (game != nullptr) {
            ClickableSquares(*game);
        }
        return game;
    }

    static void ClickableSquares(CatCatRevolution& game)
    {
        for (DanceSquare& square : game.GetSquares()) {
            square.floor.square->SetHitThreshold(0);
        }
    }

    // Ends the middle cat's idle run or move in one tick.
    void EndRun(CatCatRevolution& game)
    {
        game.GetSquares()[CatCatRevolution::kMiddle].cyclesDone = DanceSquare::kRunsPerDance;
        Tick(game);
    }

    // One whole move from an idle cat, answered by a click on its square when hit.
    void PlayMove(CatCatRevolution& game, bool hit)
    {
        if (game.GetCurrentMove() == CatCatRevolution::kMiddle) {
            EndRun(game);
        }
        const int move = game.GetCurrentMove();
        if (hit && move != CatCatRevolution::kMiddle) {
            EXPECT_TRUE(game.ClickSquare(game.GetSquares()[std::size_t(move)].floor.square));
        }
        EndRun(game);
    }

private:
    void ServeDance(const char* file)
    {
        std::string xml = "<dance name='dance'><img name='strip.png'/><framelist>";
        for (int i = 0; i < kDanceFrames; ++i) {
            xml += "<frame x='" + std::to_string(8 * i) + "' y='0' w='8' h='8'/>";
        }
        xml += "</framelist></dance>";
        AddFile(file, xml);
        auto dance = std::make_shared<Velt::TAnimatedTexture>(file);
        EXPECT_TRUE(dance->ReadAnimationFile(file));
        dance->SetLoadState(Velt::TAsset::kLoaded);
        Velt::GetAssetManager()->RegisterAsset(file, dance, false);
        m_dances[file] = dance;
    }

    std::map<std::string, std::shared_ptr<Velt::TAnimatedTexture>> m_dances;
};

} // namespace MinigameTest
