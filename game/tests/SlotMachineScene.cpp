// The slot machine as the window factory builds it over a seeded game, its start/stop button
// clicked on frame 5 and every frame one tick of 20 ms: captured on frame 20, the reels
// turning at their three speeds past the lamps, some lamps lit. The layout is what
// vg_slot_machine_scene_check expects.
//
//   vg_slot_machine_scene --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the click did not start a spin or the reels stand
// still at the capture.

#include "SceneProgram.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TRect.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/slotmachine/CatSlots.h"

#include <memory>

using namespace Velt;

namespace {

constexpr long kClickFrame = 5;
constexpr long kCaptureFrame = 20;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<CatSlots> slots;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->slots = std::make_unique<CatSlots>();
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
    CatSlots& slots = *g_scene->slots;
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

void DrawSlots()
{
    g_scene->slots->Draw();
}

void DropScene()
{
    g_scene->slots.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(
        argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawSlots, &Update, &DropScene});
}
