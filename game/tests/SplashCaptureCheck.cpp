// Checks a capture of the game's splash screen: the title band shows the title's teal and
// the band below it the subtitle's ink, and the top of the screen shows the light backdrop
// without the title's colour.
//   vg_capture_check splash-capture <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace SplashCaptureCheck {

// The splash script's colours, as 8-bit values.
constexpr Rgb kTitleTeal = {46, 140, 153};
constexpr Rgb kSubtitleInk = {51, 41, 56};
constexpr int kTolerance = 30;

struct Band {
    const char* what;
    int top, bottom;
    Rgb colour;
    int minimumPixels;
    int maximumPixels;
};

// The title is 96 px text across the middle of 800 x 600; the subtitle 28 px text below.
constexpr Band kBands[] = {
    {"title in the title band", 200, 310, kTitleTeal, 1500, 800 * 110},
    {"subtitle in the subtitle band", 320, 370, kSubtitleInk, 150, 800 * 50},
    {"title colour above the title", 0, 150, kTitleTeal, 0, 0},
};

// Every channel above 160.
bool IsLight(const Rgb& pixel)
{
    return pixel.r > 160 && pixel.g > 160 && pixel.b > 160;
}

bool CheckSplash(const Capture& capture)
{
    // At least 90 % of the rows above the title show the light backdrop.
    const Box aboveTitle = {0, 0, 800, 150};
    bool right = Expect("light backdrop above the title", capture.Count(aboveTitle, IsLight), 800 * 150 * 9 / 10,
        800 * 150);
    for (const Band& band : kBands) {
        const Rgb colour = band.colour;
        const int count = capture.Count(
            {0, band.top, 800, band.bottom}, [colour](const Rgb& pixel) { return NearColour(pixel, colour, kTolerance); });
        right &= Expect(band.what, count, band.minimumPixels, band.maximumPixels);
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckSplash);
}

} // namespace SplashCaptureCheck
