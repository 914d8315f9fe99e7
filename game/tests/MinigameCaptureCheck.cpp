// Checks the captures of a minigame level played in the test build of the game, whose slot
// machine is the scripted test minigame: the minigame over the platform ("minigame.png",
// "skip.png"), its result panel after a loss and after a win ("lost.png", "won.png") and the
// newspaper of the next level ("news5.png"); and cat counting's guess panel under the
// platform's skip button ("catguess.png").
//   vg_capture_check minigame-capture <one of the capture names above, in the working folder>
// Minigame: the minigames' floor mat behind the "Win" and "Lose" buttons, and the pause and
// skip buttons at the top right, each with its label in the light colour and blue outline.
// Result: the panel's cream face over the mat with a dark line of text and its OK button; the
// win's line differs from the loss's. Newspaper: the sheet's newsprint and no minigame mat.
// Guess panel: the skip button's label whole above the panel's sheet, its lower half too.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "MinigameResultLook.h"
#include "NewsPageColours.h"

namespace MinigameCaptureCheck {

constexpr Box kWinButton = {260, 285, 340, 315};
constexpr Box kLoseButton = {460, 285, 540, 315};
constexpr Box kPauseButton = {700, 8, 770, 28};
constexpr Box kSkipButton = {700, 48, 770, 68};
constexpr Box kMatMiddle = kResultPanelMiddle;

// The lavender mat in the middle of the minigames' floor.
bool Mat(const Rgb& p)
{
    return p.b > p.r + 20 && p.r > p.g && p.r >= 150 && p.r <= 190;
}

bool CheckMinigame(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the Win button's label", kWinButton, IsButtonLabel, 120},
            {"the Lose button's label", kLoseButton, IsButtonLabel, 120},
            {"the pause button's label", kPauseButton, IsButtonLabel, 150},
            {"the skip button's label", kSkipButton, IsButtonLabel, 150},
            {"the floor mat", kMatMiddle, Mat, 5000},
        });
}

bool CheckSkipAboveTheSheet(const Capture& capture)
{
    constexpr Box kSkipLabelLowerHalf = {700, 58, 770, 70};
    return Expect("the skip button's label", capture.Count(kSkipButton, IsButtonLabel), 150, 70 * 20)
        & Expect("the lower half of the skip button's label", capture.Count(kSkipLabelLowerHalf, IsButtonLabel), 40,
            70 * 12);
}

bool CheckWon(const Capture& capture)
{
    return CheckResultPanel(capture) & ExpectOtherResultLine(capture, "lost.png");
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400)
        & Expect("no floor mat", capture.Count(kMatMiddle, Mat), 0, 50);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"minigame.png", CheckMinigame}, {"skip.png", CheckMinigame}, {"lost.png", CheckResultPanel},
            {"won.png", CheckWon}, {"news5.png", CheckNextNewspaper}, {"catguess.png", CheckSkipAboveTheSheet}});
}

} // namespace MinigameCaptureCheck
