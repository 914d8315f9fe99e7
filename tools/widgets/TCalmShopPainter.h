#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws "backgrounds/gamebackground.jpg": a calm, softly blurred picture of the shop's room
// (the window with the sky, shelves of shampoo bottles, the counter, a wash tub, a plant and
// a tiled floor) filling the 800 x 600 screen, light enough to lie behind dialogs and under
// the pause dialog at half opacity. It is painted with Cairo, blurred and written as a JPEG
// through the engine's JPEG writer, under the folder given (which the tool names "user:"
// for the engine's file layer). The shapes are fixed, so every build draws the same
// picture. A failure is reported on stderr and answers false. Single-threaded; it sets the
// file layer's virtual folders.
class TCalmShopPainter {
public:
    explicit TCalmShopPainter(std::string folder);

    bool Paint();

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

private:
    std::string m_folder;
};

} // namespace VgArt
