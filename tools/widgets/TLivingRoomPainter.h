#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the hidden-cats minigame's living room into the asset folder: the five 800 x 600
// layers "minigames/cns/cns_layer_1.png" to "cns_layer_5.png", back to front, the sky above
// the garden "seasons/season1_top.png" (320 x 380, the size and place of the garden view it
// lies over) and the minigame menu's pictures of its entry 8, "minigames/minigame_8_thumb.png"
// and "minigame_8_screenshot.png".
//
// Layer 1 is the back wall with a window (transparent, so the garden behind shows) and its
// sill; layer 2 the half wall, stepping down at the right, with a pot on the sill and what
// hangs on it for cats to climb: a patchwork quilt above the sofa, a sisal scratching mat, a
// curtain half across the lower book niche, a small shelf and the cat tree's roped post with
// its perch; layer 3 the sofa and the cat tree's two cubbies, in front of its post; layer 4
// cushions, a blanket, a cardboard box and a rug; layer 5 the front row: the ceiling beam with
// an open hatch, the score board that the game's turned texts light up (its right end square
// to the screen's edge, just inside it), a rope toy over the board's corner, a trapeze hanging
// from the curtain rail, a bush on a stool, a flower planter and a chest of drawers. Each layer is transparent outside its furniture. The furniture
// stands where the game hides its cats, so that each cat of layers 1 to 4 is partly behind a
// layer in front of it: the cats on the half wall's far side show above its cap, the wall cats
// climb head first down the quilt, the mat, the curtain and the post and slip behind the
// sofa's back, into the bush, the box and the cubbies, the others peek over cushions, the
// planter and the drawers. The cats of the front layer, drawn over everything, each hold on
// to something behind them: one peeks out of the hatch, one climbs the rope, one hangs from
// the trapeze bar, one stands on the shelf, one stands in the bush. The menu's pictures show the
// room put together with a few cats peeking out.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TLivingRoomPainter {
public:
    explicit TLivingRoomPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kLayerCount = 5;
    static constexpr int kThumbWidth = 96;
    static constexpr int kThumbHeight = 72;
    static constexpr int kScreenshotWidth = 320;
    static constexpr int kScreenshotHeight = 220;

    // Draws layer 1 to 5 onto the context in screen coordinates.
    static void PaintLayer(cairo_t* cairo, int layer);
    // The sky above the garden, in the garden view's own coordinates (320 x 380).
    static void PaintSky(cairo_t* cairo);

private:
    bool PaintPreview(const std::string& name, int width, int height, double left, double top, double scale);
    static void PaintRoom(cairo_t* cairo);

    std::string m_folder;
};

} // namespace VgArt
