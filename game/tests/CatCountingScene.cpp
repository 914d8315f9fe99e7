// Cat counting at its guess, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself: the floor squares in 2D, its fifteen cats
// through its draw list, the title and pause button, then the guess panel in guess mode at
// the centre with the question, the number, the scroll bar, the confirm button and, over
// them, its sample cat drawn in 3D. The knob is set to the guess kGuess.
//
//   vg_cat_counting --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the panel is not standing at the centre in guess mode
// showing kGuess at the end. The capture is taken of frame 30, on a fixed frame step with
// seeded generators. The layout is what vg_cat_counting_check expects.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/catcounting/CatCount.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 30;
constexpr int kGuess = 7;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<CatCount> counting;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->counting = std::make_unique<CatCount>();
    GuessPanel& panel = g_scene->counting->GetGuessPanel();
    panel.SetGuessMode();
    // A press on the middle of the guess's stretch of the rail, as the player sets it.
    SpriteScrollbar& scrollbar = *panel.GetScrollbar();
    scrollbar.OnMouseDown(TVec2(300.0f + 200.0f * (float(kGuess) + 0.5f) / 16.0f, 350.0f));
    scrollbar.OnMouseUp();
    panel.UpdateNumber();
    return true;
}

bool ShowsTheGuess(CatCount& counting)
{
    GuessPanel& panel = counting.GetGuessPanel();
    return panel.IsVisible() && panel.IsAtCentre() && panel.GetScrollbar()->IsActive()
        && panel.GetGuess() == kGuess && panel.GetNumber()->GetText() == TString::Format("%d", kGuess)
        && !counting.IsReportShown();
}

void Update(long frame)
{
    CatCount& counting = *g_scene->counting;
    counting.Animate();
    if (frame < kCaptureFrame) {
        return;
    }
    const bool right = ShowsTheGuess(counting);
    if (frame == kCaptureFrame) {
        const char* verdict = right ? "the guess panel is up" : "the guess panel is not up";
        std::printf("cat counting: %s\n", verdict);
        LogMessage(TString::Format("cat counting: %s", verdict));
    }
    SceneProgram::SetCloseExitCode(right ? 0 : 1);
}

// The window opens and closes its own 2D blocks around its draw list and sample cat.
void DrawCounting()
{
    g_scene->counting->Draw();
}

void DropScene()
{
    g_scene->counting.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(
        argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawCounting, &Update, &DropScene});
}
