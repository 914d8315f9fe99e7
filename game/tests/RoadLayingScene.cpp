// The road-laying game in mid-game, on the human's turn: the computer's flag on the top hex
// (4, 1), closed by its six roads; the human's flag on the centre hex (3, 3), closed by five
// blue roads and the computer's road they share; one loose road of each player, (2, 3)-(1, 3)
// the computer's and (3, 5)-(4, 5) the human's; and the markers of the 17 free segments. The
// game is built as the window factory builds it, the pieces placed through its own script
// commands, and ticked once per frame; it draws itself in its own 2D block. The layout is what
// vg_road_laying_check expects.
//
//   vg_road_laying --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the board does not hold those pieces and markers.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/roadlaying/LineGame.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 20;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<LineGame> board;
};

std::unique_ptr<Scene> g_scene;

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
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.game = std::make_unique<GameBase>();
    scene.board = std::make_unique<LineGame>();
    for (const char* command : kMidGameCommands) {
        scene.board->OnGameMessage(command);
    }
    const bool right = HoldsTheMidGame(*scene.board);
    const char* verdict = right ? "thirteen roads, two flags, seventeen markers" : "not the mid-game board";
    std::printf("road laying: %s\n", verdict);
    LogMessage(TString::Format("road laying: %s", verdict));
    if (right) {
        SceneProgram::SetCloseExitCode(0);
    }
    return true;
}

void Update(long /*frame*/)
{
    g_scene->board->Animate();
}

void DrawBoard()
{
    g_scene->board->Draw();
}

void DropScene()
{
    g_scene->board.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(argc, argv, kCaptureFrame,
        {&BuildScene, kBackdrop, nullptr, &DrawBoard, &Update, &DropScene});
}
