#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the frame round a minigame's thumbnail in the minigame menu, in two layers that the
// menu centres on the entry's point P: "minigames/minigame_option_bottom.png" under the
// thumbnail and "minigames/minigame_option_top.png" over it. Together they make a small arcade
// monitor: the top layer is an opaque cream bezel with a window cut out round P + (0, -10),
// where the menu centres the thumbnail, a dark name plate under the window where the menu
// writes the entry's small light title (centred on P + (-1, 38)), and a row of bulbs above; a
// faint gloss lies over the window. The bottom layer is the monitor's back and its dark,
// glowing screen, which shows through the window when an entry has no thumbnail, and the
// frame's soft shadow. A thumbnail of kThumbWidth x kThumbHeight fills the window with its
// edge under the bezel; anything smaller shows the screen round it.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TOptionFramePainter {
public:
    explicit TOptionFramePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    // Both layers are this square, centred on P.
    static constexpr int kFrameSize = 128;
    // The frame's body round the canvas's centre: kBodyHalfWidth to each side, from
    // kBodyTop above to kBodyBottom below.
    static constexpr int kBodyHalfWidth = 60;
    static constexpr int kBodyTop = 60;
    static constexpr int kBodyBottom = 58;
    // The thumbnail's size and its centre below the canvas's centre.
    static constexpr int kThumbWidth = 96;
    static constexpr int kThumbHeight = 72;
    static constexpr int kThumbOffsetY = -10;
    // The window in the bezel, a little smaller than the thumbnail.
    static constexpr int kWindowWidth = 92;
    static constexpr int kWindowHeight = 66;
    // The name plate: its centre below the canvas's centre and its size.
    static constexpr int kPlateOffsetY = 38;
    static constexpr int kPlateWidth = 100;
    static constexpr int kPlateHeight = 20;

private:
    bool PaintBottom(const char* name);
    bool PaintTop(const char* name);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
