#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the slot machine's symbols under "minigames/cat_slots/": the animations
// "item_1.xml" to "item_6.xml", each with its sheet picture "item_<n>.png" beside it, and the
// payout legend "catslots legend.png".
//
// Symbol k (0 to 5) is the animation "item_<k + 1>": a winking cat face, a ball of yarn, a
// fish, a bow, a wind-up toy mouse and a golden bell, the bell being the best prize and the
// mouse the smallest. A frame is kFrameSize square with the symbol in its middle, so that it
// sits inside the floor light of its reel cell; two or three frames play in a loop (the game
// picks their pace).
//
// The legend is kLegendWidth x kLegendHeight, centred where the game puts it (x 45): a card
// whose row k shows three small copies of the symbol whose payout the game writes beside it
// in the k-th line, from the bell at the top down to the mouse, kLegendRowPitch apart. The
// game writes the payouts from x 85, so the card reaches on to the right under them and the
// picture, centred on x 45, is clear left of kLegendCardLeft, off the screen's edge.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TSlotSymbolPainter {
public:
    explicit TSlotSymbolPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kSymbolCount = 6;
    static constexpr int kFrameSize = 128;
    static constexpr int kLegendWidth = 176;
    static constexpr int kLegendCardLeft = 46;
    static constexpr int kLegendHeight = 160;
    static constexpr int kLegendRowPitch = 25;

    static int FrameCount(int symbol);
    // Draws the frame of the symbol into the kFrameSize square whose top-left corner is the
    // current origin, with outlines of the width in the square's units.
    static void PaintSymbol(cairo_t* cairo, int symbol, int frame, double line);

private:
    bool PaintSheet(int symbol);
    bool PaintLegend();

    std::string m_folder;
};

} // namespace VgArt
