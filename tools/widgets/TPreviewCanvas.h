#pragma once

#include "tools/widgets/CairoDrawing.h"

#include <functional>
#include <string>

namespace VgArt {

// The minigame menu's thumbnails and screenshots are views of a game's 800 x 600 screen put
// together from the pictures already in the asset folder. PlacePicture centres one of them on
// a point (a missing or unreadable one is reported on standard error, counted and left out);
// PaintFloorBoard lays the playroom backdrop and the nine floor squares, column by column,
// lit or unlit; PaintView paints the part of the screen from (left, top) at the scale into a
// picture framed by a thin rounded outline and writes it. One thread.
class TPreviewCanvas {
public:
    static constexpr double kScreenWidth = 800;
    static constexpr double kScreenHeight = 600;

    explicit TPreviewCanvas(std::string folder);

    // The middle of floor square 3 x column + row.
    static double SquareX(int square);
    static double SquareY(int square);

    void PlacePicture(cairo_t* cairo, const std::string& name, double x, double y);
    void PaintFloorBoard(cairo_t* cairo, const bool lit[9]);
    // Writes the view under the name in the folder; false when it cannot be written.
    bool PaintView(const std::string& name, int width, int height, double left, double top, double scale,
        const std::function<void(cairo_t*)>& paintScreen);
    // The pictures that could not be read since the canvas was made.
    int GetMissing() const { return m_missing; }

private:
    std::string m_folder;
    int m_missing = 0;
};

} // namespace VgArt
