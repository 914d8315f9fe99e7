// The end-of-day results panel of the fifth sample level, as the game shows it: the game
// object reads the level through the game mode's level reader on the game mode's first
// tick, the groomer mans the wash station and the shop runs for a moment. Then the
// developer shortcut "expert" earns the expert goal and empties the shop, and the game
// mode's next tick ends the day the game's own way: the day is recorded as passed at the
// expert goal, the shop is photographed and the panel begins. From then on the panel alone
// is ticked, at a fixed step, through its 2 s fade and its count-up, and each frame is drawn
// by the game mode, which by then draws the panel only: both goal stamps, the expert
// verdict, the bursting emitters, the continue, quit and shop buttons (restart is hidden
// after an expert day), over the photo of the shop in its frame. The layout is what
// vg_capture_check results-panel expects.
//
//   vg_scenes --scene=results-panel --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when its window is closed before the count-up has ended
// with both stamps shown. The capture is taken of frame 40, about 9 seconds after the day
// ended.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/ResultsPanel.h"

#include <cstdio>
#include <memory>

namespace ResultsPanelScene {

using namespace Velt;

constexpr long kCaptureFrame = 40;
constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr int kTicksPerFrame = 8;
// The fifth level (from 0): its passed day offers the shop button.
constexpr int kPlayLevel = 4;
// The frames of the shop at work before the day is ended.
constexpr long kDayEndFrame = 3;
constexpr int kSavings = 1250;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

// How far the day's end has come.
struct Progress {
    bool dayEnded = false;
    bool reported = false;
};

Progress g_progress;

void Report(const char* milestone)
{
    std::printf("results panel: %s\n", milestone);
    std::fflush(stdout);
    LogMessage(TString::Format("results panel: %s", milestone));
}

void SetSavings(GameBase& game)
{
    game.GetRecord().Money_Available = kSavings;
}

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    GameMode1* mode = ShopScene::OpenSampleLevel(kPlayLevel, "results panel scene", &SetSavings);
    return mode != nullptr && ShopScene::ManTheWashStation(*mode);
}

// The expert goal earned and the shop emptied; the game mode's own tick then ends the day.
bool EndDay(GameMode1& mode)
{
    mode.OnGameMessage("expert");
    mode.Animate();
    return mode.IsResultsShown();
}

bool CountUpEndedWithBothStamps(ResultsPanel& panel)
{
    return panel.IsFadingIn() == 0.0f && panel.GetTargetAmount() > 0.0f
        && panel.GetDisplayedAmount() == panel.GetTargetAmount()
        && panel.GetLine(ResultsPanel::kNormalStamp)->IsVisible()
        && panel.GetLine(ResultsPanel::kExpertStamp)->IsVisible();
}

void Update(long frame)
{
    GameMode1& mode = *ShopScene::CurrentSampleLevel().mode;
    if (frame < kDayEndFrame) {
        for (int i = 0; i < kTicksPerFrame; ++i) {
            ShopScene::TickShop(mode, kTickSeconds);
        }
        return;
    }
    if (!g_progress.dayEnded) {
        g_progress.dayEnded = EndDay(mode);
        Report(g_progress.dayEnded ? "the day ended and the panel began" : "the day did not end");
        return;
    }
    for (int i = 0; i < kTicksPerFrame; ++i) {
        mode.GetResults().Update(kTickSeconds);
    }
    if (!g_progress.reported && CountUpEndedWithBothStamps(mode.GetResults())) {
        g_progress.reported = true;
        Report("the count-up ended with both stamps");
        SceneProgram::SetCloseExitCode(0);
    }
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame,
        {&BuildScene, kBackdrop, nullptr, &ShopScene::DrawSampleLevel, &Update,
            &ShopScene::CloseSampleLevel}};
    // The pets pick their idle moves from the generator: only a run from the fixed seed draws
    // the same capture every time.
    entry.repeatable = true;
    return entry;
}

} // namespace ResultsPanelScene
