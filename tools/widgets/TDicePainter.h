#pragma once

#include "tools/widgets/AnimationSheet.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the hex-board game's die under "minigames/sct/dice/": its six faces "dice1.png" to
// "dice6.png" (kDieSize square: a cream die with rounded corners, an outline and one to six
// dark pips in the usual layout) and its tumble "blur.xml" with its sheet "blur.png" (kBlur's
// frames, kBlurSize square). The game shows the tumble centred over the die while it rolls,
// so every frame is a round dust cloud, opaque over the whole die, in which a smaller die
// turns and trails a ghost of itself; the game plays it at 0.125 s a frame.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TDicePainter {
public:
    explicit TDicePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kDieSize = 64;
    static constexpr int kBlurSize = 80;
    static constexpr TAnimationSheet kBlur{kBlurSize, kBlurSize, 4, 8, 125};

private:
    bool PaintFace(int pips);
    bool PaintBlur();

    std::string m_folder;
};

} // namespace VgArt
