#pragma once

// What the capture checkers of the minigames look for on the result panel that every
// minigame window shows at its end: the panel's cream face in the middle of the screen, the
// dark line of its report and the OK button's light label with its blue outline, the look
// of every button label of the minigames.

#include "CaptureImage.h"

constexpr Box kResultPanelMiddle = {350, 200, 450, 260};
constexpr Box kResultLine = {300, 285, 500, 315};
constexpr Box kResultOkLabel = {360, 395, 440, 415};

inline bool IsButtonLabel(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

inline bool IsResultPanelCream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

inline bool IsResultInk(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 12);
}

// Any dark text, its antialiased edges included.
inline bool IsDarkInk(const Rgb& p)
{
    return p.r < 90 && p.g < 90 && p.b < 90;
}

inline bool CheckResultPanel(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the result panel's face", kResultPanelMiddle, IsResultPanelCream, 4000},
            {"the result line", kResultLine, IsResultInk, 120},
            {"the OK button's label", kResultOkLabel, IsButtonLabel, 100},
        });
}

// The report line of this capture against that of the capture saved as otherName (a win's
// against a loss's), in the box of the line: false, with what was wrong, when they hardly
// differ or otherName cannot be read.
inline bool ExpectOtherResultLine(
    const Capture& capture, const char* otherName, const Box& line = kResultLine)
{
    Velt::TDecodedImage otherImage;
    if (!LoadScreenCapture(otherName, otherImage)) {
        return false;
    }
    return Expect("this report line against the other outcome's",
        CountChanged(Capture(otherImage), capture, line), 60,
        (line.right - line.left) * (line.bottom - line.top));
}
