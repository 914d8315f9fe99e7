#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the whack-a-mouse minigame's mouse, "minigames/mouse.xml" with its sheet picture
// "minigames/mouse.png" beside it: a grey mouse with its head and shoulders out of a round
// hole in the floor, looking around.
//
// Each of the kFrames frames is kFrameSize square and registered at its centre, which the game
// puts on the middle of a floor light; the hole lies in the lower half, so the mouse stands on
// the light. The frames make one loop the game plays without end at 8 frames a second: the
// mouse pops up out of the hole, looks to its left, then to its right, and ducks a little
// before popping up again. Every frame differs from the next, and the last leads back into
// the first without a jump.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TWhackMousePainter {
public:
    explicit TWhackMousePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kFrameSize = 128;
    static constexpr int kFrames = 8;

    // Draws the frame into the square whose top-left corner is the current origin.
    static void PaintMouse(cairo_t* cairo, int frame);

private:
    std::string m_folder;
};

} // namespace VgArt
