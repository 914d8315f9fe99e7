#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the minigames' shared floor under "minigames/": the backdrop "minigame_bg.png" and
// the floor lights "<colour>_on.png" and "<colour>_off.png" for beige, lightblue, pink,
// purple, green, orange, yellow and blue.
//
// The backdrop fills the 800 x 600 screen, opaque: a playroom with a strip of striped wall
// along the top, under the minigames' dark titles and the pause and skip buttons, and a
// light wooden floor below, light enough for the dark lines of text along the bottom. On
// the floor lies a padded mat whose calm, plain bed holds the 3 x 3 floor: the minigames
// centre their lights kCellWidth apart across and kCellHeight apart down round (400, 300),
// so the bed spans the nine cells with a rim round them, and a board game laid on the middle
// instead of the lights sits on the same plain bed. A few soft toys lie in the side margins,
// away from the bed, the corners and the left middle where the minigames put their legends
// and players.
//
// A light is a kCellWidth x kCellHeight picture, one cell: a rounded tile a little smaller
// than its cell, so that the bed shows as a seam between neighbours, with a faint paw print
// in its middle. Unlit it is soft and dim in its own tint; lit it is bright, glowing from
// the middle, with a white rim, sparkles and a halo that stays inside its own cell.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is
// reported on stderr and counted. Single-threaded.
class TMinigameFloorPainter {
public:
    explicit TMinigameFloorPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kCellWidth = 158;
    static constexpr int kCellHeight = 144;

private:
    bool PaintBackdrop(const char* name);
    bool PaintLight(const std::string& name, const TRgb& colour, bool lit);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
