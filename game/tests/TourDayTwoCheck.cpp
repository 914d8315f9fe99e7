// Checks the capture of day 2's tour as the host asks for the wash station (input script
// tours-day-two.txt):
//   wash.png  his speech panel at the top of the screen, and below it the wash station's blue
//             tub and cabinet and the drying station's orange cabinet beside it, in view (from
//             below his panel lay over two thirds of the wash station and most of the dryer).
//   vg_capture_check tour-day-two <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace TourDayTwoCheck {

constexpr int kAllPixels = 800 * 600;
const Box kTopPanelFace{250, 140, 650, 260};
const Box kWashStation{300, 275, 425, 350};
const Box kDryingStation{362, 300, 482, 375};

bool IsPanelWhite(const Rgb& p)
{
    return p.r > 235 && p.g > 235 && p.b > 225;
}

bool IsWashBlue(const Rgb& p)
{
    return p.b > 150 && p.r < 120 && p.b - p.r > 80;
}

bool IsDryerOrange(const Rgb& p)
{
    return p.r > 180 && p.g > 90 && p.g < 170 && p.b < 90;
}

// In view the wash station shows about 2500 blue pixels and the dryer about 1600 orange ones;
// under the panel from below, about 1900 and 700.
bool CheckWash(const Capture& capture)
{
    return Expect("the host's panel at the top", capture.Count(kTopPanelFace, IsPanelWhite), 20000, kAllPixels)
        & Expect("the wash station in view", capture.Count(kWashStation, IsWashBlue), 2300, kAllPixels)
        & Expect("the drying station in view", capture.Count(kDryingStation, IsDryerOrange), 1300, kAllPixels);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"wash.png", CheckWash}});
}

} // namespace TourDayTwoCheck
