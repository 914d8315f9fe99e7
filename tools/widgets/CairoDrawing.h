#pragma once

#include "tools/common/Palette.h"

#include <cairo.h>

namespace VgArt {

// What the painters share on top of Cairo: pi for its angles, a palette colour as its
// source, a blank canvas, the rounded-rectangle and ellipse paths and the outlined fill.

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

// A context on a new transparent ARGB canvas of the size; the context holds the only
// reference to its surface.
inline cairo_t* NewCanvas(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_surface_destroy(surface); // the context keeps it
    return cairo;
}

// A closed sub-path: the ellipse of the radii around (x, y).
inline void Ellipse(cairo_t* cairo, double x, double y, double rx, double ry)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, rx, ry);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cairo);
}

// Fills the current path with colour and outlines it in the palette's outline colour.
inline void FillAndOutline(cairo_t* cairo, const TRgb& colour, double width = kOutlineWidth)
{
    SetColour(cairo, colour);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

} // namespace VgArt
