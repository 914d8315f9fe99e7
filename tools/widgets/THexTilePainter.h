#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the hex-board game's seven hexagons under "minigames/sct/": each lit
// ("on/tan_<colour>.png") and unlit ("off/off_tan_<colour>.png") for the colours blue,
// dkorange, green, ltblue, orange, pink and purple. The board centres its hexes 80 * sqrt(3)
// apart with their corners on lattice points 80 from the centre, two corners left and right
// (flat top and bottom); a hexagon is drawn smaller than that cell, kCircumradius from its
// centre to a corner, so that a seam wide enough for a road runs along each edge between
// neighbours and the cities' flags stand on the corners beside it. A hexagon is one soft
// colour with rounded corners, an outline and a faint paw print in its middle. Unlit it is dim
// in its own tint; lit it is bright, glowing from the middle, with a white rim and sparkles,
// all inside its own outline, since the board toggles single hexagons among unlit ones.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class THexTilePainter {
public:
    explicit THexTilePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kTileWidth = 152;
    static constexpr int kTileHeight = 132;
    static constexpr double kCircumradius = 74;

private:
    bool PaintHex(const std::string& name, const TRgb& colour, bool lit);

    std::string m_folder;
};

} // namespace VgArt
