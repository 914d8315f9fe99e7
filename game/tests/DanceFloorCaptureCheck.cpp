// Checks the captures of the dance floor played from the minigame menu in the game itself: its
// result panel after the win ("ccrwon.png") and after the loss ("ccrlost.png"). Both: the
// panel's cream face with a dark text and its OK button's label over the floor, the dark title
// and score lines. The loss's text differs from the win's.
//   vg_capture_check dance-floor-capture <one of the capture names above, in the working folder>
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "MinigameResultLook.h"

#include <algorithm>
#include <cstdio>

namespace DanceFloorCaptureCheck {

constexpr Box kPanelFace = {200, 225, 600, 375};
constexpr Box kResultText = {200, 270, 600, 330};
constexpr Box kOkLabel = {370, 395, 430, 415};
constexpr Box kTitle = {200, 5, 600, 45};
constexpr Box kScoreLine = {150, 565, 650, 595};

bool IsDarkInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool IsButtonLabel(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

bool CheckResult(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the result panel's face", kPanelFace, IsResultPanelCream, 25000},
            {"the result text", kResultText, IsDarkInk, 200},
            {"the OK button's label", kOkLabel, IsButtonLabel, 80},
            {"the dark title", kTitle, IsDarkInk, 1500},
            {"the dark score line", kScoreLine, IsDarkInk, 300},
        });
}

bool CheckLost(const Capture& capture)
{
    bool right = CheckResult(capture);
    return right & ExpectOtherResultLine(capture, "ccrwon.png", kResultText);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"ccrwon.png", CheckResult}, {"ccrlost.png", CheckLost}});
}

} // namespace DanceFloorCaptureCheck
