// The hex-board dice game in mid-game, on the human's turn: the human's roads (3, 4)-(3, 5)
// and (3, 5)-(2, 6) from the starting city, the computer's roads (3, 2)-(3, 1) and
// (3, 1)-(2, 1) with a second city at (2, 1), and the human's targets after a roll of 6: road
// markers on the middles of (3, 4)-(2, 4), (3, 4)-(4, 3), (3, 5)-(4, 5) (twice) and
// (2, 6)-(1, 6), a city marker on (2, 6). The game is built as the window factory builds
// it, the pieces placed through its own script commands, and ticked once per frame; it
// draws itself in its own 2D block. The layout is what vg_capture_check hex-board expects.
//
//   vg_scenes --scene=hex-board --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the board does not hold those pieces and targets.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/hexboard/SCT.h"

namespace HexBoardScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

const char* const kMidGameCommands[] = {"createroad 0 3 4 3 5", "createroad 0 3 5 2 6", "createroad 1 3 2 3 1",
    "createroad 1 3 1 2 1", "createcity 1 2 1", "selectroad", "selectcity"};

bool HoldsTheMidGame(const SCT& board)
{
    return board.GetCurrentPlayer() == SCT::kHuman && board.GetRoads().size() == 4 && board.GetCities().size() == 3 &&
           board.GetRoadTargets().size() == 5 && board.GetCityTargets().size() == 1 && !board.IsGameOver();
}

bool BuildScene()
{
    SCT& board = GameWindowScene::Open<SCT>();
    for (const char* command : kMidGameCommands) {
        board.OnGameMessage(command);
    }
    const bool right = HoldsTheMidGame(board);
    const char* verdict = right ? "four roads, three cities, five road and one city markers" : "not the mid-game board";
    SceneProgram::ReportVerdict("hex board", verdict, right);
    return true;
}

SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<SCT>(kCaptureFrame, &BuildScene, kBackdrop);
}

} // namespace HexBoardScene
