// Checks a capture of the quit question on the animated yes/no dialog: the dialog's deep blue
// header band and cream card in the middle of the screen, its title light and readable on the
// band,
// and the two deep blue buttons along the card's foot, their labels readable on them (a
// contrast ratio of 4.5 or more).
//   vg_capture_check quit-dialog <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace QuitDialogCheck {

// The dialog panel's and the script's colours, as 8-bit values.
constexpr Rgb kHeaderDeep = {31, 71, 128};
constexpr Rgb kCard = {250, 243, 232};
constexpr Rgb kTitleLight = {209, 232, 237};
constexpr int kTolerance = 24;

struct Area {
    const char* what;
    int left, top, right, bottom;
    Rgb colour;
    int minimumPixels;
};

// The 440 x 310 panel centred on (400, 300) of the 800 x 600 screen: header band from
// y = 150 to 210, card below it, buttons centred at (320, 402) and (480, 402).
constexpr Area kAreas[] = {
    { "deep blue header band", 190, 195, 610, 208, kHeaderDeep, 2500 },
    { "light title on the band", 200, 150, 600, 210, kTitleLight, 150 },
    { "cream card below the body", 200, 365, 600, 376, kCard, 2500 },
};

// The two buttons' deep blue faces.
constexpr Box kYesButton = {250, 385, 390, 420};
constexpr Box kNoButton = {410, 385, 550, 420};

bool CheckDialog(const Capture& capture)
{
    bool right = true;
    for (const Area& area : kAreas) {
        const Rgb colour = area.colour;
        const int count = capture.Count({area.left, area.top, area.right, area.bottom},
            [colour](const Rgb& pixel) { return NearColour(pixel, colour, kTolerance); });
        right &= Expect(area.what, count, area.minimumPixels, (area.right - area.left) * (area.bottom - area.top));
    }
    right &= Expect("the face of the yes button", capture.Count(kYesButton, IsButtonFace), 1000, 140 * 35);
    right &= Expect("the face of the no button", capture.Count(kNoButton, IsButtonFace), 1000, 140 * 35);
    right &= ExpectReadableLabel(capture, "the title", {300, 165, 500, 190});
    right &= ExpectReadableLabel(capture, "the yes button's label", {280, 390, 360, 414});
    right &= ExpectReadableLabel(capture, "the no button's label", {425, 390, 535, 414});
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckDialog);
}

} // namespace QuitDialogCheck
