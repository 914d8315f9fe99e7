// Checks a capture of the scene that vg_shop_flower_pot draws: the shop with both catnip
// pots grown, each a clay pot with green leaves and a lavender bud over it.
//   vg_shop_flower_pot_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace {

// The leaves' and the stem's green, darker than the wall's mint.
bool IsLeafGreen(const Rgb& p)
{
    return p.g > p.r + 25 && p.g > p.b + 8 && p.g < 190;
}

// The bud's lavender.
bool IsBudLavender(const Rgb& p)
{
    return p.b > p.g + 25 && p.r > p.g + 5 && p.b > 180;
}

// The first pot stands on tile (13, 8) of the floor, the second on tile (13, 3).
bool CheckPots(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"leaves of the first pot", {495, 310, 545, 372}, IsLeafGreen, 100},
            {"bud of the first pot", {505, 300, 535, 335}, IsBudLavender, 15},
            {"leaves of the second pot", {615, 255, 665, 317}, IsLeafGreen, 100},
            {"bud of the second pot", {625, 245, 655, 280}, IsBudLavender, 15},
        });
}

} // namespace

int main(int argc, char** argv)
{
    return RunCaptureCheck(argc, argv, CheckPots);
}
