// The dance floor in a move, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself. Its middle cat's first idle run is cut short, so
// the first tick starts a move; right after it the square of the move is hit (its cat comes
// out and dances along) and the square opposite it is clicked wrongly (the red cross shows
// there).
//
//   vg_dance_floor --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the game is not still in that move, with its hit and the
// red cross, at the frame of the capture (the move ends some frames later). The capture is taken of frame 30, on a fixed frame step with seeded
// generators. The layout is what vg_dance_floor_check expects.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/dancefloor/CatCatRevolution.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 30;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<CatCatRevolution> dance;
    int move = CatCatRevolution::kMiddle;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->dance = std::make_unique<CatCatRevolution>();
    g_scene->dance->GetSquares()[CatCatRevolution::kMiddle].cyclesDone = DanceSquare::kRunsPerDance;
    return true;
}

// The hit on the move's square and the wrong click on the square opposite it.
void ClickInTheMove(CatCatRevolution& dance)
{
    g_scene->move = dance.GetCurrentMove();
    if (g_scene->move == CatCatRevolution::kMiddle) {
        return;
    }
    dance.ClickSquare(dance.GetSquares()[std::size_t(g_scene->move)].floor.square);
    dance.ClickSquare(dance.GetSquares()[std::size_t(8 - g_scene->move)].floor.square);
}

void Update(long frame)
{
    CatCatRevolution& dance = *g_scene->dance;
    dance.Animate();
    if (frame == 1) {
        ClickInTheMove(dance);
    }
    if (frame != kCaptureFrame) {
        return;
    }
    const bool inMove = !dance.IsReportShown() && g_scene->move != CatCatRevolution::kMiddle
        && dance.GetCurrentMove() == g_scene->move && dance.GetHits() == 1 && dance.GetRedCross()->IsActive()
        && dance.GetSquares()[std::size_t(g_scene->move)].dancer->IsActive();
    const char* verdict = inMove ? "in a move with a hit and the red cross" : "not in the move";
    std::printf("dance floor: %s (move %d)\n", verdict, g_scene->move);
    LogMessage(TString::Format("dance floor: %s (move %d)", verdict, g_scene->move));
    SceneProgram::SetCloseExitCode(inMove ? 0 : 1);
}

void DrawDance()
{
    g_scene->dance->Draw();
}

void DropScene()
{
    g_scene->dance.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(
        argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawDance, &Update, &DropScene});
}
