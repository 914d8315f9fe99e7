// Checks a capture of the scene that vg_scenes --scene=shop-robots draws: the shop of the
// fourteenth level with every robot bought, the dryer, the clipper and the finisher at the
// belt's far end below the level board. Their posts and arms reach over the board's lower
// corner, but every readout's dark panel (level, served, goal, cash) stays whole: no station
// stands over a number the player reads.
//   vg_capture_check shop-robots <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "ShopColours.h"

#include <algorithm>

namespace ShopRobotsCheck {

// The readouts' dark panels, behind their glowing numbers.
bool IsReadoutPanel(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool CheckBoard(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"level readout", {560, 60, 625, 92}, IsReadoutPanel, 1150},
            {"served readout", {565, 118, 630, 148}, IsReadoutPanel, 1450},
            {"goal readout", {705, 105, 800, 150}, IsReadoutPanel, 2700},
            {"cash readout", {700, 160, 800, 215}, IsReadoutPanel, 3050},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckBoard);
}

} // namespace ShopRobotsCheck
