#pragma once

#include "tools/widgets/TPreviewCanvas.h"

#include <string>

namespace VgArt {

// Draws the dance floor minigame's pictures: the dancing cat's nine animations
// "minigames/ccr/dance_idle.xml" and "minigames/ccr/dance_<way>.xml" for the ways n, s, w, e,
// nw, ne, sw and se (each with its sheet picture ".png" beside it), the red cross
// "misc/red_x.png" shown on a wrongly clicked square, and the minigame menu's pictures of the
// dance floor, "minigames/minigame_7_thumb.png" and "minigames/minigame_7_screenshot.png".
//
// The cat is an orange tabby standing on its hind legs. Each animation has kFrames frames,
// kFrameSize square and registered at their centre, which the game puts on a floor tile; the
// feet stand in the lower part, so the cat stands on its square. A way's frames lean and step
// the cat towards that way and back: frame 0 and the last frame are the resting pose, the
// middle frames the fullest lean, the arm on that side reaching out and the foot on that side
// stepping. The idle frames bob the cat gently on the spot. The game plays each animation
// forwards and back at 50 frames a second.
//
// The menu's pictures show the floor in a move: the middle cat dancing east, the cat of the
// east square dancing along after a hit, and the red cross on a wrongly clicked square; they
// are put together from the minigames' floor pictures ("minigames/minigame_bg.png",
// "minigames/<colour>_on.png" and "_off.png"), which must be in the folder already.
//
// Fixed shapes, so every run draws the same files. A file that cannot be read or written is
// reported on stderr and counted. Single-threaded.
class TDancingCatPainter {
public:
    explicit TDancingCatPainter(std::string folder);

    // The number of files that failed to be written and of pictures that failed to be read.
    int PaintAll();

    static constexpr int kFrameSize = 128;
    static constexpr int kFrames = 10;
    static constexpr int kCrossSize = 96;
    static constexpr int kThumbWidth = 96;
    static constexpr int kThumbHeight = 72;
    static constexpr int kScreenshotWidth = 320;
    static constexpr int kScreenshotHeight = 220;

    // Draws the cat of the way (dx, dy each -1, 0 or 1; both 0 the idle dance) at the frame
    // into the square whose top-left corner is the current origin.
    static void PaintCat(cairo_t* cairo, int dx, int dy, int frame);
    // Draws the red cross centred on the current origin.
    static void PaintCross(cairo_t* cairo);

private:
    bool PaintDance(const char* way, int dx, int dy);
    bool PaintCrossPicture();
    void PaintFloorScene(cairo_t* cairo);

    std::string m_folder;
    TPreviewCanvas m_canvas;
};

} // namespace VgArt
