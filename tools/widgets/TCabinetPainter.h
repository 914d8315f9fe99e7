#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the trophy cabinet with Cairo under "trophies/": the cabinet itself
// ("trophies_bg.png", the 800 x 600 screen, clear round the cabinet so the paw backdrop
// shows) with a lit stage in the middle where the turning trophy stands at (390, 280), a
// U-shaped shelf under the 24 icon buttons (columns at x 135, 207, 567 and 639 for y 185 to
// 473, a row at y 473 for x 279 to 495), a plaque under the stage for the name, medal and
// description texts (y 345 to 405), a header for the title at (185, 115) and a calm foot for
// the OK button at (390, 535); the padlock shown for a locked trophy ("lock.png", kLockSize,
// within the 66-pixel button frame); and the trophy models' skins ("textures/locked.png",
// "bronze.png", "silver.png", "gold.png", kSkinSize square, an even metal tone with soft
// brushed bands, so that the models read as their medal wherever they sample it). The medal
// colours are shared with the emblem painter. All shapes are fixed, so every build draws
// the same pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TCabinetPainter {
public:
    explicit TCabinetPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kLockSize = 48;
    static constexpr int kSkinSize = 256;

private:
    bool PaintCabinet(const char* name);
    bool PaintLock(const char* name);
    bool PaintSkin(const char* name, const TRgb& metal, double shine);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
