// The road-laying game in mid-game, on the human's turn: the computer's flag on the top hex
// (4, 1), closed by its six roads; the human's flag on the centre hex (3, 3), closed by five
// blue roads and the computer's road they share; one loose road of each player, (2, 3)-(1, 3)
// the computer's and (3, 5)-(4, 5) the human's; and the markers of the 17 free segments. The
// game is built as the window factory builds it, the pieces placed through its own script
// commands, and ticked once per frame; it draws itself in its own 2D block. The layout is what
// vg_capture_check road-laying expects.
//
//   vg_scenes --scene=road-laying --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the board does not hold those pieces and markers.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/roadlaying/LineGame.h"

#include <vector>

namespace RoadLayingScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

const char* const kMidGameCommands[] = {
    // The computer's flag first: closing the ring afterwards finds the hex flagged.
    "createcity 1 4 1", "createroad 1 5 0 4 0", "createroad 1 4 0 3 1", "createroad 1 3 1 3 2",
    "createroad 1 3 2 4 2", "createroad 1 4 2 5 1", "createroad 1 5 1 5 0",
    // The centre ring, closed on the human's turn.
    "createroad 0 3 2 2 3", "createroad 0 2 3 2 4", "createroad 0 2 4 3 4", "createroad 0 3 4 4 3",
    "createroad 0 4 3 4 2",
    "createroad 1 2 3 1 3", "createroad 0 3 5 4 5",
    // The ring earned an extra turn: the human plays on with the free segments offered.
    "start_next_turn"};

bool HoldsTheMidGame(const LineGame& board)
{
    const std::vector<LineGamePlayer>& players = board.GetPlayers();
    return board.GetCurrentPlayer() == LineGame::kHuman && board.GetRoads().size() == 13 &&
           board.GetFlags().size() == 2 && players[LineGame::kHuman].claims == 1 &&
           players[LineGame::kComputer].claims == 1 && board.GetRoadTargets().size() == 17 &&
           board.GetCommandQueue().empty() && !board.IsGameOver();
}

bool BuildScene()
{
    LineGame& board = GameWindowScene::Open<LineGame>();
    for (const char* command : kMidGameCommands) {
        board.OnGameMessage(command);
    }
    const bool right = HoldsTheMidGame(board);
    const char* verdict = right ? "thirteen roads, two flags, seventeen markers" : "not the mid-game board";
    SceneProgram::ReportVerdict("road laying", verdict, right);
    return true;
}

SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<LineGame>(kCaptureFrame, &BuildScene, kBackdrop);
}

} // namespace RoadLayingScene
