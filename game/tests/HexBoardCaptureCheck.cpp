// Checks the captures of the hex-board game played in the game from the start menu's disco
// ball: the board as it opens ("hexopen.png") and the end dialog over the board
// ("hexend.png"). The hexes', roads' and flags' pictures are not checked, so that the checks
// hold whatever their art looks like and wherever the pieces stand, but for their colours
// kept out of the title.
//   vg_capture_check hex-board-capture <one of the capture names above, in the working folder>
// Both: the dark title line at the top, no piece of the board (a flag's coloured cloth or
// pole) reaching up into it, and the dark help line beside the die along the bottom. Opened: no dialog over the board's middle. End: the dialog's cream face over the board with its
// dark line of text (the outcome; which one, the test's log line says) and its OK button's light label. Exit
// code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace HexBoardCaptureCheck {

constexpr Box kTitleLine = {250, 0, 550, 50};
// The title's letters end at row 33; the wallpaper behind them is pale and the letters dark.
constexpr Box kAboveTheBoard = {280, 0, 520, 36};
constexpr Box kHelpLine = {240, 550, 660, 580};
constexpr Box kDialogFace = {200, 225, 600, 375};
constexpr Box kDialogText = {210, 285, 590, 315};
constexpr Box kOkLabel = {370, 395, 430, 415};

bool IsDarkText(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool IsDialogCream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

bool IsLabelLight(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

// A colour of the board's pieces: strong, where the title and its wallpaper are grey or pale.
bool IsPieceColour(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60;
}

bool CheckLines(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the dark title line", kTitleLine, IsDarkText, 300},
            {"the dark help line", kHelpLine, IsDarkText, 500},
        })
        & Expect("the board's pieces reaching into the title", capture.Count(kAboveTheBoard, IsPieceColour), 0, 10);
}

bool CheckOpened(const Capture& capture)
{
    return CheckLines(capture) & Expect("a dialog's face", capture.Count(kDialogFace, IsDialogCream), 0, 2000);
}

bool CheckEnd(const Capture& capture)
{
    return CheckLines(capture)
        & ExpectAreas(capture,
            {
                {"the dialog's face", kDialogFace, IsDialogCream, 25000},
                {"the dialog's line of text", kDialogText, IsDarkText, 400},
                {"the OK button's label", kOkLabel, IsLabelLight, 80},
            });
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"hexopen.png", CheckOpened}, {"hexend.png", CheckEnd}});
}

} // namespace HexBoardCaptureCheck
