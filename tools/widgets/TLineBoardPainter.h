#pragma once

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the road-laying minigame's board as it looks in mid-game, in the coordinates of the
// 800 x 600 screen, for the minigame menu's thumbnail and screenshot of that game: the seven
// hexes round the centre (400, 275), each with its six corners 80 pixels from its middle; plank
// roads along some of the 30 edges between corners, blue where the player laid them and bare
// wood where the computer did; a blue flag on the two hexes the player has closed in and a mint
// one on the computer's; and, since it is the player's turn, a tick on the middle of every edge
// still free.
//
// The same fixed board every time. Stateless; any thread with its own Cairo context.
class TLineBoardPainter {
public:
    static void PaintMidGame(cairo_t* cairo);
};

} // namespace VgArt
