// Hungry kittens in play, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself in its own 2D block. The kittens have caught
// some balls already: their scores read 7, 3, 12 and 5. The window has no window manager
// here, so the instructions dialog does not open.
//
//   vg_hungry_kittens --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the game is not in play with those scores at the end.
// The capture is taken of frame 30, on a fixed frame step with seeded generators. The layout
// is what vg_hungry_kittens_check expects.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 30;
constexpr int kCaughtPoints[HungryPlayfulKitties::kKittenCount] = {7, 3, 12, 5};

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<HungryPlayfulKitties> kittens;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->kittens = std::make_unique<HungryPlayfulKitties>();
    for (int k = 0; k < HungryPlayfulKitties::kKittenCount; ++k) {
        g_scene->kittens->GetKittens()[std::size_t(k)].AddScore(kCaughtPoints[k]);
    }
    return true;
}

void Update(long frame)
{
    HungryPlayfulKitties& kittens = *g_scene->kittens;
    kittens.Animate();
    if (frame < kCaptureFrame) {
        return;
    }
    bool scored = true;
    for (int k = 0; k < HungryPlayfulKitties::kKittenCount; ++k) {
        scored &= kittens.GetKittens()[std::size_t(k)].score >= kCaughtPoints[k];
    }
    const bool inPlay = !kittens.HasEnded() && !kittens.GetItems().empty() && scored;
    if (frame == kCaptureFrame) {
        const char* verdict = inPlay ? "in play with scores" : "not in play with scores";
        std::printf("hungry kittens: %s\n", verdict);
        LogMessage(TString::Format("hungry kittens: %s", verdict));
    }
    SceneProgram::SetCloseExitCode(inPlay ? 0 : 1);
}

void DrawKittens()
{
    g_scene->kittens->Draw();
}

void DropScene()
{
    g_scene->kittens.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    // A repeatable run: the balls and the kittens' snaps follow the platform's generator and
    // the game's clock.
    return RunRepeatableScene(argc, argv, kCaptureFrame,
        {&BuildScene, kBackdrop, nullptr, &DrawKittens, &Update, &DropScene});
}
