#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the hex-board game's city flags under "minigames/sct/flags/": "heroflag.png" (a blue
// flag with a cat's face, the player's), "dogflag.png" (a rose flag with a dog's face, the
// computer's) and "manxflag.png" (a mint flag with a sitting tailless cat). Each is
// kFlagSize square; its pole stands upright on a small stone whose middle, the pole's foot,
// is at (kFootX, kFootY), the point the game puts on a board corner, and the cloth flies to
// the right of the pole. The game draws the flags at a quarter of their size; the flag stands
// about 30 pixels tall on the screen, so that on the board's top corners it stays below the
// game's title, with outlines thick enough to read at that size.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TBoardFlagPainter {
public:
    explicit TBoardFlagPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kFlagSize = 256;
    static constexpr int kFootX = 128;
    static constexpr int kFootY = 230;

    // What the cloth shows.
    enum class Emblem { kCatFace, kDogFace, kTaillessCat };

private:
    bool PaintFlag(const char* name, const TRgb& cloth, Emblem emblem);

    std::string m_folder;
};

} // namespace VgArt
