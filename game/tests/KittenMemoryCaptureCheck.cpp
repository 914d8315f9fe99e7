// Checks the captures of kitten memory played in the game (level 24 from its newspaper): the
// board in the player's first turn ("memstart.png"), the result panel after the loss
// ("memlost.png") and after the win ("memwon.png"), and the newspaper of level 25 that
// follows the win ("memnews25.png").
//   vg_capture_check kitten-memory-capture <one of the capture names above, in the working folder>
// Board: the dark title and help line, the pause and skip labels, every section dark, no
// result panel. Loss: the panel's cream face with a dark text and its OK button, and beside
// it the section that was to be clicked (section 8, the bottom right) still lit, the bottom
// corners of its neighbours dark. Win: the same panel with another text, and the section
// missed in the seventh sequence (section 6, the top right) lit above it, its neighbours'
// top corners dark. Newspaper: the sheet's newsprint.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "KittenMemoryLook.h"
#include "MinigameResultLook.h"
#include "NewsPageColours.h"

#include <cstdio>

namespace KittenMemoryCaptureCheck {

constexpr Box kPanelFace = {200, 225, 600, 375};
constexpr Box kResultText = {200, 280, 600, 320};
constexpr Box kOkLabel = {370, 395, 430, 415};
constexpr Box kTitle = {240, 5, 560, 45};
constexpr Box kHelpLine = {100, 565, 700, 597};
constexpr Box kPauseLabel = {700, 8, 770, 28};
constexpr Box kSkipLabel = {700, 48, 770, 68};

// The sections the end flash leaves lit in the two games of the run.
constexpr int kMissedInTheLoss = 8;
constexpr int kMissedInTheWin = 6;

bool CheckBoard(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"the dark title", kTitle, MemoryInk, 1500},
            {"the dark help line", kHelpLine, MemoryInk, 400},
            {"the pause button's label", kPauseLabel, MemoryLabel, 150},
            {"the skip button's label", kSkipLabel, MemoryLabel, 150},
        });
    for (int section = 0; section < 9; ++section) {
        right &= ExpectMemoryCorner(capture, section, MemoryLowerLeftCorner(section), false);
        right &= ExpectMemoryCorner(capture, section, MemoryUpperRightCorner(section), false);
    }
    return right & Expect("a result panel", capture.Count(kPanelFace, IsResultPanelCream), 0, 4000);
}

bool CheckResult(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the result panel's face", kPanelFace, IsResultPanelCream, 25000},
            {"the result text", kResultText, IsDarkInk, 200},
            {"the OK button's label", kOkLabel, MemoryLabel, 80},
        });
}

// The bottom row's lower-left corners show below the panel.
bool CheckLost(const Capture& capture)
{
    bool right = CheckResult(capture);
    for (int section : {2, 5, 8}) {
        right &= ExpectMemoryCorner(
            capture, section, MemoryLowerLeftCorner(section), section == kMissedInTheLoss);
    }
    return right;
}

// The top row's upper-right corners show above the panel.
bool CheckWon(const Capture& capture)
{
    bool right = CheckResult(capture);
    for (int section : {0, 3, 6}) {
        right &= ExpectMemoryCorner(
            capture, section, MemoryUpperRightCorner(section), section == kMissedInTheWin);
    }
    return right & ExpectOtherResultLine(capture, "memlost.png", kResultText);
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"memstart.png", CheckBoard}, {"memlost.png", CheckLost}, {"memwon.png", CheckWon},
            {"memnews25.png", CheckNextNewspaper}});
}

} // namespace KittenMemoryCaptureCheck
