// Checks the captures of whack-a-mouse played from the minigame menu: the game in play
// ("whackplay.png"), its result panel after the win and after the loss ("whackwon.png",
// "whacklost.png").
//   vg_capture_check whack-a-mouse-capture <one of the capture names above, in the working folder>
// Play: the dark title and help line and the floor squares in their hues. Result: the
// panel's cream face with a dark report line and its OK button; the loss's line differs from
// the win's.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "FloorLightHues.h"
#include "MinigameResultLook.h"

#include <cstdio>

namespace WhackAMouseCaptureCheck {

// The beige square is left out: unlit, it is too grey for a hue test.
bool CheckPlay(const Capture& capture)
{
    constexpr int kSquareShows = 2000;
    return ExpectAreas(capture,
               {
                   {"the title", {240, 5, 560, 45}, IsResultInk, 1500},
                   {"the help line", {100, 550, 700, 582}, IsResultInk, 400},
                   {"the purple square", LightCell(1, 0), Violet, kSquareShows},
                   {"the green square", LightCell(1, 1), Greenish, kSquareShows},
                   {"the pink square", LightCell(0, 2), Pinkish, kSquareShows},
                   {"the blue square", LightCell(2, 2), Bluish, kSquareShows},
               })
        & Expect("a result panel", capture.Count(kResultPanelMiddle, IsResultPanelCream), 0, 500);
}

bool CheckLost(const Capture& capture)
{
    return CheckResultPanel(capture) & ExpectOtherResultLine(capture, "whackwon.png");
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"whackplay.png", CheckPlay}, {"whackwon.png", CheckResultPanel}, {"whacklost.png", CheckLost}});
}

} // namespace WhackAMouseCaptureCheck
