// Checks the captures of the game's start: the loading screen twice ("loading2.png", checked
// together with "loading1.png", taken a few frames earlier in the same folder) and the start
// menu ("startmenu.png").
//   vg_start_up_capture_check <loading2.png | startmenu.png in the working folder>
// Loading screen: the bar's mint fill shows at its left end and not at its right end, and is
// longer in the later capture; the dancers' corner changes between the captures while the logo
// stays still; the loading message shows in its light colour. Start menu, slid in: the play
// button's butter face, the quit button's dark outline and label, the shop owner's face, and
// nothing left of the loading bar.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <cstring>

namespace {

constexpr Box kBarLeftEnd = {64, 512, 110, 536};
constexpr Box kBarRightEnd = {600, 512, 736, 536};
constexpr Box kBarBand = {60, 512, 740, 536};
constexpr Box kDancers = {140, 220, 330, 410};
constexpr Box kLogo = {470, 120, 750, 250};
constexpr Box kMessage = {400, 340, 770, 400};
constexpr Box kPlayButton = {40, 250, 300, 330};
constexpr Box kQuitButton = {70, 524, 270, 566};
constexpr Box kOwnersFace = {620, 360, 760, 480};

constexpr Rgb kMessageLight = {210, 231, 236};
constexpr Rgb kButter = {254, 245, 210};
constexpr Rgb kSkin = {254, 219, 199};
constexpr Rgb kInk = {51, 41, 56};

// The bar's fill is mint: green well above red and above blue. The empty track is lavender.
bool IsMint(const Rgb& pixel)
{
    return pixel.g > pixel.r + 25 && pixel.g > pixel.b;
}

bool CheckLoadingScreen(const Capture& earlier, const Capture& later)
{
    const auto near
        = [](Rgb colour) { return [colour](const Rgb& pixel) { return NearColour(pixel, colour, 40); }; };
    bool right = Expect("bar fill at the bar's left end", earlier.Count(kBarLeftEnd, IsMint), 500, 46 * 24);
    right &= Expect("bar fill at the bar's right end", later.Count(kBarRightEnd, IsMint), 0, 0);
    const int grown = later.Count(kBarBand, IsMint) - earlier.Count(kBarBand, IsMint);
    right &= Expect("bar fill added between the captures", grown, 24 * 5, 680 * 24);
    right &= Expect(
        "changed pixels where the dancers dance", CountChanged(earlier, later, kDancers), 300, 190 * 190);
    right &= Expect("changed pixels of the logo", CountChanged(earlier, later, kLogo), 0, 50);
    right &= Expect(
        "loading message in its light colour", later.Count(kMessage, near(kMessageLight)), 800, 370 * 60);
    return right;
}

bool CheckStartMenu(const Capture& capture)
{
    const auto near
        = [](Rgb colour) { return [colour](const Rgb& pixel) { return NearColour(pixel, colour, 30); }; };
    bool right
        = Expect("butter face of the play button", capture.Count(kPlayButton, near(kButter)), 6000, 260 * 80);
    right &= Expect("dark outline and label of the quit button", capture.Count(kQuitButton, near(kInk)), 200,
        200 * 42 / 2);
    right &= Expect("the owner's face", capture.Count(kOwnersFace, near(kSkin)), 2000, 140 * 120);
    // The menu's room has a little mint of its own there; a bar left over would fill the band.
    right &= Expect("bar fill left on the screen", capture.Count(kBarBand, IsMint), 0, 1500);
    return right;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "loading2.png") == 0) {
        Velt::TDecodedImage earlierImage;
        Velt::TDecodedImage laterImage;
        if (!LoadScreenCapture("loading1.png", earlierImage) || !LoadScreenCapture(argv[1], laterImage)) {
            return 1;
        }
        return CheckLoadingScreen(Capture(earlierImage), Capture(laterImage)) ? 0 : 1;
    }
    return RunCaptureCheck(argc, argv, CheckStartMenu);
}
