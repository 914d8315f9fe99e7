#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

struct TAnimationSheet;

// Draws the room's own furniture with Cairo, each picture about its centre where the game
// places it: the waiting bench "misc/bench.png" along the left wall (its centre at (235, 250)
// on the screen), the jukebox in the back corner "misc/jukebox" (a frame sheet of its lights
// and notes with its animation description, centred at (400, 136); the jukebox itself stands
// in the frame's upper right, on the wall between the disco ball and the level board, since
// the belt's speed sign lies over the frame's middle) and its shadow
// "shadows/jukebox_shadow.png" (33 pixels lower), the pause button in its three looks
// "buttons/pause_up.png", "pause_hover.png" and "pause_down.png", and the two cat toys
// "misc/cat_toy_1.png" (a ball of yarn) and "misc/cat_toy_2.png" (a toy mouse). All shapes are
// fixed, so every build draws the same pictures. A file that cannot be written is reported on
// stderr and counted. Single-threaded.
class TRoomFurniturePainter {
public:
    explicit TRoomFurniturePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    // The seated groomers' places lie high in the bench's picture: it is tall enough for the
    // back to rise behind the first of them.
    static constexpr int kBenchWidth = 200;
    static constexpr int kBenchHeight = 200;
    static constexpr int kJukeboxWidth = 224;
    static constexpr int kJukeboxHeight = 192;
    // Where the jukebox itself lies in its frame: an 80 x 88 box from this corner.
    static constexpr int kJukeboxDrawnLeft = 138;
    static constexpr int kJukeboxDrawnTop = 0;
    static constexpr int kJukeboxDrawnWidth = 80;
    static constexpr int kJukeboxDrawnHeight = 88;
    static constexpr int kJukeboxShadowWidth = 96;
    static constexpr int kJukeboxShadowHeight = 32;
    static constexpr int kPauseSize = 48;
    static constexpr int kToySize = 40;

    enum class TButtonLook { kUp, kHover, kDown };

private:
    bool PaintBench(const char* name);
    bool PaintJukebox(const char* name);
    bool PaintJukeboxShadow(const char* name);
    bool PaintPauseButton(const char* name, TButtonLook look);
    bool PaintYarnBall(const char* name);
    bool PaintToyMouse(const char* name);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
