// Checks a capture of the scenes that vg_scenes --scene=busy-day-29 and busy-day-48 draw: a
// busy day in the middle of its day. The scene itself measures where the pets, bubbles and
// groomers stand; the picture must show the board whole in its corner and the want bubbles of
// the pets at work over the shop.
//   vg_capture_check busy-day <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "ShopColours.h"

namespace BusyDayCheck {

bool CheckShop(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"want bubbles over the shop", {0, 0, 800, 600}, IsBubbleWhite, 1500},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckShop);
}

} // namespace BusyDayCheck
