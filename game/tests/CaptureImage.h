#pragma once

// What the capture checkers share: the picture a checker checks (a PNG of the game's 800 x 600
// screen in the working folder), counts of the pixels of a box that pass a test, and the
// printed verdict of one count.

#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
};

// Left and top inside, right and bottom outside.
struct Box {
    int left, top, right, bottom;
};

// Every channel within tolerance of the colour's.
inline bool NearColour(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance
        && std::abs(a.b - b.b) <= tolerance;
}

// Loads the capture; false, with what was wrong printed, when it is not an 800 x 600 PNG.
inline bool LoadScreenCapture(const char* name, Velt::TDecodedImage& image)
{
    // "::" names a file in the working folder through the file layer.
    if (!Velt::LoadPngImage((std::string("::") + name).c_str(), image)) {
        std::printf("%s is not a PNG picture\n", name);
        return false;
    }
    if (image.GetWidth() != 800 || image.GetHeight() != 600) {
        std::printf("the capture is %d x %d, not 800 x 600\n", image.GetWidth(), image.GetHeight());
        return false;
    }
    return true;
}

// A loaded capture's pixels, read by position. The image must outlive it.
class Capture {
public:
    explicit Capture(Velt::TDecodedImage& image) : m_image(image) {}

    Rgb At(int x, int y) const
    {
        const uint8_t* bgra = m_image.GetPixels() + (size_t(y) * size_t(m_image.GetWidth()) + size_t(x)) * 4;
        return {bgra[2], bgra[1], bgra[0]};
    }

    // Pixels of the box for which the test holds.
    int Count(const Box& box, const std::function<bool(const Rgb&)>& test) const
    {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

private:
    Velt::TDecodedImage& m_image;
};

// Pixels of the box that differ clearly between two captures.
inline int CountChanged(const Capture& earlier, const Capture& later, const Box& box)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += NearColour(earlier.At(x, y), later.At(x, y), 24) ? 0 : 1;
        }
    }
    return count;
}

// The pixels of the box that stand out from the pixels two rows above and two below them,
// lighter or darker than their mean by more than a faint shade: where a plain face lies in
// the box, a line drawn across it, or a seam where two pictures meet, shows as a run of them.
inline int CountRowSeamPixels(const Capture& capture, const Box& box)
{
    const auto brightness = [&capture](int x, int y) {
        const Rgb p = capture.At(x, y);
        return p.r + p.g + p.b;
    };
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const int mean = (brightness(x, y - 2) + brightness(x, y + 2)) / 2;
            count += std::abs(brightness(x, y) - mean) > 6 ? 1 : 0;
        }
    }
    return count;
}

// Prints the count; true when it lies from minimum to maximum, else also prints the range.
inline bool Expect(const char* what, int count, int minimum, int maximum)
{
    std::printf("%s: %d\n", what, count);
    if (count < minimum || count > maximum) {
        std::printf("  expected %d to %d\n", minimum, maximum);
        return false;
    }
    return true;
}

// A box of the screen named by what it shows.
struct NamedBox {
    const char* what;
    Box box;
};

// Loads the earlier capture, which lies in the working folder, and prints the count of changed
// pixels of each box against this one; true when every count lies from minimum to maximum,
// false also when the earlier capture cannot be read.
inline bool ExpectChangedSince(const Capture& capture, const char* earlier, std::initializer_list<NamedBox> boxes,
    int minimum, int maximum)
{
    Velt::TDecodedImage image;
    if (!LoadScreenCapture(earlier, image)) {
        return false;
    }
    const Capture before(image);
    bool right = true;
    for (const NamedBox& box : boxes) {
        right &= Expect(box.what, CountChanged(capture, before, box.box), minimum, maximum);
    }
    return right;
}

// The face of the game's push button: a deep blue, lighter at its top, with the blue edge of
// light labels.
inline bool IsButtonFace(const Rgb& p)
{
    return p.r <= 110 && p.b >= 100 && p.b <= 220 && p.b > p.r + 55 && p.g > p.r + 25;
}

