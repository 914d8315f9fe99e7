// Checks that the slot machine's reels come to rest where the player saw them when she clicked
// Stop: each reel stops at its nearest whole position, so a symbol shown at some height comes
// to rest at that height rounded to a whole row. The ball of yarn marks the reels: its mint
// green is on no lamp, no other symbol and nowhere on the machine's frame. The captures:
// "slotsaimleft.png" and "slotsaimright.png", taken on the frames from which the Stop clicks of
// the left and the right reel were aimed, and "slotsrest.png" with all three at rest; the check
// of the last reads the other two from the same folder.
//   vg_capture_check slot-stop slotsrest.png
// Exit code 0 when each reel rests as it was shown; otherwise 1 with what was wrong.

#include "SlotMachineLook.h"

#include <cmath>
#include <cstdio>

namespace SlotStopCheck {

constexpr int kMiddleRowY = 300;
constexpr double kRowStep = 144.0;
// Half a reel's column of cells either side of its centre.
constexpr int kHalfColumn = 72;
// A ball of yarn shown whole covers some 5000 pixels; one mostly cut off at a cell's edge is
// too little to place.
constexpr int kLeastYarnPixels = 2500;
// How far the yarn at rest may lie from the whole row its shown height rounds to.
constexpr double kRestTolerance = 0.15;

struct Reel {
    const char* name;
    int centreX;
    const char* aimCapture;
};

constexpr Reel kReels[]
    = {{"the left reel", 242, "slotsaimleft.png"}, {"the right reel", 558, "slotsaimright.png"}};

bool IsYarnMint(const Rgb& p)
{
    return p.g > p.r + 30 && p.g > p.b + 5 && p.g > 100;
}

// The yarn's height in the reel's column, in rows above the middle row (below it negative);
// false when the column shows too little of it.
bool FindYarn(const Capture& capture, int centreX, double& rowsUp)
{
    long pixels = 0;
    long sumY = 0;
    for (int y = kSlotsCells.top; y < kSlotsCells.bottom; ++y) {
        for (int x = centreX - kHalfColumn; x < centreX + kHalfColumn; ++x) {
            if (IsYarnMint(capture.At(x, y))) {
                ++pixels;
                sumY += y;
            }
        }
    }
    if (pixels < kLeastYarnPixels) {
        return false;
    }
    rowsUp = (kMiddleRowY - double(sumY) / double(pixels)) / kRowStep;
    return true;
}

bool CheckReel(const Capture& rest, const Reel& reel)
{
    Velt::TDecodedImage image;
    if (!LoadScreenCapture(reel.aimCapture, image)) {
        return false;
    }
    double aimed = 0.0;
    double rested = 0.0;
    if (!FindYarn(Capture(image), reel.centreX, aimed)) {
        std::printf("%s: no ball of yarn to aim at in %s\n", reel.name, reel.aimCapture);
        return false;
    }
    if (!FindYarn(rest, reel.centreX, rested)) {
        std::printf("%s: the yarn shown %.2f rows up when Stop was clicked is off the reel at rest\n",
            reel.name, aimed);
        return false;
    }
    // Adding 0 turns a rounded -0 into 0.
    const double expected = std::round(aimed) + 0.0;
    const bool right = std::fabs(rested - expected) <= kRestTolerance;
    std::printf(
        "%s: the yarn shown %.2f rows up when Stop was clicked rests %.2f rows up (%.0f expected)%s\n",
        reel.name, aimed, rested, expected, right ? "" : ": WRONG");
    return right;
}

bool CheckRest(const Capture& capture)
{
    bool right = true;
    for (const Reel& reel : kReels) {
        right &= CheckReel(capture, reel);
    }
    return right;
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"slotsrest.png", CheckRest}});
}

} // namespace SlotStopCheck
