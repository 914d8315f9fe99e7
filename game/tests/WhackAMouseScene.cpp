// Whack-a-mouse in play, as the game builds it: a game object, and the minigame window built
// as the window factory builds it (no host runs, so no skip button and no report), ticked
// once per frame and drawing itself: the floor squares in 2D, the mice through its draw
// list, then the title, help line and pause button in 2D again. Its drawn schedule is
// replaced by three mice that stay up all along, on the squares of holes 0, 4 and 8 (the
// top left, the centre and the bottom right).
//
//   vg_whack_a_mouse --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when those three mice, and only they, are not up at the end.
// The capture is taken of frame 30, on a fixed frame step with seeded generators. The layout
// is what vg_whack_a_mouse_check expects.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/whackamouse/MouseWhack.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 30;
constexpr int kMiceUp[] = {0, 4, 8};
constexpr float kMouseSeconds = 1000.0f;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<MouseWhack> whack;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->whack = std::make_unique<MouseWhack>();
    g_scene->whack->GetSchedule() = TimedEventQueue();
    for (int hole : kMiceUp) {
        g_scene->whack->ShowMouse(hole, kMouseSeconds);
    }
    return true;
}

bool OnlyTheSceneMiceAreUp(MouseWhack& whack)
{
    int up = 0;
    for (int hole : kMiceUp) {
        up += whack.GetHoles()[std::size_t(hole)].up ? 1 : 0;
    }
    return up == int(sizeof(kMiceUp) / sizeof(kMiceUp[0])) && whack.GetMiceUp() == up;
}

void Update(long frame)
{
    MouseWhack& whack = *g_scene->whack;
    whack.Animate();
    if (frame < kCaptureFrame) {
        return;
    }
    const bool inPlay = !whack.IsGameOver() && OnlyTheSceneMiceAreUp(whack);
    if (frame == kCaptureFrame) {
        const char* verdict = inPlay ? "three mice up" : "not three mice up";
        std::printf("whack-a-mouse: %s\n", verdict);
        LogMessage(TString::Format("whack-a-mouse: %s", verdict));
    }
    SceneProgram::SetCloseExitCode(inPlay ? 0 : 1);
}

// The window opens and closes its own 2D blocks around its draw list.
void DrawWhack()
{
    g_scene->whack->Draw();
}

void DropScene()
{
    g_scene->whack.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(
        argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawWhack, &Update, &DropScene});
}
