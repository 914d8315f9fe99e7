#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the start menu's backdrop with Cairo under "main_menu/", each picture about its centre
// where the menu places it on the 800 x 600 screen: the shop's front room filling the screen
// ("bg.png", opaque, the menu's buttons on its calm left side and a dark band along the top
// for the white greeting); the belt that the pets ride from the top right corner down to the
// bottom left ("conveyer_base.png": rails, skirt, legs and their shadows; "conveyer/
// conveyer_01.png" to "_05.png": the moving surface, whose ribs move a fifth of their spacing
// toward the bottom left from one frame to the next, so that the five frames loop; both
// kBeltWidth x kBeltHeight centred at (400, 412), the surface's middle line on the pets' path
// from (800, 250) down by (-90, 40.5) per second); the disco ball hanging from the top edge
// at (684, 84) and turning ("ball" sheet and description, kBallFrames frames of 0.1 s that
// loop); the stars fanned out above the play button ("stars.png", centred at (168, 253)); and
// the soap bubbles rising over everything ("bubbles.png", kBubbleSize square, tiling without
// a seam, soft and translucent). All shapes are fixed, so every build draws the same
// pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TMenuPainter {
public:
    explicit TMenuPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kBeltWidth = 800;
    static constexpr int kBeltHeight = 400;
    static constexpr int kBeltFrames = 5;
    static constexpr int kBallFrameWidth = 128;
    static constexpr int kBallFrameHeight = 168;
    static constexpr int kBallFrames = 8;
    static constexpr int kStarsWidth = 320;
    static constexpr int kStarsHeight = 160;
    static constexpr int kBubbleSize = 512;

private:
    bool PaintRoom(const char* name);
    bool PaintBeltBase(const char* name);
    bool PaintBeltFrame(const std::string& name, int frame);
    bool PaintBall(const char* name);
    bool PaintStars(const char* name);
    bool PaintBubbles(const char* name);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
