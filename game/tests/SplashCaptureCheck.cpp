// Checks a capture of the game's splash screen: the title band shows the title's teal and
// the band below it the subtitle's ink, and the top of the screen shows the light backdrop
// without the title's colour.
//   vg_splash_capture_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Velt;

namespace {

struct Rgb {
    int r, g, b;
};

// The splash script's colours, as 8-bit values.
constexpr Rgb kTitleTeal = { 46, 140, 153 };
constexpr Rgb kSubtitleInk = { 51, 41, 56 };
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
    { "title in the title band", 200, 310, kTitleTeal, 1500, 800 * 110 },
    { "subtitle in the subtitle band", 320, 370, kSubtitleInk, 150, 800 * 50 },
    { "title colour above the title", 0, 150, kTitleTeal, 0, 0 },
};

bool Near(const uint8_t* bgra, const Rgb& colour)
{
    return std::abs(bgra[2] - colour.r) <= kTolerance && std::abs(bgra[1] - colour.g) <= kTolerance
        && std::abs(bgra[0] - colour.b) <= kTolerance;
}

int CountPixels(TDecodedImage& image, const Band& band)
{
    int count = 0;
    for (int y = band.top; y < band.bottom && y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetPixels() + size_t(y) * size_t(image.GetWidth()) * 4;
        for (int x = 0; x < image.GetWidth(); ++x) {
            count += Near(row + x * 4, band.colour) ? 1 : 0;
        }
    }
    return count;
}

// The share of pixels in the rows whose every channel is above 160.
double LightShare(TDecodedImage& image, int top, int bottom)
{
    int light = 0;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = image.GetPixels() + size_t(y) * size_t(image.GetWidth()) * 4;
        for (int x = 0; x < image.GetWidth(); ++x) {
            light += row[x * 4] > 160 && row[x * 4 + 1] > 160 && row[x * 4 + 2] > 160 ? 1 : 0;
        }
    }
    return double(light) / double((bottom - top) * image.GetWidth());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <capture.png>\n", argv[0]);
        return 2;
    }
    TDecodedImage image;
    if (!LoadScreenCapture(argv[1], image)) {
        return 1;
    }
    bool right = true;
    const double light = LightShare(image, 0, 150);
    std::printf("light backdrop above the title: %.0f%% of the pixels\n", light * 100.0);
    if (light < 0.9) {
        std::printf("  expected at least 90%%\n");
        right = false;
    }
    for (const Band& band : kBands) {
        const int count = CountPixels(image, band);
        std::printf("%s: %d pixels\n", band.what, count);
        if (count < band.minimumPixels || count > band.maximumPixels) {
            std::printf("  expected %d to %d\n", band.minimumPixels, band.maximumPixels);
            right = false;
        }
    }
    return right ? 0 : 1;
}
