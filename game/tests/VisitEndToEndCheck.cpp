// Checks a capture of the scene that vg_scenes --scene=visit-end-to-end draws, a little before closing time
// of a day in which one visit has been paid: the level board in its lavender frame with the
// clock's yellow digits and the counted cash in green (two digits: the payment, not the
// starting 0), the late customer's yellow clothes at the drop-off counter, the white want
// bubbles over the heads and the red hearts of the pets sitting on that counter, and the cat
// in its pink towel with its orange head out of it.
//   vg_capture_check visit-end-to-end <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "ShopColours.h"

#include <algorithm>

namespace VisitEndToEndCheck {

bool IsLedWindow(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 70;
}

bool IsClockYellow(const Rgb& p)
{
    return p.r > 200 && p.g > 190 && p.b < 90;
}

bool IsCashGreen(const Rgb& p)
{
    return p.g > 190 && p.r < 160 && p.b < 160;
}

bool IsDressYellow(const Rgb& p)
{
    return p.r > 230 && p.g > 185 && p.g < 240 && p.b < 140;
}

bool IsHeartRed(const Rgb& p)
{
    return p.r > 220 && p.r > p.g + 90 && p.b > p.g && p.b < 190;
}

bool IsTowelPink(const Rgb& p)
{
    return p.r > 215 && p.g > 145 && p.g < 195 && p.b >= p.g && p.b < 200;
}

bool IsOrangeFur(const Rgb& p)
{
    return p.r > 210 && p.g > 130 && p.g < 190 && p.b < 130;
}

bool CheckVisit(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"board windows", {560, 30, 800, 220}, IsLedWindow, 7000},
            {"clock digits", {645, 60, 700, 95}, IsClockYellow, 110},
            {"first cash digit", {710, 172, 724, 196}, IsCashGreen, 30},
            {"second cash digit", {724, 175, 740, 199}, IsCashGreen, 40},
            {"customer's clothes at the counter", {375, 410, 425, 470}, IsDressYellow, 500},
            {"two want bubbles over the pets' heads", {267, 301, 482, 356}, IsBubbleWhite, 800},
            {"hearts under the bubbles", {267, 350, 457, 378}, IsHeartRed, 34},
            {"towel round the cat", {251, 381, 321, 436}, IsTowelPink, 200},
            {"cat's head out of the towel", {273, 366, 329, 404}, IsOrangeFur, 40},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckVisit);
}

} // namespace VisitEndToEndCheck
