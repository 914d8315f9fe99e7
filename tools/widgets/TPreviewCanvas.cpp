/*
 * Builds views of a game screen out of pictures in a folder and writes them back to that folder.
 * PaintView sets up the clip and the mapping from screen to picture, then calls the caller's
 * function, which can draw in screen coordinates with PlacePicture and PaintFloorBoard. An
 * unreadable picture only raises m_missing, so a view with gaps can still be written and return
 * true: check GetMissing as well.
 */
#include "tools/widgets/TPreviewCanvas.h"

#include "tools/widgets/WriteSurfacePng.h"

#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

// The floor squares' pictures, column by column.
const char* const kSquareColours[9]
    = {"beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow", "blue"};

} // namespace

TPreviewCanvas::TPreviewCanvas(std::string folder) : m_folder(std::move(folder)) {}

double TPreviewCanvas::SquareX(int square)
{
    // Whole-number division gives the column: square 5 is column 1, row 2, so its middle is (400,
    // 444).
    return kScreenWidth / 2 + 158 * (square / 3 - 1);
}

double TPreviewCanvas::SquareY(int square)
{
    return kScreenHeight / 2 + 144 * (square % 3 - 1);
}

void TPreviewCanvas::PlacePicture(cairo_t* cairo, const std::string& name, double x, double y)
{
    const std::string path = m_folder + "/" + name;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), cairo_status_to_string(cairo_surface_status(picture)));
        // Cairo returns an error surface rather than null, so it is released here too, after its
        // status has been printed.
        cairo_surface_destroy(picture);
        ++m_missing;
        return;
    }
    const double width = cairo_image_surface_get_width(picture);
    const double height = cairo_image_surface_get_height(picture);
    cairo_set_source_surface(cairo, picture, x - width / 2, y - height / 2);
    cairo_paint(cairo);
    cairo_surface_destroy(picture);
}

void TPreviewCanvas::PaintFloorBoard(cairo_t* cairo, const bool lit[9])
{
    PlacePicture(cairo, "minigames/minigame_bg.png", kScreenWidth / 2, kScreenHeight / 2);
    for (int square = 0; square < 9; ++square) {
        const std::string name
            = std::string("minigames/") + kSquareColours[square] + (lit[square] ? "_on.png" : "_off.png");
        PlacePicture(cairo, name, SquareX(square), SquareY(square));
    }
}

bool TPreviewCanvas::PaintView(const std::string& name, int width, int height, double left, double top, double scale,
    const std::function<void(cairo_t*)>& paintScreen)
{
    cairo_t* cairo = NewCanvas(width, height);
    RoundedRectangle(cairo, 0.5, 0.5, width - 1, height - 1, width / 16.0);
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    cairo_new_path(cairo);
    cairo_scale(cairo, scale, scale);
    // Coming after the scale, this shift is in screen units: with left 100 and scale 0.25, x = 500
    // lands at 100.
    cairo_translate(cairo, -left, -top);
    paintScreen(cairo);
    cairo_restore(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
