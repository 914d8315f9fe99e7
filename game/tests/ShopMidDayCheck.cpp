// Checks a capture of the scene that vg_scenes --scene=shop-mid-day draws: the game mode's own picture of
// the shop in the middle of a day: the board, the street, wall and floor, and the want
// bubbles of the pets riding the belt and of those waiting at the drop-off counter.
//   vg_capture_check shop-mid-day <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "ShopColours.h"

#include <algorithm>

namespace ShopMidDayCheck {

bool IsNotBlack(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) > 40;
}

// Four pets on the belt show their bubbles there, 320 to 460 white pixels each; the rest of
// the region gives under 100, so a single bubble lost falls short.
constexpr int kBeltBubblesWhite = 1400;

bool CheckShop(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"wall and floor", {0, 0, 800, 600}, IsNotBlack, 300000},
            {"want bubbles of the pets on the belt", {300, 90, 700, 300}, IsBubbleWhite, kBeltBubblesWhite},
            {"want bubbles over the pets at the counter", {280, 315, 420, 390}, IsBubbleWhite, 700},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckShop);
}

} // namespace ShopMidDayCheck
