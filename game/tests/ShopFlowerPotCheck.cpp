// Checks a capture of the scene that vg_scenes --scene=shop-flower-pot draws: the shop with both catnip
// pots grown, each a clay pot with green leaves and a lavender bud over it.
//   vg_capture_check shop-flower-pot <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace ShopFlowerPotCheck {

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

// The pots stand clear of the belt and the groomers' waiting line: the first on tile (0, 15)
// in the floor's left corner, the second on tile (4, 13) at the roundabout's front, beside the
// coffee table's place.
bool CheckPots(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"leaves of the pot in the corner", {15, 238, 65, 300}, IsLeafGreen, 100},
            {"bud of the pot in the corner", {25, 228, 55, 263}, IsBudLavender, 15},
            {"leaves of the pot by the roundabout", {159, 262, 209, 324}, IsLeafGreen, 100},
            {"bud of the pot by the roundabout", {169, 252, 199, 287}, IsBudLavender, 15},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckPots);
}

} // namespace ShopFlowerPotCheck
