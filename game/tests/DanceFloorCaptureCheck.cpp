// Checks the captures of the dance floor played from the minigame menu in the game itself: its
// result panel after the win ("ccrwon.png") and after the loss ("ccrlost.png"). Both: the
// panel's cream face with a dark text and its OK button's label over the floor, the dark title
// and score lines. The loss's text differs from the win's.
//   vg_dance_floor_capture_check <one of the capture names above, in the working folder>
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr Box kPanelFace = {200, 225, 600, 375};
constexpr Box kResultText = {200, 270, 600, 330};
constexpr Box kOkLabel = {370, 395, 430, 415};
constexpr Box kTitle = {200, 5, 600, 45};
constexpr Box kScoreLine = {150, 565, 650, 595};

bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool IsLabel(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

bool IsPanelCream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

bool CheckResult(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the result panel's face", kPanelFace, IsPanelCream, 25000},
            {"the result text", kResultText, IsInk, 200},
            {"the OK button's label", kOkLabel, IsLabel, 80},
            {"the dark title", kTitle, IsInk, 1500},
            {"the dark score line", kScoreLine, IsInk, 300},
        });
}

bool CheckLost(const Capture& capture)
{
    bool right = CheckResult(capture);
    Velt::TDecodedImage wonImage;
    if (!LoadScreenCapture("ccrwon.png", wonImage)) {
        return false;
    }
    return right & Expect("the loss's text against the win's", CountChanged(Capture(wonImage), capture, kResultText),
                       60, 400 * 60);
}

} // namespace

int main(int argc, char** argv)
{
    return RunNamedCaptureCheck(argc, argv, {{"ccrwon.png", CheckResult}, {"ccrlost.png", CheckLost}});
}