// The relative luminance of a pixel as the web's contrast rules define it (sRGB channels
// made linear, then weighted by how bright the eye finds each).
inline double RelativeLuminance(const Rgb& pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

// The contrast ratio (1 to 21) between a label and the face behind it, from a box that holds
// the label's letters on the face, the face taking most of it. The box's pixels part at the
// luminance halfway between its darkest and its lightest (3% in from each end, so that the
// blend of letter edges and face does not count): the larger part is the face, at its median;
// the letters are the other part's far end.
inline double LabelContrast(const Capture& capture, const Box& box)
{
    std::vector<double> luminances;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            luminances.push_back(RelativeLuminance(capture.At(x, y)));
        }
    }
    if (luminances.empty()) {
        return 1.0;
    }
    std::sort(luminances.begin(), luminances.end());
    const size_t last = luminances.size() - 1;
    const size_t edge = last * 3 / 100;
    const double darkest = luminances[edge];
    const double lightest = luminances[last - edge];
    const size_t darkCount = size_t(
        std::lower_bound(luminances.begin(), luminances.end(), (darkest + lightest) / 2.0) - luminances.begin());
    const bool darkFace = darkCount * 2 >= luminances.size();
    const double face = darkFace ? luminances[darkCount / 2] : luminances[darkCount + (last + 1 - darkCount) / 2];
    const double letters = darkFace ? lightest : darkest;
    return (std::max(face, letters) + 0.05) / (std::min(face, letters) + 0.05);
}

// Prints the label's contrast ratio, in tenths; true when it reaches the minimum, the ratio
// of readable text.
inline bool ExpectReadableLabel(const Capture& capture, const char* what, const Box& box, double minimum = 4.5)
{
    const double ratio = LabelContrast(capture, box);
    std::printf("%s, contrast in tenths: %d\n", what, int(ratio * 10.0));
    if (ratio < minimum) {
        std::printf("  expected at least %d\n", int(minimum * 10.0));
        return false;
    }
    return true;
}

// Prints the contrast ratio, in tenths, of a text colour against the face behind it, seen in
// a box of bare face beside the letters (its median luminance); true when it reaches the
// minimum. For a text whose rim is no help to it, so that the letters' own colour has to read.
inline bool ExpectColourReadsOnFace(
    const Capture& capture, const char* what, const Box& face, const Rgb& colour, double minimum = 4.5)
{
    const Box& box = face;
    std::vector<double> luminances;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            luminances.push_back(RelativeLuminance(capture.At(x, y)));
        }
    }
    if (luminances.empty()) {
        return false;
    }
    std::nth_element(luminances.begin(), luminances.begin() + luminances.size() / 2, luminances.end());
    const double faceLuminance = luminances[luminances.size() / 2];
    const double letters = RelativeLuminance(colour);
    const double ratio = (std::max(faceLuminance, letters) + 0.05) / (std::min(faceLuminance, letters) + 0.05);
    std::printf("%s on its face, contrast in tenths: %d\n", what, int(ratio * 10.0));
    if (ratio < minimum) {
        std::printf("  expected at least %d\n", int(minimum * 10.0));
        return false;
    }
    return true;
}

// One expectation of a capture: at least minimum pixels of the box pass the test.
struct ColourArea {
    const char* what;
    Box box;
    std::function<bool(const Rgb&)> colour;
    int minimum;
};

// Prints every area's count; true when each reaches its minimum.
inline bool ExpectAreas(const Capture& capture, std::initializer_list<ColourArea> areas)
{
    bool right = true;
    for (const ColourArea& area : areas) {
        right &= Expect(area.what, capture.Count(area.box, area.colour), area.minimum, 800 * 600);
    }
    return right;
}

// A check of vg_capture_check: loads the capture of that name in the working folder and hands
// it to check. 0 when the check holds, 1 when it does not or the capture cannot be read.
inline int CheckCapture(const char* name, const std::function<bool(const Capture&)>& check)
{
    Velt::TDecodedImage image;
    if (!LoadScreenCapture(name, image)) {
        return 1;
    }
    return check(Capture(image)) ? 0 : 1;
}

// One capture of a checker that knows several by name, and its check.
struct NamedCaptureCheck {
    const char* name;
    bool (*check)(const Capture&);
};

// A check of several captures: the capture of that name goes to its own check (as
// CheckCapture); a name not in the list is a wrong command line (2, with the names listed).
inline int CheckNamedCapture(const char* name, std::initializer_list<NamedCaptureCheck> checks)
{
    std::string names;
    for (const NamedCaptureCheck& entry : checks) {
        if (std::strcmp(name, entry.name) == 0) {
            return CheckCapture(name, entry.check);
        }
        names += names.empty() ? entry.name : std::string(", ") + entry.name;
    }
    std::fprintf(stderr, "%s: this check knows the captures %s\n", name, names.c_str());
    return 2;
}
