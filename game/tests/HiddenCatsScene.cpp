// Hidden cats in play, as the game builds it: a game object, and the minigame window built as
// the window factory builds it (no host runs, so no skip button and no report), ticked once
// per frame and drawing itself: the garden behind the window, the five layer pictures of the
// living room with the cats of each layer drawn in 3D after its picture, then the six turned
// LED texts and the pause button in 2D.
//
//   vg_scenes --scene=hidden-cats --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the game is not in play with all 25 cats hidden at the
// end. The capture is taken of frame 30, on a fixed frame step with seeded generators. The
// layout is what vg_capture_check hidden-cats expects.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/hiddencats/CatSneak.h"

namespace HiddenCatsScene {

using namespace Velt;

constexpr long kCaptureFrame = 30;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool BuildScene()
{
    GameWindowScene::Open<CatSneak>();
    return true;
}

bool InPlay()
{
    CatSneak& sneak = GameWindowScene::Get<CatSneak>();
    return !sneak.IsReportShown() && sneak.GetFoundCount() == 0 && sneak.GetCatCount() == 25;
}

void Update(long frame)
{
    GameWindowScene::Get<CatSneak>().Animate();
    SceneProgram::ReportFromCaptureFrame(
        frame, kCaptureFrame, "hidden cats", &InPlay, "25 cats hidden", "not 25 cats hidden");
}

// Drawn by the window itself, which opens and closes its own 2D blocks around each layer's cats.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<CatSneak>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace HiddenCatsScene
