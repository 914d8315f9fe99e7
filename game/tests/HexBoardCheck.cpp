// Checks a capture of the scene that vg_scenes --scene=hex-board draws: the hex-board game in mid-game on the
// human's turn. The cream check markers (the check box's hover picture at half size) stand on
// the middles of the offered edges, (400, 344), (460, 310), (520, 414) and (400, 483), and on
// the offered corner (440, 483), drawn above the hexes, roads and flags; the dark title line
// stands at the top centre. The pictures of the hexes, roads and flags are not checked, so
// that the check holds whatever their art looks like.
//   vg_capture_check hex-board <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "HexBoardLook.h"
#include "MinigameResultLook.h"

#include <algorithm>

namespace HexBoardCheck {

bool IsDarkInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

Box RoadMarkerBox(int x, int y)
{
    return {x - 3, y - 3, x + 3, y + 3};
}

bool CheckBoard(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"road marker (3, 4)-(2, 4)", RoadMarkerBox(400, 344), IsRoadMarkerCream, 30},
            {"road marker (3, 4)-(4, 3)", RoadMarkerBox(460, 310), IsRoadMarkerCream, 30},
            {"road marker (3, 5)-(4, 5)", RoadMarkerBox(520, 414), IsRoadMarkerCream, 30},
            {"road marker (2, 6)-(1, 6)", RoadMarkerBox(400, 483), IsRoadMarkerCream, 30},
            {"city marker (2, 6)", RoadMarkerBox(440, 483), IsRoadMarkerCream, 30},
            {"dark title line", {250, 0, 550, 50}, IsDarkInk, 300},
        });
}

int Run(const char* capture)
{
    return CheckCapture(capture, &CheckBoard);
}

} // namespace HexBoardCheck
