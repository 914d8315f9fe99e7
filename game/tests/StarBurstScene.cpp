// The star burst between the start menu and the story, as the game builds it, held at
// 0.375 s: the logo quad half-way from its full width to edge-on (top left corner at
// (272.5, 164.5)), over the star picture at 1.05 times its size rising from below. The
// burst is moved on a fixed step per frame, so the capture shows the same instant however
// slowly the machine draws. The layout is what vg_capture_check star-burst expects.
//
//   vg_scenes --scene=star-burst --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the logo or the star picture did not load.

#include "SceneProgram.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/startmenu/StarTrans.h"

#include <algorithm>
#include <memory>

namespace StarBurstScene {

using namespace Velt;

constexpr long kCaptureFrame = 15;
constexpr float kSecondsPerFrame = 0.025f;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

std::unique_ptr<StarTrans> g_burst;

bool BuildScene()
{
    g_burst = std::make_unique<StarTrans>();
    const bool loaded = g_burst->GetLogo().GetTexture() != nullptr && g_burst->GetStars()->GetSprite()->GetTexture() != nullptr;
    const char* verdict = loaded ? "logo and stars loaded" : "logo or stars missing";
    SceneProgram::ReportVerdict("star burst", verdict, loaded);
    return true;
}

// Moves the burst to the time of the frame, and holds it from the capture frame on.
void Update(long frame)
{
    const float time = static_cast<float>(std::min(frame, kCaptureFrame)) * kSecondsPerFrame;
    g_burst->Advance(time - g_burst->GetElapsed());
}

void DrawBurst()
{
    g_burst->Draw();
}

void DropScene()
{
    g_burst.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawBurst, nullptr, &Update, &DropScene}};
    return entry;
}

} // namespace StarBurstScene
