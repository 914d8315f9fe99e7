// Checks the captures of hungry kittens played in the game: the progress screen before the
// win and after it ("progress8.png", "progress9.png"), the result panel after the win and
// after the loss ("hpcwon.png", "hpclost.png"), the newspaper of the next level ("news9.png")
// and the game opened again after the loss, in play ("hpcagain.png").
//   vg_capture_check hungry-kittens-capture <one of the capture names above, in the working folder>
// Progress: the cash in white at the top left; after the win it has one digit more.
// Result: the panel's cream face over the field with a dark line of text and its OK button,
// the bite button's label beside it; the loss's line differs from the win's. Newspaper: the
// sheet's newsprint and none of the game's buttons. Again: the bite, pause and skip buttons' labels, no
// panel's face or line over the field, and the top-right kitten's orange head in its corner
// beside the pause and skip buttons, none of their deep blue faces over it.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "MinigameResultLook.h"
#include "NewsPageColours.h"

namespace HungryKittensCaptureCheck {

constexpr Box kCash = {5, 10, 170, 40};
constexpr Box kBiteButton = {75, 565, 175, 585};
constexpr Box kPauseButton = {700, 8, 770, 28};
constexpr Box kSkipButton = {700, 48, 770, 68};
// The top-right kitten's corner left of the pause and skip buttons' pictures.
constexpr Box kTopRightKitten = {600, 0, 694, 110};

bool White(const Rgb& p)
{
    return p.r >= 245 && p.g >= 245 && p.b >= 245;
}

bool ButtonFace(const Rgb& p)
{
    return p.b > p.r + 60 && p.b > p.g + 30 && p.r < 80;
}

bool OrangeFur(const Rgb& p)
{
    return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 110;
}

bool CheckProgress(const Capture& capture)
{
    return Expect("the cash in white", capture.Count(kCash, White), 200, 165 * 30);
}

// The cash rose from 950 to 1050: one digit more in white (the backdrop behind it moves, so
// changed pixels tell nothing).
bool CheckProgressAfterWin(const Capture& capture)
{
    bool right = CheckProgress(capture);
    Velt::TDecodedImage beforeImage;
    if (!LoadScreenCapture("progress8.png", beforeImage)) {
        return false;
    }
    const int before = Capture(beforeImage).Count(kCash, White);
    return right & Expect("white of the cash beyond that before the win", capture.Count(kCash, White) - before, 40,
                       165 * 30);
}

bool CheckResult(const Capture& capture)
{
    return CheckResultPanel(capture)
        & Expect("the bite button's label", capture.Count(kBiteButton, IsButtonLabel), 100, 100 * 20);
}

bool CheckLost(const Capture& capture)
{
    return CheckResult(capture) & ExpectOtherResultLine(capture, "hpcwon.png");
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400)
        & Expect("no OK button's label", capture.Count(kResultOkLabel, IsButtonLabel), 0, 20)
        & Expect("no bite button's label", capture.Count(kBiteButton, IsButtonLabel), 0, 20);
}

bool CheckOpenAgain(const Capture& capture)
{
    return ExpectAreas(capture,
               {
                   {"the bite button's label", kBiteButton, IsButtonLabel, 100},
                   {"the pause button's label", kPauseButton, IsButtonLabel, 150},
                   {"the skip button's label", kSkipButton, IsButtonLabel, 150},
               })
        & Expect("orange fur of the top-right kitten", capture.Count(kTopRightKitten, OrangeFur), 1200, 94 * 110)
        & Expect("no button's face over the top-right kitten", capture.Count(kTopRightKitten, ButtonFace), 0, 20)
        & Expect("no result panel's face", capture.Count(kResultPanelMiddle, IsResultPanelCream), 0, 500)
        & Expect("no result line", capture.Count(kResultLine, IsResultInk), 0, 50);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"progress8.png", CheckProgress}, {"hpcwon.png", CheckResult}, {"news9.png", CheckNextNewspaper},
            {"progress9.png", CheckProgressAfterWin}, {"hpclost.png", CheckLost},
            {"hpcagain.png", CheckOpenAgain}});
}

} // namespace HungryKittensCaptureCheck
