// Hidden cats in play, as the game builds it: a game object, and the minigame window built as
// the window factory builds it (no host runs, so no skip button and no report), ticked once
// per frame and drawing itself: the garden behind the window, the five layer pictures of the
// living room with the cats of each layer drawn in 3D after its picture, then the six turned
// LED texts and the pause button in 2D.
//
//   vg_hidden_cats --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the game is not in play with all 25 cats hidden at the
// end. The capture is taken of frame 30, on a fixed frame step with seeded generators. The
// layout is what vg_hidden_cats_check expects.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/hiddencats/CatSneak.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 30;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<CatSneak> sneak;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->sneak = std::make_unique<CatSneak>();
    return true;
}

void Update(long frame)
{
    CatSneak& sneak = *g_scene->sneak;
    sneak.Animate();
    if (frame < kCaptureFrame) {
        return;
    }
    const bool inPlay = !sneak.IsReportShown() && sneak.GetFoundCount() == 0 && sneak.GetCatCount() == 25;
    if (frame == kCaptureFrame) {
        const char* verdict = inPlay ? "25 cats hidden" : "not 25 cats hidden";
        std::printf("hidden cats: %s\n", verdict);
        LogMessage(TString::Format("hidden cats: %s", verdict));
    }
    SceneProgram::SetCloseExitCode(inPlay ? 0 : 1);
}

// The window opens and closes its own 2D blocks around each layer's cats.
void DrawSneak()
{
    g_scene->sneak->Draw();
}

void DropScene()
{
    g_scene->sneak.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(
        argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawSneak, &Update, &DropScene});
}
