// Checks a capture of the scene that vg_scenes --scene=road-laying draws: the road-laying game in mid-game
// on the human's turn. The cream check markers (the check box's hover picture at half size)
// stand on the middles of free segments, among them (220, 171), (580, 240), (220, 379) and
// (400, 483), drawn above the hexes, roads and flags; the dark title line stands at the top
// centre and the dark help line at the bottom. The pictures of the hexes, roads and flags are
// not checked, so that the check holds whatever their art looks like.
//   vg_capture_check road-laying <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "HexBoardLook.h"
#include "MinigameResultLook.h"

#include <algorithm>

namespace RoadLayingCheck {

bool IsDarkInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

Box RoadMarkerBox(int x, int y)
{
    return {x - 3, y - 3, x + 3, y + 3};
}

bool CheckRoadLaying(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"marker (2, 1)-(1, 2)", RoadMarkerBox(220, 171), IsRoadMarkerCream, 30},
            {"marker (5, 3)-(6, 2)", RoadMarkerBox(580, 240), IsRoadMarkerCream, 30},
            {"marker (0, 4)-(0, 5)", RoadMarkerBox(220, 379), IsRoadMarkerCream, 30},
            {"marker (1, 6)-(2, 6)", RoadMarkerBox(400, 483), IsRoadMarkerCream, 30},
            {"dark title line", {250, 0, 550, 50}, IsDarkInk, 300},
            {"dark help line", {100, 545, 700, 585}, IsDarkInk, 300},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, &CheckRoadLaying);
}

} // namespace RoadLayingCheck
