// Checks a capture of the scene that vg_scenes --scene=news-level-one draws: the newspaper of level 1 for a
// new player. On the sheet (the paw backdrop round it changes colour from run to run and is
// not checked): the level heading and title in the light heading blue, the story in dark
// ink, the sepia front-page photo centred on (525, 300), and the
// goal line at y = 410: the goal heading from x = 160, the grey normal goal from x = 350 and
// the gold expert goal from x = 510, each ending before the next begins; the start button at
// (400, 475) and the menu button at (734, 18), whole on the screen, its face ending before the
// right edge; no line runs across the sheet's middle.
//   vg_capture_check news-level-one <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"

#include <algorithm>

namespace NewsLevelOneCheck {

bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 70;
}

// The photo's sepia tones: warm, darker than the sheet.
bool IsSepia(const Rgb& p)
{
    return p.r >= p.g && p.g >= p.b && p.r < 225 && p.r - p.b >= 15;
}

bool CheckPage(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"newsprint of the sheet", {20, 140, 780, 540}, IsNewsprint, 150000},
            {"level heading", {150, 128, 400, 170}, IsHeadingBlue, 1500},
            {"level title", {150, 170, 420, 205}, IsHeadingBlue, 1500},
            {"story", {160, 205, 415, 400}, IsInk, 3000},
            {"photo", {429, 228, 622, 372}, IsSepia, 9000},
            {"goal heading", {160, 408, 346, 446}, IsHeadingBlue, 800},
            {"normal goal", {350, 408, 506, 446}, IsSilver, 800},
            {"expert goal", {510, 408, 780, 446}, IsGold, 800},
            {"start button", {320, 452, 480, 498}, IsButtonFace, 3000},
            {"menu button", {690, 0, 780, 40}, IsButtonFace, 700},
        });
    right &= Expect("menu button running past the screen's right edge",
        capture.Count({790, 0, 800, 40}, IsButtonFace), 0, 0);
    // The goal heading ends well before the normal goal begins, and that one before the
    // expert goal (the sparkles round (540, 420) stay clear of the second gap).
    right &= Expect("goal heading running into the normal goal",
        capture.Count({290, 408, 346, 446}, IsNotNewsprint), 0, 20);
    right &= Expect("normal goal running into the expert goal",
        capture.Count({480, 408, 490, 446}, IsNotNewsprint), 0, 20);
    // The bare sheet left of the story and right of the photo is plain across its middle.
    right &= Expect("a line across the sheet's middle, left", CountRowSeamPixels(capture, {24, 290, 150, 310}), 0, 10);
    right &= Expect(
        "a line across the sheet's middle, right", CountRowSeamPixels(capture, {630, 290, 770, 310}), 0, 10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckPage);
}

} // namespace NewsLevelOneCheck
