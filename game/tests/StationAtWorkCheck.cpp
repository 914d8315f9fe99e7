// Checks a capture of the scene that vg_scenes --scene=station-at-work draws: the wash station in its job's
// blue, working, with its foam cloud over the pet and its timer above it, and the groomer at
// its post behind its tub (her hair showing over the foam) with the three hearts of her
// health over her head, clear of the timer.
//   vg_capture_check station-at-work <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace StationAtWorkCheck {

constexpr Rgb kBackdrop = {250, 242, 230};
constexpr Rgb kTileLight = {237, 222, 199};
constexpr Rgb kTileDark = {224, 204, 176};

bool IsWashBlue(const Rgb& p)
{
    return p.b > p.r + 50 && p.b >= p.g;
}

bool IsFoam(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) > 225 && !NearColour(p, kBackdrop, 6);
}

bool IsDark(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool IsHeartRose(const Rgb& p)
{
    return p.r > 200 && p.g < 150 && p.b < 170 && p.r > p.g + 60;
}

// Anything drawn over the floor and the backdrop.
bool IsDrawn(const Rgb& p)
{
    return !NearColour(p, kBackdrop, 10) && !NearColour(p, kTileLight, 10) && !NearColour(p, kTileDark, 10);
}

bool CheckStation(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"wash station in its blue", {355, 235, 495, 320}, IsWashBlue, 800},
            {"foam cloud over the pet", {380, 190, 470, 265}, IsFoam, 1200},
            {"timer above the station", {398, 132, 452, 186}, IsDrawn, 800},
            {"groomer behind its tub", {385, 195, 430, 240}, IsDark, 90},
            {"all three hearts over the groomer, below the timer", {375, 175, 440, 200}, IsHeartRose, 20},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckStation);
}

} // namespace StationAtWorkCheck
