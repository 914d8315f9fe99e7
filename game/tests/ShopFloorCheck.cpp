// Checks a capture of the scene that vg_scenes --scene=shop-floor draws: the six manned stations in the
// colours of their jobs on the tiles the scene gives them, the two counters, the four
// groomers waiting in their line along the floor's left edge, and the floor around them.
//   vg_capture_check shop-floor <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace ShopFloorCheck {

constexpr Rgb kTileLight = {237, 222, 199};
constexpr Rgb kTileDark = {224, 204, 176};

bool IsFloor(const Rgb& pixel)
{
    return NearColour(pixel, kTileLight, 12) || NearColour(pixel, kTileDark, 12);
}

// The groomers' outlines and dark hair.
bool IsDark(const Rgb& pixel)
{
    return std::max({pixel.r, pixel.g, pixel.b}) < 80;
}

bool CheckShop(const Capture& capture)
{
    // Each station's tub in its job's tint, around the tile the scene gives it.
    return ExpectAreas(capture,
        {
            {"green shampoo station", {230, 230, 330, 300},
                [](const Rgb& p) { return p.g > p.r + 40 && p.g > p.b + 40; }, 800},
            {"blue wash station", {374, 230, 474, 300},
                [](const Rgb& p) { return p.b > p.r + 50 && p.b >= p.g; }, 800},
            {"orange dry station", {518, 230, 618, 300},
                [](const Rgb& p) { return p.r > p.g + 40 && p.g > p.b + 20; }, 800},
            {"purple clipping station", {230, 326, 330, 396},
                [](const Rgb& p) { return p.b > p.g + 40 && p.r > p.g + 20; }, 800},
            {"yellow brushing station", {374, 326, 474, 396},
                [](const Rgb& p) { return p.r > 170 && p.g > 170 && p.b < 110; }, 800},
            {"pink finishing station", {518, 326, 618, 396},
                [](const Rgb& p) { return p.r > 190 && p.b > 160 && p.g + 25 < p.r; }, 600},
            {"pink pick-up counter", {300, 420, 480, 480},
                [](const Rgb& p) { return p.r > 220 && p.b > 180 && p.g + 20 < p.r; }, 1500},
            {"mint drop-off counter", {120, 370, 270, 430},
                [](const Rgb& p) { return p.g > p.r + 15 && p.g > p.b; }, 1500},
            // Four small seated groomers, one a floor tile down the line from the next.
            {"groomers in their line", {165, 140, 275, 240}, IsDark, 400},
            {"floor around the furniture", {0, 280, 800, 340}, IsFloor, 4000},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckShop);
}

} // namespace ShopFloorCheck
