// The slot machine as the window factory builds it over a seeded game, its start/stop button
// clicked on frame 5 and every frame one tick of 20 ms: captured on frame 19, the reels
// turning at their three speeds past the lamps, some lamps lit, the left reel's top symbol
// sliding out past the top row and the others' bottom symbols sliding in below the bottom
// row. The layout is what vg_capture_check slot-machine expects.
//
//   vg_scenes --scene=slot-machine --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the click did not start a spin or the reels stand
// still at the capture.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TPoint.h"
#include "game/minigames/slotmachine/CatSlots.h"

namespace SlotMachineScene {

using namespace Velt;

constexpr long kClickFrame = 5;
constexpr long kCaptureFrame = 19;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool BuildScene()
{
    GameWindowScene::Open<CatSlots>();
    return true;
}

bool ReelsTurning(const CatSlots& slots)
{
    for (const SlotReel& reel : slots.GetReels()) {
        if (reel.stopping || reel.speed <= 0.0f || reel.position <= 0.0f) {
            return false;
        }
    }
    return slots.IsSpinPending();
}

void Update(long frame)
{
    CatSlots& slots = GameWindowScene::Get<CatSlots>();
    if (frame == kClickFrame) {
        const TPoint button(400, 550);
        slots.OnMouseMove(button);
        slots.OnMouseDown(button);
        slots.OnMouseUp(button);
    }
    if (frame <= kCaptureFrame) {
        slots.Animate();
    }
    if (frame == kCaptureFrame) {
        const bool turning = ReelsTurning(slots);
        const char* verdict = turning ? "the reels turn" : "the reels stand still";
        SceneProgram::ReportVerdict("slot machine", verdict, turning);
    }
}

SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<CatSlots>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace SlotMachineScene
