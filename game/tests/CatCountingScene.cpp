// Cat counting at its guess, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself: the floor squares in 2D, its fifteen cats
// through its draw list, the title and pause button, then the guess panel in guess mode at
// the centre with the question, the number, the scroll bar, the confirm button and, over
// them, its sample cat drawn in 3D. The knob is set to the guess kGuess.
//
//   vg_scenes --scene=cat-counting --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the panel is not standing at the centre in guess mode
// showing kGuess at the end. The capture is taken of frame 30, on a fixed frame step with
// seeded generators. The layout is what vg_capture_check cat-counting expects.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/catcounting/CatCount.h"

namespace CatCountingScene {

using namespace Velt;

constexpr long kCaptureFrame = 30;
constexpr int kGuess = 7;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool BuildScene()
{
    GuessPanel& panel = GameWindowScene::Open<CatCount>().GetGuessPanel();
    panel.SetGuessMode();
    // A press on the middle of the guess's stretch of the rail, as the player sets it.
    SpriteScrollbar& scrollbar = *panel.GetScrollbar();
    scrollbar.OnMouseDown(TVec2(300.0f + 200.0f * (float(kGuess) + 0.5f) / 16.0f, 350.0f));
    scrollbar.OnMouseUp();
    panel.UpdateNumber();
    return true;
}

bool ShowsTheGuess()
{
    CatCount& counting = GameWindowScene::Get<CatCount>();
    GuessPanel& panel = counting.GetGuessPanel();
    return panel.IsVisible() && panel.IsAtCentre() && panel.GetScrollbar()->IsActive()
        && panel.GetGuess() == kGuess && panel.GetNumber()->GetText() == TString::Format("%d", kGuess)
        && !counting.IsReportShown();
}

void Update(long frame)
{
    GameWindowScene::Get<CatCount>().Animate();
    SceneProgram::ReportFromCaptureFrame(frame, kCaptureFrame, "cat counting", &ShowsTheGuess,
        "the guess panel is up", "the guess panel is not up");
}

// Drawn by the window itself, which opens and closes its own 2D blocks around its draw list and sample cat.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<CatCount>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace CatCountingScene
