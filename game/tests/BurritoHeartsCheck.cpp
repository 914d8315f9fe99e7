// Checks a capture of the scene that vg_scenes --scene=burrito-hearts draws: the full hearts
// of a cat whose burrito wrap is still to come are red, the same hearts of the same kind of
// cat without that want pink, each colour over most of every heart, so that a player tells
// the two apart at a glance.
//   vg_capture_check burrito-hearts <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "BurritoHearts.h"
#include "CaptureImage.h"

#include <string>

namespace BurritoHeartsCheck {

using namespace BurritoHearts;

// The row of three hearts stands above and to the right of the pet's draw point.
Box HeartRow(int index)
{
    return {PetX(index) - 30, kRowY - 34, PetX(index) + 22, kRowY - 10};
}

constexpr int kRowPixels = 52 * 24;
// A person tells the rows apart at a glance when the colour covers most of each heart: three
// hearts of about 35 pixels each show at least this many of theirs.
constexpr int kLeastColour = 70;
// Anything else in the box (the pet's ears, its bubble's rim) shows no more of either colour.
constexpr int kStrayColour = 3;

// A pixel of a heart's own colour, of any lightness: neither the backdrop's cream, nor white,
// nor a dark outline.
bool IsHeartColoured(const Rgb& p)
{
    return p.r > 120 && p.r - p.g > 40 && p.r - p.b > 30;
}

// The tint leaves only the red.
bool IsRedHeart(const Rgb& p)
{
    return IsHeartColoured(p) && p.g < 40 && p.b < 40;
}

// The untinted heart: rose, its green and blue well above a red heart's and its blue above
// its green (a red heart's edge blended into the cream backdrop has less blue than green).
bool IsPinkHeart(const Rgb& p)
{
    return IsHeartColoured(p) && p.g >= 80 && p.b > p.g;
}

bool CheckRows(const Capture& capture)
{
    bool right = true;
    for (int index = 0; index < kPetCount; ++index) {
        const Box row = HeartRow(index);
        const std::string pet
            = "pet " + std::to_string(index) + (kWantsWrapFirst[index] ? " (wrap first)" : "");
        const int red = capture.Count(row, IsRedHeart);
        const int pink = capture.Count(row, IsPinkHeart);
        if (kWantsWrapFirst[index]) {
            right &= Expect((pet + ": red hearts").c_str(), red, kLeastColour, kRowPixels);
            right &= Expect((pet + ": pink hearts").c_str(), pink, 0, kStrayColour);
        } else {
            right &= Expect((pet + ": pink hearts").c_str(), pink, kLeastColour, kRowPixels);
            right &= Expect((pet + ": red hearts").c_str(), red, 0, kStrayColour);
        }
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckRows);
}

} // namespace BurritoHeartsCheck
