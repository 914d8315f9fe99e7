// Checks a capture of the scene that vg_scenes --scene=tutorial-dialog draws: the tutorial's dialog box in
// the middle of the screen, its deep blue header band and cream card, the dark text, the three
// pictures in a row (the clay pot on the left, the lavender bud in the middle, the green leaf
// on the right) and the sky OK button under them.
//   vg_capture_check tutorial-dialog <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace TutorialDialogCheck {

constexpr Rgb kHeaderDeep = {31, 71, 128};
constexpr Rgb kCard = {250, 243, 232};
constexpr int kTolerance = 24;

bool IsHeaderDeep(const Rgb& p)
{
    return NearColour(p, kHeaderDeep, kTolerance);
}

bool IsCard(const Rgb& p)
{
    return NearColour(p, kCard, kTolerance);
}

bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 80;
}

// The pot's terracotta.
bool IsClay(const Rgb& p)
{
    return p.r > p.g + 30 && p.r > p.b + 40 && p.r < 235 && p.r > 120;
}

bool IsBudLavender(const Rgb& p)
{
    return p.b > p.g + 25 && p.r > p.g + 5 && p.b > 150;
}

bool IsLeafGreen(const Rgb& p)
{
    return p.g > p.r + 15 && p.g > p.b + 5 && p.g < 200;
}

// The 440 x 310 box centred on (400, 300): header band from y = 150 to 219, body text round
// (400, 265), picture slots at (300, 350), (400, 350) and (500, 350), OK centred on (400, 400).
bool CheckDialog(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"deep blue header band", {190, 195, 610, 208}, IsHeaderDeep, 2500},
            // The band reaches under the title's descenders ("Catnip!"), left of the title.
            {"header band under the title's row", {195, 216, 240, 220}, IsHeaderDeep, 45 * 4 * 9 / 10},
            {"cream card", {200, 310, 600, 330}, IsCard, 5000},
            {"ink of the body text", {250, 215, 550, 315}, IsInk, 1500},
            {"clay pot in the left slot", {280, 330, 320, 370}, IsClay, 150},
            {"lavender bud in the middle slot", {385, 335, 415, 365}, IsBudLavender, 20},
            {"green leaf in the right slot", {480, 335, 520, 365}, IsLeafGreen, 12},
            {"the OK button's face", {325, 382, 475, 418}, IsButtonFace, 2500},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckDialog);
}

} // namespace TutorialDialogCheck
