#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the shop room under "floor/" as 800 x 600 screen layers (see RoomGeometry.h): the
// back walls with the shop window left open, and the isometric floor of the shop's floor
// grid with the cut edge of its slab, each in three looks: the plain salon and the two
// upgraded ones ("_up_1", "_up_2"). The wall picture covers the whole screen except the
// window, so what is outside shows only through it; the floor picture is clear outside the
// floor and its slab. All shapes are fixed, so every build draws the same pictures. A file
// that cannot be written is reported on stderr and counted. Single-threaded.
class TRoomPainter {
public:
    explicit TRoomPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    enum class TPaper { kStripes, kDots, kHearts };

    // One look of the room: the wallpaper with its motif, the wainscot and its trim, and the
    // floor's tiles (or wooden planks) with an optional rug.
    struct TLook {
        TRgb paper;
        TRgb motif;
        TPaper pattern;
        TRgb wainscot;
        TRgb trim;
        TRgb tileA;
        TRgb tileB;
        bool planks;
        bool rug;
    };

private:
    bool PaintWall(const std::string& name, const TLook& look);
    bool PaintFloor(const std::string& name, const TLook& look);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
