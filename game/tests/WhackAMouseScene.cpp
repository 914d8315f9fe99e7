// Whack-a-mouse in play, as the game builds it: a game object, and the minigame window built
// as the window factory builds it (no host runs, so no skip button and no report), ticked
// once per frame and drawing itself: the floor squares in 2D, the mice through its draw
// list, then the title, help line and pause button in 2D again. Its drawn schedule is
// replaced by three mice that stay up all along, on the squares of holes 0, 4 and 8 (the
// top left, the centre and the bottom right).
//
//   vg_scenes --scene=whack-a-mouse --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when those three mice, and only they, are not up at the end.
// The capture is taken of frame 30, on a fixed frame step with seeded generators. The layout
// is what vg_capture_check whack-a-mouse expects.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/whackamouse/MouseWhack.h"

namespace WhackAMouseScene {

using namespace Velt;

constexpr long kCaptureFrame = 30;
constexpr int kMiceUp[] = {0, 4, 8};
constexpr float kMouseSeconds = 1000.0f;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool BuildScene()
{
    MouseWhack& whack = GameWindowScene::Open<MouseWhack>();
    whack.GetSchedule() = TimedEventQueue();
    for (int hole : kMiceUp) {
        whack.ShowMouse(hole, kMouseSeconds);
    }
    return true;
}

bool OnlyTheSceneMiceAreUp()
{
    MouseWhack& whack = GameWindowScene::Get<MouseWhack>();
    int up = 0;
    for (int hole : kMiceUp) {
        up += whack.GetHoles()[std::size_t(hole)].up ? 1 : 0;
    }
    return !whack.IsGameOver() && up == int(sizeof(kMiceUp) / sizeof(kMiceUp[0])) && whack.GetMiceUp() == up;
}

void Update(long frame)
{
    GameWindowScene::Get<MouseWhack>().Animate();
    SceneProgram::ReportFromCaptureFrame(
        frame, kCaptureFrame, "whack-a-mouse", &OnlyTheSceneMiceAreUp, "three mice up", "not three mice up");
}

// Drawn by the window itself, which opens and closes its own 2D blocks around its draw list.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<MouseWhack>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace WhackAMouseScene
