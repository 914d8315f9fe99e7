// Checks a capture of the game's splash screen with the developer console open over it: the
// console's 600 x 450 panel in the top left dims the light backdrop by half, and the splash
// beside and below the panel still shows undimmed (the key that opened the console did not
// reach it).
//   vg_capture_check console <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace ConsoleCheck {

// Inside the panel, between its output line at the top and its input line at the bottom.
constexpr Box kPanel = {0, 40, 600, 420};
constexpr Box kRightOfPanel = {620, 0, 800, 600};
constexpr Box kBelowPanel = {0, 470, 600, 600};

// Every channel above 160: the splash's backdrop.
bool IsLight(const Rgb& pixel)
{
    return pixel.r > 160 && pixel.g > 160 && pixel.b > 160;
}

// The backdrop under the panel's half-transparent black: its brightest channel halved.
bool IsDimmed(const Rgb& pixel)
{
    const int brightest = std::max({pixel.r, pixel.g, pixel.b});
    return brightest >= 60 && brightest <= 140;
}

int Area(const Box& box)
{
    return (box.right - box.left) * (box.bottom - box.top);
}

bool CheckConsole(const Capture& capture)
{
    bool right
        = Expect("light pixels inside the panel", capture.Count(kPanel, IsLight), 0, Area(kPanel) / 100);
    right &= Expect("dimmed pixels inside the panel", capture.Count(kPanel, IsDimmed), Area(kPanel) * 6 / 10,
        Area(kPanel));
    right &= Expect("light backdrop right of the panel", capture.Count(kRightOfPanel, IsLight),
        Area(kRightOfPanel) * 8 / 10, Area(kRightOfPanel));
    right &= Expect("light backdrop below the panel", capture.Count(kBelowPanel, IsLight),
        Area(kBelowPanel) * 8 / 10, Area(kBelowPanel));
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckConsole);
}

} // namespace ConsoleCheck
