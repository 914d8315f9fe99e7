// Checks a capture of the scene that vg_scenes --scene=pet-looks draws: every kind in every
// look at the shop's size, tall enough to be told apart at a glance (the walking dogs 36
// pixels, the walking cats and rabbit 30), each pet drawn with a dark outline round it, the light coats
// showing their fur inside the outline, and the looks telling apart: drops round every wet
// pet, fleas over the light dirty pets and none over the clean ones, puffs of loose fur over
// the dried pets whose coats are not that colour and none over the clean ones.
//   vg_capture_check pet-looks <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "PetLooks.h"

#include <algorithm>
#include <string>

namespace PetLooksCheck {

using namespace PetLooks;

constexpr Rgb kBackdrop = {250, 242, 230};
constexpr Rgb kLooseFur = {222, 194, 158};
constexpr int kEyeBluePixels = 6;

// The columns whose coats are light enough to show fur apart from the outline, those light
// and without brown marks to show fleas, and those far enough from loose fur's colour to
// show its puffs.
constexpr bool kLightCoat[kKindCount] = {true, false, true, false, true, true, true, false};
constexpr bool kShowsFleas[kKindCount] = {true, false, true, false, false, true, true, false};
constexpr bool kUnlikeLooseFur[kKindCount] = {false, true, false, true, false, false, true, true};

// Where the pet of a cell stands, and a little further down where its drops fall.
Box PetBox(int column, int row)
{
    return {PetX(column) - 28, PetY(row) - 12, PetX(column) + 28, PetY(row) + 30};
}

Box DropBox(int column, int row)
{
    return {PetX(column) - 30, PetY(row) - 12, PetX(column) + 30, PetY(row) + 45};
}

bool IsDrawn(const Rgb& pixel)
{
    return !NearColour(pixel, kBackdrop, 12);
}

bool IsDark(const Rgb& pixel)
{
    return std::max({pixel.r, pixel.g, pixel.b}) < 110;
}

bool IsLightFur(const Rgb& pixel)
{
    return IsDrawn(pixel) && std::min({pixel.r, pixel.g, pixel.b}) > 110
        && std::max({pixel.r, pixel.g, pixel.b}) > 170;
}

bool IsDropBlue(const Rgb& pixel)
{
    return pixel.b > pixel.r + 40 && pixel.b > 150;
}

bool IsFleaBrown(const Rgb& pixel)
{
    return pixel.r > 60 && pixel.r > pixel.g + 20 && pixel.g > pixel.b
        && std::max({pixel.r, pixel.g, pixel.b}) < 130;
}

bool IsLooseFur(const Rgb& pixel)
{
    return NearColour(pixel, kLooseFur, 30);
}

std::string Cell(const char* what, int column, int row)
{
    return std::string(what) + " (column " + std::to_string(column) + ", row " + std::to_string(row) + ")";
}

bool CheckEveryPet(const Capture& capture)
{
    bool right = true;
    for (int row = 0; row < kLookCount; ++row) {
        for (int column = 0; column < kKindCount; ++column) {
            const Box pet = PetBox(column, row);
            right &= Expect(Cell("the pet", column, row).c_str(), capture.Count(pet, IsDrawn), 250, 56 * 42);
            right
                &= Expect(Cell("its outline", column, row).c_str(), capture.Count(pet, IsDark), 40, 56 * 42);
        }
    }
    return right;
}

bool CheckLooks(const Capture& capture)
{
    bool right = true;
    for (int column = 0; column < kKindCount; ++column) {
        const Box clean = PetBox(column, kClean);
        right &= Expect(Cell("drops", column, kWet).c_str(), capture.Count(DropBox(column, kWet), IsDropBlue),
            40, 60 * 57);
        // A clean pet shows no drops; the blue of a Persian's eye is a few pixels at most.
        right &= Expect(Cell("drops", column, kClean).c_str(),
            capture.Count(DropBox(column, kClean), IsDropBlue), 0, kEyeBluePixels);
        if (kLightCoat[column]) {
            right &= Expect(Cell("fur inside the outline", column, kClean).c_str(),
                capture.Count(clean, IsLightFur), 60, 56 * 42);
        }
        if (kShowsFleas[column]) {
            right &= Expect(Cell("fleas", column, kDirty).c_str(),
                capture.Count(PetBox(column, kDirty), IsFleaBrown), 8, 56 * 42);
            right &= Expect(Cell("fleas", column, kClean).c_str(), capture.Count(clean, IsFleaBrown), 0, 3);
        }
        if (kUnlikeLooseFur[column]) {
            right &= Expect(Cell("loose fur", column, kDried).c_str(),
                capture.Count(PetBox(column, kDried), IsLooseFur), 100, 56 * 42);
            right
                &= Expect(Cell("loose fur", column, kClean).c_str(), capture.Count(clean, IsLooseFur), 0, 5);
        }
    }
    return right;
}

// How tall a pet must stand to be seen and told apart at a glance in the shop, by column: the
// dogs 36 pixels, the cats and the rabbit 30; the skunk as the cats.
constexpr int kLeastHeight[kKindCount] = {30, 30, 30, 36, 36, 36, 30, 30};

// The height of the walking pet of a column: the rows of drawn pixels that run unbroken up
// from the lowest one below its row of hearts, which stands clear above it.
int WalkingHeight(const Capture& capture, int column)
{
    const int left = PetX(column) - 44;
    const int right = PetX(column) + 44;
    const int top = PetY(kClean) - 15;
    int bottom = PetY(kClean) + 45;
    const auto rowDrawn = [&](int y) { return capture.Count({left, y, right, y + 1}, IsDrawn) >= 2; };
    while (bottom > top && !rowDrawn(bottom - 1)) {
        --bottom;
    }
    int y = bottom;
    while (y > top && rowDrawn(y - 1)) {
        --y;
    }
    return bottom - y;
}

bool CheckSizes(const Capture& capture)
{
    bool right = true;
    for (int column = 0; column < kKindCount; ++column) {
        right &= Expect(Cell("the walking pet's height", column, kClean).c_str(),
            WalkingHeight(capture, column), kLeastHeight[column], 60);
    }
    return right;
}

bool CheckPetLooks(const Capture& capture)
{
    const bool pets = CheckEveryPet(capture);
    const bool sizes = CheckSizes(capture);
    return CheckLooks(capture) && pets && sizes;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckPetLooks);
}

} // namespace PetLooksCheck
