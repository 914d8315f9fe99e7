#pragma once

#include "tools/widgets/CairoDrawing.h"

#include <cairo.h>

namespace VgArt {

// A cat's face seen from the front, shared by the arcade's signs and the board's flags. Its
// size is the face's half width; the ears rise to about the size above its middle (x, y).

// A closed sub-path: two pointed ears and a round face.
inline void CatHeadPath(cairo_t* cairo, double x, double y, double size)
{
    const double s = size / 18;
    cairo_move_to(cairo, x - 18 * s, y + 4 * s);
    cairo_line_to(cairo, x - 17 * s, y - 16 * s);
    cairo_line_to(cairo, x - 7 * s, y - 10 * s);
    cairo_curve_to(cairo, x - 3 * s, y - 11 * s, x + 3 * s, y - 11 * s, x + 7 * s, y - 10 * s);
    cairo_line_to(cairo, x + 17 * s, y - 16 * s);
    cairo_line_to(cairo, x + 18 * s, y + 4 * s);
    cairo_curve_to(cairo, x + 17 * s, y + 16 * s, x - 17 * s, y + 16 * s, x - 18 * s, y + 4 * s);
    cairo_close_path(cairo);
}

// The filled, outlined face with its eyes and pink nose.
inline void CatFace(cairo_t* cairo, double x, double y, double size, const TRgb& fur, double outline)
{
    const double s = size / 18;
    CatHeadPath(cairo, x, y, size);
    FillAndOutline(cairo, fur, outline);
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cairo, x + side * 7 * s, y - 1 * s, 2.2 * s, 2.6 * s);
        SetColour(cairo, kOutline);
        cairo_fill(cairo);
    }
    cairo_move_to(cairo, x - 2.5 * s, y + 4 * s);
    cairo_line_to(cairo, x + 2.5 * s, y + 4 * s);
    cairo_line_to(cairo, x, y + 7 * s);
    cairo_close_path(cairo);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
}

} // namespace VgArt
