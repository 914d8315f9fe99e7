// Checks a capture of the scene that vg_scenes --scene=belt draws: the belt with its moving chain of trays,
// pets riding on both of its lanes, the speed control (the LED label reading its speed
// between its two arrow buttons), the washer at work behind the back lane, its hood on the
// wall and its foam cloud under the hood, the dryer's hood beside it, and the roundabout with
// its turntable.
//   vg_capture_check belt <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace BeltCheck {

constexpr Rgb kBackdrop = {250, 242, 230};
// The colours of the art, as the shop's painter draws them.
constexpr Rgb kTraySlat = {223, 197, 186};
constexpr Rgb kTurntablePink = {249, 188, 197};
constexpr Rgb kRoundaboutRim = {237, 129, 144};
constexpr Rgb kWashBlue = {178, 210, 237};
constexpr Rgb kDryerYellow = {237, 224, 166};
constexpr Rgb kLedGreen = {198, 215, 159};
constexpr Rgb kLedText = {105, 114, 84};
constexpr Rgb kButtonMint = {180, 230, 206};

// A tray's slat is drawn only by the belt's moving chain, not by its frame.
bool IsTraySlat(const Rgb& p)
{
    return NearColour(p, kTraySlat, 6);
}

bool IsTurntable(const Rgb& p)
{
    return NearColour(p, kTurntablePink, 8) || NearColour(p, kRoundaboutRim, 8);
}

bool IsWashBlue(const Rgb& p)
{
    return NearColour(p, kWashBlue, 10);
}

bool IsDryerYellow(const Rgb& p)
{
    return NearColour(p, kDryerYellow, 10);
}

bool IsLedGreen(const Rgb& p)
{
    return NearColour(p, kLedGreen, 10);
}

bool IsLedText(const Rgb& p)
{
    return NearColour(p, kLedText, 25);
}

bool IsButtonMint(const Rgb& p)
{
    return NearColour(p, kButtonMint, 12);
}

bool IsFoam(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) > 225 && !NearColour(p, kBackdrop, 6);
}

// The warm coats of the riding pets; no part of the furniture or the floor is this warm.
bool IsFur(const Rgb& p)
{
    return p.r > 120 && p.r > p.g + 40 && p.g > p.b + 20;
}

bool CheckBelt(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the belt's trays on its front lane", {260, 160, 560, 330}, IsTraySlat, 800},
            {"the belt's trays on its back lane", {330, 130, 640, 260}, IsTraySlat, 500},
            {"a pet riding the back lane", {300, 175, 345, 222}, IsFur, 80},
            {"a pet riding the front lane", {455, 265, 505, 308}, IsFur, 45},
            {"a pet riding round the belt's end", {595, 290, 650, 350}, IsFur, 8},
            {"LED label", {385, 126, 460, 152}, IsLedGreen, 150},
            {"speed written on the label", {385, 126, 460, 152}, IsLedText, 30},
            {"slower button", {338, 124, 378, 156}, IsButtonMint, 150},
            {"faster button", {460, 124, 500, 156}, IsButtonMint, 150},
            {"washer's hood behind the back lane", {565, 140, 640, 185}, IsWashBlue, 300},
            {"foam cloud under the washer's hood", {550, 170, 625, 220}, IsFoam, 500},
            {"dryer's hood beside the washer", {500, 110, 575, 160}, IsDryerYellow, 200},
            {"roundabout with its turntable", {61, 242, 211, 337}, IsTurntable, 3000},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckBelt);
}

} // namespace BeltCheck
