// Checks a capture of the scene that vg_scenes --scene=cat-walk draws: the checkered floor of two greens,
// the cat after its walk on tile (3, 2) around (464, 320), drawn with its ink outline and
// its charcoal and white coat, its shadow on the floor at its feet, and nothing of the cat
// or its shadow left on its start tile around (272, 248).
//   vg_capture_check cat-walk <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace CatWalkCheck {

using namespace Velt;

// The scene program's colours, as 8-bit values.
constexpr Rgb kBackdrop = {250, 242, 230};
constexpr Rgb kTileLight = {168, 227, 199};
constexpr Rgb kTileDark = {133, 199, 173};
constexpr Rgb kInk = {51, 43, 64};
constexpr int kTolerance = 12;

// Where the cat stands after its walk, and where it started.
constexpr Box kCatArea = {370, 180, 560, 340};
constexpr Box kStartArea = {200, 150, 345, 275};
constexpr Box kShadowBand = {405, 310, 525, 336};

bool Near(const Rgb& a, const Rgb& b)
{
    return NearColour(a, b, kTolerance);
}

int Spread(const Rgb& pixel)
{
    return std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
}

// The outline's plum, bluer than any grey of the coat.
bool IsInk(const Rgb& pixel)
{
    return Near(pixel, kInk) && pixel.b - pixel.g >= 12;
}

// The coat's toon tones: grey, without the floor's green or the ink's plum.
bool IsWhiteFur(const Rgb& pixel)
{
    return Spread(pixel) <= 14 && pixel.r >= 150;
}

bool IsCharcoalFur(const Rgb& pixel)
{
    return Spread(pixel) <= 14 && pixel.r <= 70;
}

// Either tile under the shadow's 35 % of dark green.
constexpr Rgb kShadowOnLight = {118, 162, 142};
constexpr Rgb kShadowOnDark = {95, 144, 125};

bool IsShadowedFloor(const Rgb& pixel)
{
    return Near(pixel, kShadowOnLight) || Near(pixel, kShadowOnDark);
}

bool CheckScene(const Capture& capture)
{
    const auto is = [](Rgb colour) { return [colour](const Rgb& pixel) { return Near(pixel, colour); }; };
    bool right = true;
    // The floor: both greens in the rows of tiles left and right of the cat.
    const Box floor = {100, 200, 700, 460};
    right &= Expect("light tiles", capture.Count(floor, is(kTileLight)), 15000, 200000);
    right &= Expect("dark tiles", capture.Count(floor, is(kTileDark)), 15000, 200000);
    right &= Expect(
        "backdrop in the top corner", capture.Count({0, 0, 120, 80}, is(kBackdrop)), 120 * 80, 120 * 80);

    // The cat on its last tile.
    right &= Expect("ink outline around the cat", capture.Count(kCatArea, IsInk), 180, 20000);
    right &= Expect("white fur", capture.Count(kCatArea, IsWhiteFur), 12, 20000);
    right &= Expect("charcoal fur", capture.Count(kCatArea, IsCharcoalFur), 80, 20000);
    right &= Expect("shadow at its feet", capture.Count(kShadowBand, IsShadowedFloor), 300, 10000);

    // Nothing left behind on the start tile.
    right &= Expect("ink on the start tile", capture.Count(kStartArea, IsInk), 0, 0);
    right &= Expect("fur on the start tile",
        capture.Count(kStartArea, IsWhiteFur) + capture.Count(kStartArea, IsCharcoalFur), 0, 0);
    right &= Expect("shadow on the start tile", capture.Count(kStartArea, IsShadowedFloor), 0, 0);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckScene);
}

} // namespace CatWalkCheck
