// Checks a capture of the scene that vg_scenes --scene=choose-player draws: the player choice dialog with
// three players. On the newspaper sheet: the title in the light heading blue from (160, 150),
// the current player's name ("Łukasz 9") in dark ink at y = 240, its Ł rising above the
// small letters after "Current player: ", the new-player, rename and delete
// buttons in a row at y = 200, apart, and the accept button at (400, 475), the three names in dark
// ink in the left column of tags at x = 275, y = 275, 315 and 355, and nothing in the right
// column, whose tags stand for players that do not exist.
//   vg_capture_check choose-player <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"

#include <algorithm>

namespace ChoosePlayerCheck {

bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 70;
}

bool CheckDialog(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"newsprint of the panel", {20, 380, 780, 540}, IsNewsprint, 80000},
            {"title", {150, 128, 670, 172}, IsHeadingBlue, 3000},
            {"current player", {160, 228, 415, 252}, IsInk, 800},
            {"the current player's \xC5\x81 (a 'u' there has no stem)", {320, 229, 332, 235}, IsInk, 8},
            {"new-player button", {180, 184, 320, 216}, IsButtonFace, 2000},
            {"rename button", {330, 184, 470, 216}, IsButtonFace, 2000},
            {"delete button", {480, 184, 620, 216}, IsButtonFace, 2000},
            {"accept button", {330, 459, 470, 491}, IsButtonFace, 2000},
            {"first name", {235, 265, 315, 285}, IsInk, 30},
            {"second name", {235, 305, 315, 325}, IsInk, 30},
            {"third name", {235, 345, 315, 365}, IsInk, 30},
        });
    // The row's buttons stand apart, the panel's paper showing between them.
    right &= Expect("paper between the new-player and rename buttons", capture.Count({322, 188, 328, 212}, IsNewsprint),
        6 * 24 * 9 / 10, 6 * 24);
    right &= Expect("paper between the rename and delete buttons", capture.Count({472, 188, 478, 212}, IsNewsprint),
        6 * 24 * 9 / 10, 6 * 24);
    right &= Expect("names in the right column", capture.Count({470, 262, 580, 448}, IsInk), 0, 10);
    right &= Expect("a fourth name", capture.Count({235, 385, 315, 448}, IsInk), 0, 10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckDialog);
}

} // namespace ChoosePlayerCheck
