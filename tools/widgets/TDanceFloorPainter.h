#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the shop's dance floor: its low stage "counter/attitude.png" (drawn first, centred
// on the station) and its nine floor tiles "disco_floor/<colour>_off.png" and
// "disco_floor/<colour>_on.png" for the colours beige, blue, green, ltblue_left,
// ltblue_right, orange, pink, purple and yellow. A tile is an isometric diamond; the game
// centres each on its point of a three by three diamond whose neighbouring points lie
// (93, 33) and (-92, 33) apart, so the tiles meet along their edges with a thin seam, and
// the stage's rim and skirt frame the whole floor. A dark tile is soft and dim, a lit one
// bright with a glow inside its own diamond (so a lit tile never paints over its
// neighbours). Fixed shapes, so every run draws the same files. A file that cannot be
// written is reported on stderr and counted. Single-threaded.
class TDanceFloorPainter {
public:
    explicit TDanceFloorPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kStageWidth = 608;
    static constexpr int kStageHeight = 240;
    static constexpr int kTileWidth = 188;
    static constexpr int kTileHeight = 68;

private:
    bool PaintStage(const char* name);
    bool PaintTile(const std::string& name, const TRgb& colour, double shineSide, bool lit);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
