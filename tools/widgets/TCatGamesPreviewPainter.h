#pragma once

#include "tools/widgets/TPreviewCanvas.h"

#include <string>

namespace VgArt {

// Draws the minigame menu's pictures of its entries 1, 2, 3, 4 and 5 under "minigames/": the
// slot machine ("minigame_1_thumb.png", "minigame_1_screenshot.png"), the hungry kittens
// ("minigame_2_..."), the road laying ("minigame_3_..."), whack-a-mouse ("minigame_5_...") and
// cat counting ("minigame_4_...").
//
// Each game is drawn as its screen looks in play, from the minigames' floor and lights, the
// slot machine's legend and the symbol, kitten, board and mouse drawings: the slot machine
// showing three bells on its middle row, the kittens snapping at a field of balls, the road
// laying's board in mid-game with closed hexes, roads and the player's ticks, three mice up
// out of their lit holes, fifteen cats of three kinds sitting about the floor. The
// screenshot is the screen's whole width at kScreenshotWidth x kScreenshotHeight (a thin
// strip of its top and bottom left out), the size of the menu's cabinet glass; the
// thumbnail, kThumbWidth x kThumbHeight, a close-up of the same screen: the reels, a kitten
// in its corner, the player's flags, the mouse in the middle, or a few of the cats.
//
// The floor pictures ("minigames/minigame_bg.png", "minigames/<colour>_on.png" and
// "_off.png") and the legend ("minigames/cat_slots/catslots legend.png") are read from the
// folder and must be there already. A file that cannot be read or written is reported on
// stderr and counted. Single-threaded.
class TCatGamesPreviewPainter {
public:
    explicit TCatGamesPreviewPainter(std::string folder);

    // The number of files that failed to be written and of pictures that failed to be read.
    int PaintAll();

    static constexpr int kThumbWidth = 96;
    static constexpr int kThumbHeight = 72;
    static constexpr int kScreenshotWidth = 320;
    static constexpr int kScreenshotHeight = 220;

private:
    using TScene = void (TCatGamesPreviewPainter::*)(cairo_t*);

    bool PaintGame(int number, TScene scene, double thumbLeft, double thumbTop, double thumbScale);
    void PaintSlotsScene(cairo_t* cairo);
    void PaintKittensScene(cairo_t* cairo);
    void PaintRoadsScene(cairo_t* cairo);
    void PaintWhackScene(cairo_t* cairo);
    void PaintCountScene(cairo_t* cairo);
    static void PaintFrameButtons(cairo_t* cairo);

    TPreviewCanvas m_canvas;
};

} // namespace VgArt
