// Checks a capture of the widget panel that vg_scenes --scene=widget-panel draws: the outlined title in its
// ink over its white outline, three push buttons that show three different pictures, a
// checked box that differs from the unchecked one, and the slider's knob on step 3 of its
// rail, each over the backdrop.
//   vg_capture_check widget-panel <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace WidgetPanelCheck {

using namespace Velt;

// The panel program's backdrop and title colours, as 8-bit values.
constexpr Rgb kBackdrop = {237, 230, 214};
constexpr Rgb kTitleInk = {41, 115, 140};
constexpr Rgb kWhite = {255, 255, 255};
constexpr int kTolerance = 24;

bool Near(const Rgb& a, const Rgb& b)
{
    return NearColour(a, b, kTolerance);
}

// Pixels that differ between two boxes of one size, the second moved by (dx, dy).
int Differences(const Capture& capture, const Box& box, int dx, int dy)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += Near(capture.At(x, y), capture.At(x + dx, y + dy)) ? 0 : 1;
        }
    }
    return count;
}

bool IsBackdrop(const Rgb& pixel)
{
    return Near(pixel, kBackdrop);
}

bool IsDark(const Rgb& pixel)
{
    return pixel.r < 90 && pixel.g < 90 && pixel.b < 90;
}

bool CheckPanel(const Capture& capture)
{
    bool right = true;
    const auto is = [](Rgb colour) { return [colour](const Rgb& pixel) { return Near(pixel, colour); }; };
    // The title, 48 px text centred on (400, 90), in its ink with a white outline.
    const Box title = {150, 55, 650, 125};
    right &= Expect("title ink in the title band", capture.Count(title, is(kTitleInk)), 2000, 30000);
    right &= Expect("white outline in the title band", capture.Count(title, is(kWhite)), 300, 30000);
    right &= Expect("title ink above the title", capture.Count({0, 0, 800, 45}, is(kTitleInk)), 0, 0);
    right &= Expect("backdrop in the bottom band", capture.Count({0, 480, 800, 600}, IsBackdrop), 800 * 120,
        800 * 120);

    // Buttons 160 x 36 around (200, 230), (400, 230) and (600, 230): up, hovered, pressed; the box
    // keeps inside the rounded ends.
    const Box up = {130, 218, 270, 240};
    right &= Expect("button pictures cover their boxes", capture.Count(up, IsBackdrop), 0, 200);
    right &= Expect("up and hovered pictures differ", Differences(capture, up, 200, 0), 200, 100000);
    right &= Expect("hovered and pressed pictures differ", Differences(capture, up, 400, 0), 200, 100000);
    right &= Expect("up and pressed pictures differ", Differences(capture, {330, 218, 470, 240}, 200, 0), 200,
        100000);
    right &= Expect("the label on the up button", capture.Count({180, 220, 225, 240}, IsDark), 20, 900);

    // Check boxes around (120, 360), checked, and (120, 420), unchecked, labels to their right.
    const Box checked = {106, 346, 134, 374};
    right &= Expect("checked and unchecked boxes differ", Differences(capture, checked, 0, 60), 40, 10000);
    right &= Expect("the checked box's label", capture.Count({136, 350, 240, 372}, IsDark), 40, 2000);

    // The slider's rail from x 400 to 720 at y 390; the knob on step 3 of 6, at x 592.
    right &= Expect("rail drawn under the empty part", capture.Count({430, 388, 560, 392}, IsBackdrop), 0, 0);
    // The knob's round outline in ink rises above the rail only at step 3.
    right &= Expect("knob outline above the rail at step 3", capture.Count({589, 378, 596, 380}, IsDark), 14, 14);
    right &= Expect("no knob elsewhere above the rail",
        capture.Count({410, 370, 570, 381}, IsDark) + capture.Count({614, 370, 710, 381}, IsDark), 0, 0);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckPanel);
}

} // namespace WidgetPanelCheck
