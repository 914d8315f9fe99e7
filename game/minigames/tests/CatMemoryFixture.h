#pragma once

// What the kitten memory tests share: the minigame fixture with the game's labels and ways to drive a game: ticks of a fixed step, the
// board's lit sections, and playing to a number of completed sequences and misses.

#include "game/minigames/kittenmemory/CatMemoryGame.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <string>
#include <vector>

namespace MinigameTest {

class CatMemoryFixture : public MinigameFixture {
protected:
    CatMemoryFixture()
    {
        AddStrings({{"minigame_6_title", "Memory"}, {"cat_memory_help", "[1] of [2] ([3])"},
            {"minigame_memory_report", "[1] sequences: [2]"}});
    }

    static std::vector<int> LitSections(CatMemoryGame& game)
    {
        std::vector<int> lit;
        for (std::size_t k = 0; k < game.GetSections().size(); ++k) {
            if (game.GetSections()[k].lit) {
                lit.push_back(int(k));
            }
        }
        return lit;
    }

    // Whether some section of the board is in the window's registry.
    static bool AnySectionRegistered(CatMemoryGame& game)
    {
        for (const FloorSection& section : game.GetSections()) {
            if (!game.GetMouseObjects().FindName(section.object.get()).IsEmpty()) {
                return true;
            }
        }
        return false;
    }

    // Ticks until the player's turn begins (at most a minute of game time).
    void TickToPlayersTurn(CatMemoryGame& game)
    {
        for (int tick = 0; tick < 3000 && !game.IsPlayersTurn(); ++tick) {
            Tick(game);
        }
        ASSERT_TRUE(game.IsPlayersTurn());
    }

    // Ticks until the result shows (at most a minute of game time).
    void TickToResult(CatMemoryGame& game)
    {
        for (int tick = 0; tick < 3000 && !game.IsResultShown(); ++tick) {
            Tick(game);
        }
        ASSERT_TRUE(game.IsResultShown());
    }

    static void ClickRight(CatMemoryGame& game)
    {
        const int expected = game.GetSequence()[std::size_t(game.GetStepIndex())];
        ASSERT_TRUE(game.ClickSection(game.GetSections()[std::size_t(expected)].object));
    }

    static void ClickWrong(CatMemoryGame& game)
    {
        const int expected = game.GetSequence()[std::size_t(game.GetStepIndex())];
        ASSERT_TRUE(game.ClickSection(game.GetSections()[std::size_t((expected + 1) % 9)].object));
    }

    // Misses first (each replays the sequence), then completes sequences, each after its
    // playback; the game then waits in its next playback.
    void PlayTo(CatMemoryGame& game, int completed, int misses)
    {
        const int completedBefore = game.GetCompleted();
        const int missesBefore = game.GetMisses();
        for (int miss = 0; miss < misses; ++miss) {
            TickToPlayersTurn(game);
            ClickWrong(game);
        }
        for (int done = 0; done < completed; ++done) {
            TickToPlayersTurn(game);
            while (game.IsPlayersTurn()) {
                ClickRight(game);
            }
        }
        ASSERT_EQ(completedBefore + completed, game.GetCompleted());
        ASSERT_EQ(missesBefore + misses, game.GetMisses());
    }

    static Velt::TPoint SectionPoint(int section)
    {
        return Velt::TPoint(400 + 158 * (section / 3 - 1), 300 + 144 * (section % 3 - 1));
    }
};

} // namespace MinigameTest
