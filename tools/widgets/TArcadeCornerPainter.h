#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the minigame menu's backdrop "minigames/minigame_story_bg.png": the arcade corner of
// the shop, 800 x 600 and opaque. Along the left and right edges stand two padded boards, each
// with four recessed holders for the entries' frames, centred on x kLeftColumnX and
// kRightColumnX and kRowStep apart down from y kFirstRowY (the points where the menu centres
// the frames). Between them stands an arcade cabinet: a glowing marquee with bulbs, a screen
// whose dark glass spans kScreenWidth x kScreenHeight round (400, 330), where the menu shows
// the selected minigame's screenshot, and a cream control deck below it, plain where the menu
// writes its large title, play button and the hint or description. The dark wall behind
// keeps the menu's light title at the top readable; a light score board hangs at the top
// right under the score and the two counts (centred on x 595, from y 70 to 130).
//
// Fixed shapes, so every run draws the same file. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TArcadeCornerPainter {
public:
    explicit TArcadeCornerPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kLeftColumnX = 65;
    static constexpr int kRightColumnX = 735;
    static constexpr int kFirstRowY = 120;
    static constexpr int kRowStep = 135;
    static constexpr int kRows = 4;
    // The cabinet's screen glass, centred on (400, 330).
    static constexpr int kGlassWidth = 320;
    static constexpr int kGlassHeight = 220;

private:
    bool PaintBackdrop(const char* name);

    std::string m_folder;
};

} // namespace VgArt
