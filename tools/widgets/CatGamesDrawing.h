#pragma once

#include "tools/widgets/CairoDrawing.h"

namespace VgArt {

// The small drawing steps the slot symbols and the hungry kittens share: a disc path, and a
// fill or a stroke of the current path in a palette colour.

// A closed sub-path: the circle of the radius around (x, y).
inline void Disc(cairo_t* cairo, double x, double y, double radius)
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
}

// Fills the current path in the colour, opaque unless an alpha is given.
inline void FillIn(cairo_t* cairo, const TRgb& colour, double alpha = 1.0)
{
    SetColour(cairo, colour, alpha);
    cairo_fill(cairo);
}

// Strokes the current path in the colour at the width, opaque unless an alpha is given.
inline void StrokeIn(cairo_t* cairo, const TRgb& colour, double width, double alpha = 1.0)
{
    SetColour(cairo, colour, alpha);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

} // namespace VgArt
