// Checks a capture of the scene that vg_scenes --scene=shop-robots draws: the shop of the
// fourteenth level with every robot bought, the dryer, the clipper and the finisher at the
// belt's far end below the level board. Their hoods hang on the wall under the board's lower
// corner, and every readout's dark panel (level, served, goal, cash) stays whole: no station
// stands over a number the player reads. The groomers' stations on the belt's near run stand
// with their worktops up against the belt's edge, as the belt's station places put them.
//   vg_capture_check shop-robots <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "ShopColours.h"

#include <algorithm>

namespace ShopRobotsCheck {

// The readouts' dark panels, behind their glowing numbers.
bool IsReadoutPanel(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool CheckBoard(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"level readout", {560, 60, 625, 92}, IsReadoutPanel, 1150},
            {"served readout", {565, 118, 630, 148}, IsReadoutPanel, 1450},
            {"goal readout", {705, 105, 800, 150}, IsReadoutPanel, 2700},
            {"cash readout", {700, 160, 800, 215}, IsReadoutPanel, 3050},
        });
}

bool IsShampooGreen(const Rgb& p)
{
    return p.g > p.r + 40 && p.g > p.b + 40;
}

bool IsClippingPurple(const Rgb& p)
{
    return p.b > p.g + 40 && p.r > p.g + 20;
}

constexpr int kWorktopRows = 12;
constexpr int kLeastWorktopColour = 800;

// The first and the last of the near run's groomer stations: the rows just under each
// worktop's top edge hold its colour across the worktop (some 100 pixels a row; the low tap
// behind it, where a station standing lower would put it, holds far fewer),
// and the rows a station standing lower would reach below its feet hold none.
bool CheckNearRunStations(const Capture& capture)
{
    const struct {
        const char* worktop;
        const char* underFeet;
        int left;
        int right;
        int top;
        int bottom;
        bool (*colour)(const Rgb&);
    } stations[] = {
        {"shampoo station's worktop top", "under the shampoo station's feet", 245, 370, 247, 318,
            IsShampooGreen},
        {"clipping station's worktop top", "under the clipping station's feet", 425, 545, 337, 389,
            IsClippingPurple},
    };
    bool right = true;
    for (const auto& station : stations) {
        right &= Expect(station.worktop,
            capture.Count(
                {station.left, station.top, station.right, station.top + kWorktopRows}, station.colour),
            kLeastWorktopColour, 800 * 600);
        right &= Expect(station.underFeet,
            capture.Count({station.left, station.bottom, station.right, station.bottom + 12}, station.colour),
            0, 10);
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, [](const Capture& shot) {
        const bool board = CheckBoard(shot);
        return CheckNearRunStations(shot) && board;
    });
}

} // namespace ShopRobotsCheck
