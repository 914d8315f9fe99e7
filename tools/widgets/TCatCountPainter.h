#pragma once

typedef struct _cairo cairo_t;

namespace VgArt {

// The cat-counting game's cats for the minigame menu's pictures: a cat seen from the front
// sitting on the floor, in the coat of one of the three kinds the game counts (1 orange,
// 2 grey, 3 brown), as the pet models wear them. Draws in the caller's coordinates;
// single-threaded.
class TCatCountPainter {
public:
    static constexpr int kKindCount = 3;

    // A sitting cat whose feet rest at (x, y), size pixels tall.
    static void PaintSittingCat(cairo_t* cairo, double x, double y, double size, int kind);
};

} // namespace VgArt
