#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the trophies' icons with Cairo: for each of the 24 trophies an emblem of what it is
// won for in the shop (a paw, soap bubbles, a comb, scissors, a heart, a bone, a fish, a bow,
// a coin, a drop, a clock, the shop, a sun, a moon, a star, a lightning bolt, the belt's
// loop, a carrot, a ball of yarn, a crown, a cup, a note, a coffee mug and a rolled towel),
// struck on a round medal of kIconSize pixels in each medal's tone, written as
// "trophies/bronze/icon_N.png", "trophies/silver/icon_N.png" and
// "trophies/golden/icon_N.png" for N = 1 to kEmblemCount. The emblem is pale with a dark
// outline in the medal's own deep tone, so it reads on every medal. All shapes are fixed, so
// every build draws the same pictures. A file that cannot be written is reported on stderr
// and counted. Single-threaded.
class TEmblemPainter {
public:
    explicit TEmblemPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kIconSize = 48;
    static constexpr int kEmblemCount = 24;

private:
    bool PaintIcon(const std::string& name, int emblem, const TRgb& medal);

    std::string m_folder;
};

} // namespace VgArt
