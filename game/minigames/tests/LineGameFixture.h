#pragma once

// What the road-laying game's tests stand on: the minigame kit's fixture with the game's
// labels, its script "scripts/linegame.lua", an opaque marker picture (so that markers can be
// clicked on the recording device), and helpers that set up boards through the game's own
// script commands.

#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/roadlaying/LineGame.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LineGameTest {

inline std::string SegmentText(const BoardEdge& segment)
{
    return std::to_string(segment.x1) + " " + std::to_string(segment.y1) + " " + std::to_string(segment.x2) + " " +
        std::to_string(segment.y2);
}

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

class LineGameFixture : public MinigameTest::MinigameFixture {
protected:
    LineGameFixture()
    {
        AddStrings({{"lg_title", "Roads"}, {"lg_desc_1", "Lay a road"}, {"lg_win", "won"}, {"lg_loose", "lost"}});
        AddFile("scripts/linegame.lua", MinigameTest::ReadSourceAsset("scripts/linegame.lua"));
        Picture("buttons/checkover.png", 40, 40);
    }

    // A game opened by its script inside "linegame".
    LineGame* OpenGame()
    {
        OpenScript("scripts/linegame.lua");
        LineGame* game = TopWindow<LineGame>("linegame", "linegame_board");
        EXPECT_NE(game, nullptr);
        return game;
    }

    static void Send(LineGame& game, const std::string& command) { game.OnGameMessage(command.c_str()); }

    static void LayRoad(LineGame& game, int player, const BoardEdge& segment)
    {
        Send(game, "createroad " + std::to_string(player) + " " + SegmentText(segment));
    }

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

    // n ticks, each 20 ms after the last.
    void Ticks(LineGame& game, int n)
    {
        for (int i = 0; i < n; ++i) {
            Tick(game);
        }
    }

    static std::string RegisteredName(LineGame& game, const std::shared_ptr<MouseObject>& object)
    {
        return game.GetMouseObjects().FindName(object.get()).c_str();
    }

    // A press and release on the centre of the marker, counting its whole box.
    static void ClickMarker(LineGame& game, const std::shared_ptr<GSActor>& marker)
    {
        marker->SetHitThreshold(0);
        const Velt::TVec2 centre = marker->GetSpritePosition();
        Click(game, Velt::TPoint(int(centre.x), int(centre.y)));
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
