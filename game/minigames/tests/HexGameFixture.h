#pragma once

// What the tests of the two hex games share: the minigame kit's fixture with an opaque marker
// picture (so that markers can be clicked on the recording device), the games' text commands
// and the checks that commands from any script leave every piece on the grid.

#include "core/foundation/TPoint.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/hexmap/BoardEdge.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace MinigameTest {

// An edge as the tests write it: "x1 y1 x2 y2".
inline std::string EdgeText(const BoardEdge& edge)
{
    return std::to_string(edge.x1) + " " + std::to_string(edge.y1) + " " + std::to_string(edge.x2) + " "
        + std::to_string(edge.y2);
}

template <class HexGame>
class HexGameFixture : public MinigameFixture {
protected:
    HexGameFixture() { Picture("buttons/checkover.png", 40, 40); }
    ~HexGameFixture() override { ScreenTransition::SetCurrent(nullptr); }

    // The game that its script opens inside the dialog.
    HexGame* OpenGameWindow(const char* script, const char* dialog, const char* window)
    {
        OpenScript(script);
        HexGame* game = TopWindow<HexGame>(dialog, window);
        EXPECT_NE(game, nullptr);
        return game;
    }

    static void Send(HexGame& game, const std::string& command) { game.OnGameMessage(command.c_str()); }

    static void LayRoad(HexGame& game, int player, const BoardEdge& edge)
    {
        Send(game, "createroad " + std::to_string(player) + " " + EdgeText(edge));
    }

    // n ticks, each 20 ms after the last.
    void Ticks(HexGame& game, int n)
    {
        for (int i = 0; i < n; ++i) {
            Tick(game);
        }
    }

    // The mouse names the window's registry holds the object under ("" when none).
    static std::string RegisteredName(HexGame& game, const std::shared_ptr<MouseObject>& object)
    {
        return game.GetMouseObjects().FindName(object.get()).c_str();
    }

    // A press and release on the centre of the actor's sprite, counting its whole box.
    static void ClickActor(HexGame& game, const std::shared_ptr<GSActor>& actor)
    {
        actor->SetHitThreshold(0);
        const Velt::TVec2 centre = actor->GetSpritePosition();
        Click(game, Velt::TPoint(int(centre.x), int(centre.y)));
    }

    // With OK pressed, the game's dialog stays while the transition the game uncovered (over
    // 2 s) runs and goes once it has finished; a game opened later leaves an uncover alone.
    void ExpectTheCloseWaitsForTheTransition(HexGame& game, ScreenTransition& transition, const char* dialog)
    {
        Ticks(game, 10);
        Settle();
        EXPECT_NE(TopNamed(dialog), nullptr);
        Ticks(game, 100);
        Settle();
        EXPECT_EQ(TopNamed(dialog), nullptr);

        transition.Start(5, 0.5f);
        HexGame other;
        EXPECT_EQ(transition.GetType(), 5);
        EXPECT_EQ(transition.GetDuration(), 0.5f);
    }

    // 4000 commands, each a word of the list followed by up to seven numbers of every kind
    // (the draws of a generator started from the seed), with 60 ticks after every 50th.
    void SendRandomCommands(HexGame& game, const std::vector<const char*>& words, unsigned seed)
    {
        static const char* const numbers[] = {"0", "1", "2", "3", "6", "7", "-1", "-7", "2147483647",
            "-2147483648", "99999999999", "-99999999999", "x", "1.5", ""};
        std::mt19937 random(seed);
        auto pick = [&random](std::size_t count) { return std::size_t(random() % count); };
        for (int message = 0; message < 4000; ++message) {
            std::string text = words[pick(words.size())];
            const std::size_t count = pick(8);
            for (std::size_t i = 0; i < count; ++i) {
                text += std::string(" ") + numbers[pick(sizeof(numbers) / sizeof(numbers[0]))];
            }
            Send(game, text);
            if (message % 50 == 0) {
                Ticks(game, 60);
            }
        }
    }

    // Every city (or flag) stands on a tile and belongs to player 0 or 1; every road joins
    // two tiles.
    static void ExpectPiecesOnTheGrid(const HexGame& game, const std::vector<std::shared_ptr<City>>& cities)
    {
        const FloorGrid& grid = *game.GetGrid();
        for (const std::shared_ptr<City>& city : cities) {
            EXPECT_TRUE(grid.IsValidTile(city->GetTileXY().x, city->GetTileXY().y));
            EXPECT_TRUE(city->GetOwner() == 0 || city->GetOwner() == 1);
        }
        for (const std::shared_ptr<Road>& road : game.GetRoads()) {
            const BoardEdge edge = road->GetEdge();
            EXPECT_TRUE(grid.IsValidTile(edge.x1, edge.y1) && grid.IsValidTile(edge.x2, edge.y2));
        }
    }
};

} // namespace MinigameTest
