// Checks a capture of the line-up that vg_scenes --scene=pet-lineup draws: the backdrop round the pets, and
// at each place of the line-up a pet of about the shop's size, outlined in ink and showing
// the colours of its coat.
//   vg_capture_check pet-lineup <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "PetLineup.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace PetLineup;

namespace PetLineupCheck {

int Byte(float channel)
{
    return int(channel * 255.0f + 0.5f);
}

const Rgb kBackdrop = {Byte(kBackdropColour.r), Byte(kBackdropColour.g), Byte(kBackdropColour.b)};
const Rgb kInk = {Byte(kInkColour.r), Byte(kInkColour.g), Byte(kInkColour.b)};

int Spread(const Rgb& pixel)
{
    return std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
}

bool IsPet(const Rgb& pixel)
{
    return !NearColour(pixel, kBackdrop, 6);
}

// The outline's plum, bluer than any dark fur.
bool IsInk(const Rgb& pixel)
{
    return NearColour(pixel, kInk, 12) && pixel.b - pixel.g >= 12;
}

// The coats' colours through the toon shading's three tones.
bool IsWhite(const Rgb& p)
{
    return Spread(p) <= 24 && p.r >= 165;
}

bool IsBlack(const Rgb& p)
{
    return Spread(p) <= 20 && p.r <= 80 && !IsInk(p);
}

bool IsTan(const Rgb& p)
{
    return p.r >= 120 && p.r > p.g + 25 && p.g > p.b + 20;
}

bool IsOrange(const Rgb& p)
{
    return p.r >= 170 && p.r - p.b >= 100;
}

bool IsFawn(const Rgb& p)
{
    return p.r >= 140 && p.r > p.b + 40 && p.g > p.b + 20 && p.r - p.g < 40;
}

bool IsBlueGrey(const Rgb& p)
{
    return p.b >= p.r + 4 && p.r >= 80 && Spread(p) <= 40;
}

bool IsGrey(const Rgb& p)
{
    return Spread(p) <= 16 && p.r >= 100 && p.r <= 215;
}

bool IsPink(const Rgb& p)
{
    return p.r >= 150 && p.r > p.g + 45 && p.r > p.b + 25 && p.b > p.g;
}

struct ColourCheck {
    const char* what;
    bool (*coat)(const Rgb&);
    int least;
};

// For each place of the line-up, in the same order: the colours its coat must show, each on
// at least so many pixels.
const std::vector<ColourCheck> kExpected[] = {
    {{"black fur", IsBlack, 600}, {"white socks and belly", IsWhite, 250}},
    {{"black fur", IsBlack, 1100}, {"tan points", IsTan, 180}},
    {{"tan fur", IsTan, 1200}, {"black saddle", IsBlack, 330}},
    {{"fawn fur", IsFawn, 750}, {"black mask", IsBlack, 40}},
    {{"white fur", IsWhite, 650}, {"pink ears and eyes", IsPink, 10}},
    {{"black fur", IsBlack, 440}, {"white stripe", IsWhite, 410}},
    {{"orange fur", IsOrange, 190}, {"pink nose", IsPink, 10}},
    {{"grey fur", IsBlueGrey, 120}},
    {{"grey fur", IsGrey, 1200}, {"black saddle", IsBlack, 350}, {"pink tongue", IsPink, 10}},
};

bool CheckScene(const Capture& capture)
{
    bool right = true;
    right &= Expect("backdrop in the top corners",
        capture.Count({0, 0, 60, 60}, [](const Rgb& p) { return NearColour(p, kBackdrop, 2); })
            + capture.Count({740, 0, 800, 60}, [](const Rgb& p) { return NearColour(p, kBackdrop, 2); }),
        7200, 7200);
    for (size_t i = 0; i < sizeof(kPlaces) / sizeof(kPlaces[0]); ++i) {
        const Place& place = kPlaces[i];
        const Box box = {place.x - 90, place.y - 150, place.x + 90, place.y + 10};
        std::printf("%s:\n", place.file);
        // A pet of the shop's size: from a mouse to a shepherd.
        right &= Expect("  pet pixels", capture.Count(box, IsPet), 250, 12000);
        right &= Expect("  ink", capture.Count(box, IsInk), 60, 3000);
        const int area = (box.right - box.left) * (box.bottom - box.top);
        for (const ColourCheck& check : kExpected[i]) {
            const int count = capture.Count(box, [&check](const Rgb& p) { return IsPet(p) && check.coat(p); });
            right &= Expect((std::string("  ") + check.what).c_str(), count, check.least, area);
        }
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckScene);
}

} // namespace PetLineupCheck
