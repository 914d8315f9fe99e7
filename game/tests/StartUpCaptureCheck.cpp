// Checks the captures of the game's start: the loading screen twice ("loading2.png", checked
// together with "loading1.png", taken a few frames earlier in the same folder), the start
// menu ("startmenu.png"), the star burst ("burst.png"), the start menu greeting a saved player
// ("welcome.png", "welcome2.png"), the start menu with a pet walking down its belt
// ("belt.png") and the player choice with two players, the second selected ("players.png").
//   vg_capture_check start-up-capture <one of the capture names above, in the working folder>
// Loading screen: the bar's mint fill shows at its left end and not at its right end, and is
// longer in the later capture; the dancers' corner changes between the captures while the logo
// stays still; the loading message shows in its light colour. Start menu, slid in: the play
// button's butter face, the quit button's dark outline and label, the shop owner's face,
// nothing left of the loading bar, the notice at the foot on one line, and every button's
// label readable on its face (a contrast ratio of 4.5 or more), the locked ones' too. Star
// burst: black round the logo's sky-blue badge.
// Name box: its OK and Cancel labels readable on their faces.
// Greeting: the start menu with the white greeting line at the top left. Pet on the belt:
// the start menu with the pet's warm light fur where the belt runs below the buttons, which
// is grey and lavender without a pet. Player choice: the
// first name tag plain cream, the second one green as the selected one.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>
#include <cstring>

namespace StartUpCaptureCheck {

constexpr Box kBarLeftEnd = {64, 512, 110, 536};
constexpr Box kBarRightEnd = {600, 512, 736, 536};
constexpr Box kBarBand = {60, 512, 740, 536};
constexpr Box kDancers = {140, 220, 330, 410};
constexpr Box kLogo = {470, 120, 750, 250};
constexpr Box kMessage = {400, 340, 770, 400};
constexpr Box kPlayButton = {40, 250, 300, 330};
constexpr Box kQuitButton = {70, 524, 270, 566};
// Above the one line of the notice at the foot's right, centred on y = 585.
constexpr Box kAboveNotice = {420, 550, 790, 574};
// The letters of the buttons' labels on their faces, the main buttons 45 apart.
constexpr Box kPlayLabel = {125, 279, 215, 301};
struct NamedBox {
    const char* what;
    Box box;
};
constexpr NamedBox kMainLabels[] = {
    {"the minigame button's label", {108, 349, 232, 369}},
    {"the options button's label", {108, 394, 232, 414}},
    {"the shop button's label", {108, 439, 232, 459}},
    {"the trophy button's label", {108, 484, 232, 504}},
    {"the quit button's label", {108, 529, 232, 549}},
};
constexpr Box kOwnersFace = {620, 360, 760, 480};
// Where the belt's pet walks 4 s after it came, in the repeatable run.
constexpr Box kPetOnBelt = {370, 325, 465, 430};

constexpr Rgb kMessageLight = {210, 231, 236};
constexpr Rgb kButter = {254, 245, 210};
constexpr Rgb kSkin = {254, 219, 199};
constexpr Rgb kInk = {51, 41, 56};

// The bar's fill is mint: green well above red and above blue. The empty track is lavender.
// The menu buttons' deep leaf green is not: its red and blue are low.
bool IsMint(const Rgb& pixel)
{
    return pixel.g > pixel.r + 25 && pixel.g > pixel.b && pixel.r + pixel.b > 160;
}

// The black outline of the version and notice texts; the room's own lines are a softer ink.
bool IsOutlineBlack(const Rgb& pixel)
{
    return pixel.r < 25 && pixel.g < 25 && pixel.b < 25;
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
    // The notice at the foot keeps to one line: its black outline shows nowhere above it.
    right &= Expect("the notice's outline above its line", capture.Count(kAboveNotice, IsOutlineBlack), 0, 10);
    // Every label reads against its face, the locked buttons' grey ones too.
    right &= ExpectReadableLabel(capture, "the play button's label", kPlayLabel);
    for (const NamedBox& label : kMainLabels) {
        right &= ExpectReadableLabel(capture, label.what, label.box);
    }
    return right;
}

bool CheckBurst(const Capture& capture)
{
    const auto near
        = [](Rgb colour) { return [colour](const Rgb& pixel) { return NearColour(pixel, colour, 25); }; };
    return Expect("black round the burst", capture.Count({0, 0, 800, 600}, near({0, 0, 0})), 300000, 800 * 600)
        & Expect("the logo's sky-blue badge", capture.Count({200, 200, 600, 420}, near({192, 222, 247})), 8000,
            400 * 220);
}

bool CheckGreeting(const Capture& capture)
{
    const auto white = [](const Rgb& p) { return std::min({p.r, p.g, p.b}) >= 245; };
    return CheckStartMenu(capture) & Expect("white greeting", capture.Count({5, 5, 265, 31}, white), 600, 260 * 26);
}

// The pets' light fur is warm (red above blue); the belt, the floor and the bubbles are not.
bool IsWarmLight(const Rgb& pixel)
{
    return pixel.r >= 190 && pixel.r >= pixel.b + 20;
}

bool CheckPetOnBelt(const Capture& capture)
{
    return CheckStartMenu(capture)
        & Expect("the pet's fur on the belt", capture.Count(kPetOnBelt, IsWarmLight), 100, 95 * 105);
}

bool CheckPlayers(const Capture& capture)
{
    const auto near
        = [](Rgb colour) { return [colour](const Rgb& pixel) { return NearColour(pixel, colour, 12); }; };
    return Expect("the first tag's plain face", capture.Count({170, 262, 380, 288}, near({251, 245, 234})), 2000,
               210 * 26)
        & Expect("the second tag's selected face", capture.Count({170, 302, 380, 328}, near({184, 232, 209})),
            2000, 210 * 26);
}

// The name box's OK and Cancel labels read on their push-button faces.
bool CheckNameBox(const Capture& capture)
{
    return ExpectReadableLabel(capture, "the name box's OK label", {265, 380, 335, 400})
        & ExpectReadableLabel(capture, "the name box's Cancel label", {440, 380, 560, 400});
}

int Run(const char* capture)
{
    if (std::strcmp(capture, "loading2.png") == 0) {
        Velt::TDecodedImage earlierImage;
        Velt::TDecodedImage laterImage;
        if (!LoadScreenCapture("loading1.png", earlierImage) || !LoadScreenCapture(capture, laterImage)) {
            return 1;
        }
        return CheckLoadingScreen(Capture(earlierImage), Capture(laterImage)) ? 0 : 1;
    }
    return CheckNamedCapture(capture,
        {{"startmenu.png", CheckStartMenu}, {"namebox.png", CheckNameBox}, {"burst.png", CheckBurst}, {"welcome.png", CheckGreeting},
            {"welcome2.png", CheckGreeting}, {"belt.png", CheckPetOnBelt}, {"players.png", CheckPlayers}});
}

} // namespace StartUpCaptureCheck
