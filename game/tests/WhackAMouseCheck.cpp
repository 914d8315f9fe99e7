// Checks a capture of the scene that vg_scenes --scene=whack-a-mouse draws: whack-a-mouse in play with three
// mice up. The title in dark ink at the top and the help line in dark ink at the bottom; the
// nine floor squares round (400, 300), 158 apart across and 144 apart down, each in its
// colour's hue whether a mouse is up on it or not (light blue twice: column 0 row 1 and
// column 2 row 0), the squares of the three mice lit with a white glow round their paw and
// the others not; the pause button's label at (734, 18) in the light colour with the blue
// outline, and no skip button (no platform runs). The mice stand on the squares of holes 0,
// 4 and 8 and may cover part of them: the counts leave room for them.
//   vg_capture_check whack-a-mouse <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "FloorLightHues.h"

#include <string>

namespace WhackAMouseCheck {

bool Ink(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 16);
}

bool Label(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

// The white glow round the paw of a square whose mouse is up.
bool Glow(const Rgb& p)
{
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

bool CheckWhack(const Capture& capture)
{
    constexpr int kSquareShows = 2000;
    bool right = ExpectNineFloorLights(capture, kSquareShows, Violet);
    right &= ExpectAreas(capture,
        {
            {"the title", {240, 5, 560, 45}, Ink, 1500},
            {"the help line", {100, 550, 700, 582}, Ink, 400},
            {"the pause button's label", {700, 8, 770, 28}, Label, 150},
        });
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    // Holes 0, 4 and 8 (column by column) show their lit pictures, the others do not: the
    // white rim and stars at the square's corners, away from the mouse at its middle.
    for (int hole = 0; hole < 9; ++hole) {
        const bool up = hole % 4 == 0;
        const Box square = LightCell(hole / 3, hole % 3);
        const int x = (square.left + square.right) / 2;
        const int y = (square.top + square.bottom) / 2;
        const int corners = capture.Count({x - 75, y + 25, x - 35, y + 72}, Glow)
            + capture.Count({x + 35, y - 72, x + 75, y - 25}, Glow);
        const std::string what = "the lit corners of square " + std::to_string(hole);
        right &= Expect(what.c_str(), corners, up ? 60 : 0, up ? 2 * 40 * 47 : 10);
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckWhack);
}

} // namespace WhackAMouseCheck
