#pragma once

#include "tools/common/Palette.h"

#include <cairo.h>

namespace VgArt {

// What the painters share on top of Cairo: pi for its angles, a palette colour as its
// source and the rounded-rectangle path.

constexpr double kPi = 3.14159265358979;

// The colour as the source, opaque unless an alpha is given.
inline void SetColour(cairo_t* cairo, const TRgb& colour, double alpha = 1.0)
{
    cairo_set_source_rgba(cairo, colour.r, colour.g, colour.b, alpha);
}

// A closed sub-path: the rectangle with its corners rounded to the radius.
inline void RoundedRectangle(cairo_t* cairo, double x, double y, double width, double height, double radius)
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + width - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cairo, x + width - radius, y + height - radius, radius, 0, kPi / 2);
    cairo_arc(cairo, x + radius, y + height - radius, radius, kPi / 2, kPi);
    cairo_arc(cairo, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cairo);
}

} // namespace VgArt
