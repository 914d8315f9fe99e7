#pragma once

// What the road-laying game's tests stand on: the hex games' fixture with the game's labels,
// its script "scripts/linegame.lua", and helpers that set up boards through the game's own
// script commands.

#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/roadlaying/LineGame.h"
#include "game/minigames/tests/HexGameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LineGameTest {

using MinigameTest::EdgeText;

// The ring of the hex with the board index (0 to 6).
inline std::vector<BoardEdge> Ring(int hex)
{
    const Velt::TPoint& cell = HexLattice::kHexCentres[hex];
    return LineGame::RingOf(cell.x, cell.y);
}

// Every segment of the board once, hexes in board order.
inline std::vector<BoardEdge> AllSegments()
{
    std::vector<BoardEdge> segments;
    for (int hex = 0; hex < HexLattice::kHexCount; ++hex) {
        for (const BoardEdge& segment : Ring(hex)) {
            if (std::find(segments.begin(), segments.end(), segment) == segments.end()) {
                segments.push_back(segment);
            }
        }
    }
    return segments;
}

class LineGameFixture : public MinigameTest::HexGameFixture<LineGame> {
protected:
    LineGameFixture()
    {
        AddStrings({{"lg_title", "Roads"}, {"lg_desc_1", "Lay a road"}, {"lg_win", "won"}, {"lg_loose", "lost"}});
        AddFile("scripts/linegame.lua", MinigameTest::ReadSourceAsset("scripts/linegame.lua"));
    }

    // A game opened by its script inside "linegame".
    LineGame* OpenGame() { return OpenGameWindow("scripts/linegame.lua", "linegame", "linegame_board"); }

    // Flags for the human on the first hexes and for the computer on the next, then a new
    // turn, which ends the game when they add up to seven.
    static void Claim(LineGame& game, int human, int computer)
    {
        for (int hex = 0; hex < human + computer; ++hex) {
            const Velt::TPoint& cell = HexLattice::kHexCentres[hex];
            Send(game, "createcity " + std::to_string(hex < human ? 0 : 1) + " " + std::to_string(cell.x) + " " +
                    std::to_string(cell.y));
        }
        Send(game, "start_next_turn");
    }

    // The marker offered for the segment; null when none.
    static std::shared_ptr<GSActor> MarkerOf(const LineGame& game, const BoardEdge& segment)
    {
        for (const RoadTarget& target : game.GetRoadTargets()) {
            if (target.segment == segment) {
                return target.marker;
            }
        }
        return nullptr;
    }
};

} // namespace LineGameTest
