#pragma once

#include "tools/widgets/TPreviewCanvas.h"

#include <string>

namespace VgArt {

// Draws the minigame menu's pictures of kitten memory (its entry 6) under "minigames/":
// "minigame_6_thumb.png" and "minigame_6_screenshot.png".
//
// The board as it looks in play: the minigames' floor with its nine lights column by column,
// all unlit but the purple one at the top of the middle column (section 3), on which its
// kitten, a brown kitten sitting up, is shown. The screenshot is the screen's whole width at
// kScreenshotWidth x kScreenshotHeight (a thin strip of its top and bottom left out), the
// size of the menu's cabinet glass; the thumbnail, kThumbWidth x kThumbHeight, a close-up of
// the lit section and its kitten.
//
// The floor pictures ("minigames/minigame_bg.png", "minigames/<colour>_on.png" and
// "_off.png") are read from the folder and must be there already. A file that cannot be read
// or written is reported on stderr and counted. Single-threaded.
class TKittenMemoryPreviewPainter {
public:
    explicit TKittenMemoryPreviewPainter(std::string folder);

    // The number of files that failed to be written and of pictures that failed to be read.
    int PaintAll();

    static constexpr int kThumbWidth = 96;
    static constexpr int kThumbHeight = 72;
    static constexpr int kScreenshotWidth = 320;
    static constexpr int kScreenshotHeight = 220;
    // The section lit in the pictures.
    static constexpr int kLitSection = 3;

    // A kitten sitting up, facing the viewer, its paws at (x, y); size is its head's half
    // width.
    static void PaintSittingKitten(cairo_t* cairo, double x, double y, double size);

private:
    void PaintBoard(cairo_t* cairo);

    TPreviewCanvas m_canvas;
};

} // namespace VgArt
