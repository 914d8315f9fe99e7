// Checks a capture of the scene that vg_scenes --scene=kitten-memory draws: kitten memory in playback with
// section 4 lit. The title in dark ink at the top and the help line in dark ink at the
// bottom, opening with the rule (its ink reaches left of x 130, where the counts alone start
// further right); the nine floor sections round (400, 300), 158 apart across and 144 apart
// down, each in its colour's hue (light blue twice: column 0 row 1 and column 2 row 0), the middle one
// lit with a white glow at its corners and the others not; the kitten of the lit section, a
// black and white cat, standing on its middle, and no kitten on any other section;
// the pause button's label at (734, 18) in the light colour with the blue outline, and no
// skip button (no platform runs).
//   vg_capture_check kitten-memory <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "FloorLightHues.h"
#include "KittenMemoryLook.h"

#include <string>

namespace KittenMemoryCheck {

// The unlit beige section's greyed warm tone, apart from the stronger orange and yellow.
bool DimBeige(const Rgb& p)
{
    return p.r >= p.g + 8 && p.g >= p.b && p.r - p.b < 40;
}

// The purple section's violet, lit or not, apart from the light blue's greyer blue.
bool Violet(const Rgb& p)
{
    return p.b > p.g + 40 && p.r > p.g;
}

// The dark fur and lines of the kitten, darker than anything on the floor.
bool KittenInk(const Rgb& p)
{
    return p.r < 90 && p.g < 90 && p.b < 90;
}

bool CheckMemory(const Capture& capture)
{
    constexpr int kSectionShows = 1500;
    bool right = ExpectAreas(capture,
        {
            {"the title", {240, 5, 560, 45}, MemoryInk, 1500},
            {"the help line", {100, 565, 700, 597}, MemoryInk, 400},
            {"the rule opening the help line", {80, 565, 130, 597}, MemoryInk, 100},
            {"the pause button's label", {700, 8, 770, 28}, MemoryLabel, 150},
        });
    right &= ExpectNineFloorLights(capture, kSectionShows, Violet, DimBeige);
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, MemoryLabel), 0, 10);
    for (int section = 0; section < 9; ++section) {
        const bool lit = section == 4;
        right &= ExpectMemoryCorner(capture, section, MemoryLowerLeftCorner(section), lit);
        right &= ExpectMemoryCorner(capture, section, MemoryUpperRightCorner(section), lit);
        const int x = MemorySectionX(section);
        const int y = MemorySectionY(section);
        const int ink = capture.Count({x - 60, y - 60, x + 60, y + 60}, KittenInk);
        const std::string kitten = "the kitten's ink on section " + std::to_string(section);
        right &= Expect(kitten.c_str(), ink, lit ? 80 : 0, lit ? 120 * 120 : 10);
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckMemory);
}

} // namespace KittenMemoryCheck
