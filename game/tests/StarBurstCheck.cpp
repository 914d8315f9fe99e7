// Checks a capture of the scene that vg_scenes --scene=star-burst draws: the star burst at 0.375 s on a
// black screen. The logo quad spans x 272.5 to 527.5, its left edge from y 164.5 to 435.5
// and its right edge from 144.5 to 455.5; the sky badge of the logo fills its middle round
// (400, 300). The star picture, 1.05 times its size, stands below the logo with its big
// marigold star round (400, 582). Left and right of the quad and above it the screen stays
// black.
//   vg_capture_check star-burst <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace StarBurstCheck {

bool IsSky(const Rgb& p)
{
    return p.b >= 180 && p.b - p.r >= 30;
}

bool IsMarigold(const Rgb& p)
{
    return p.r >= 200 && p.g >= 140 && p.g <= 225 && p.b <= 110;
}

bool IsNotBlack(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) > 24;
}

bool CheckBurst(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"sky badge of the logo", {320, 230, 480, 370}, IsSky, 12000},
            {"marigold star below the logo", {360, 545, 440, 600}, IsMarigold, 1200},
        });
    right &= Expect("anything left of the logo", capture.Count({0, 0, 268, 600}, IsNotBlack), 0, 20);
    right &= Expect("anything right of the logo", capture.Count({532, 0, 800, 600}, IsNotBlack), 0, 20);
    right &= Expect("anything above the logo", capture.Count({268, 0, 532, 140}, IsNotBlack), 0, 20);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, &CheckBurst);
}

} // namespace StarBurstCheck
