// Hungry kittens in play, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself in its own 2D block. The kittens have caught
// some balls already: their scores read 7, 3, 12 and 5. The window has no window manager
// here, so the instructions dialog does not open.
//
//   vg_scenes --scene=hungry-kittens --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the game is not in play with those scores at the end.
// The capture is taken of frame 30, on a fixed frame step with seeded generators. The layout
// is what vg_capture_check hungry-kittens expects.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"

namespace HungryKittensScene {

using namespace Velt;

constexpr long kCaptureFrame = 30;
constexpr int kCaughtPoints[HungryPlayfulKitties::kKittenCount] = {7, 3, 12, 5};

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool BuildScene()
{
    HungryPlayfulKitties& kittens = GameWindowScene::Open<HungryPlayfulKitties>();
    for (int k = 0; k < HungryPlayfulKitties::kKittenCount; ++k) {
        kittens.GetKittens()[std::size_t(k)].AddScore(kCaughtPoints[k]);
    }
    return true;
}

bool InPlayWithScores()
{
    HungryPlayfulKitties& kittens = GameWindowScene::Get<HungryPlayfulKitties>();
    bool scored = true;
    for (int k = 0; k < HungryPlayfulKitties::kKittenCount; ++k) {
        scored &= kittens.GetKittens()[std::size_t(k)].score >= kCaughtPoints[k];
    }
    return !kittens.HasEnded() && !kittens.GetItems().empty() && scored;
}

void Update(long frame)
{
    GameWindowScene::Get<HungryPlayfulKitties>().Animate();
    SceneProgram::ReportFromCaptureFrame(frame, kCaptureFrame, "hungry kittens", &InPlayWithScores,
        "in play with scores", "not in play with scores");
}

// A repeatable run: the balls and the kittens' snaps follow the platform's generator and the
// game's clock.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<HungryPlayfulKitties>(
        kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace HungryKittensScene
