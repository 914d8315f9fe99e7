#pragma once

#include "tools/widgets/CairoDrawing.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

// The small things that hang and stand on the shop's walls, shared by the room and the menu's
// front room: pennant strings, a paw print, a framed paw picture and a shelf of shampoo
// bottles. Their outlines keep their screen width under any scale the caller applies.

// Strokes the current path at a screen line width, whatever the transformation.
inline void StrokeOnScreen(cairo_t* cairo, const TRgb& colour, double width)
{
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    SetColour(cairo, colour);
    cairo_set_line_width(cairo, width);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

// A string of pastel pennants swinging along a wall from u0 to u1 at height v.
inline void Bunting(cairo_t* cairo, double u0, double u1, double v)
{
    const TRgb flags[] = {kRose, kButter, kMint, kSky, kLavender, kPeach};
    const int count = int((u1 - u0) / 26);
    const double sag = 14;
    auto height = [&](double u) {
        const double t = (u - u0) / (u1 - u0);
        return v + sag * 4 * t * (1 - t);
    };
    cairo_move_to(cairo, u0, v);
    for (double u = u0; u <= u1; u += 4)
        cairo_line_to(cairo, u, height(u));
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_restore(cairo);
    for (int flag = 0; flag < count; ++flag) {
        const double u = u0 + 13 + flag * 26;
        cairo_move_to(cairo, u - 8, height(u - 8));
        cairo_line_to(cairo, u + 8, height(u + 8));
        cairo_line_to(cairo, u, height(u) + 18);
        cairo_close_path(cairo);
        SetColour(cairo, flags[flag % 6]);
        cairo_fill_preserve(cairo);
        cairo_save(cairo);
        cairo_identity_matrix(cairo);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, 1.5);
        cairo_stroke(cairo);
        cairo_restore(cairo);
    }
}

// A small paw print of four toes over a pad, the pad's middle at (x, y).
inline void PawPrint(cairo_t* cairo, double x, double y, const TRgb& colour, double alpha = 1.0)
{
    Ellipse(cairo, x, y, 7, 6);
    for (const auto& toe : {std::make_pair(-8.0, -7.0), std::make_pair(-3.0, -12.0), std::make_pair(3.0, -12.0),
             std::make_pair(8.0, -7.0)})
        Ellipse(cairo, x + toe.first, y + toe.second, 2.5, 3.2);
    SetColour(cairo, colour, alpha);
    cairo_fill(cairo);
}

// A framed picture of a paw on the wall, its centre at (u, v) of the current wall's plane.
inline void PawPicture(cairo_t* cairo, double u, double v, const TRgb& mat)
{
    RoundedRectangle(cairo, u - 30, v - 36, 60, 72, 8);
    SetColour(cairo, Shade(kPeach, -0.3));
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
    RoundedRectangle(cairo, u - 22, v - 28, 44, 56, 5);
    SetColour(cairo, mat);
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, 1.5);
    cairo_save(cairo);
    cairo_translate(cairo, u, v + 6);
    cairo_scale(cairo, 1.4, 1.4);
    PawPrint(cairo, 0, 0, kRose);
    cairo_restore(cairo);
}

// A shelf with three shampoo bottles, the shelf's top at (u, v) of the current wall's plane.
inline void BottleShelf(cairo_t* cairo, double u, double v)
{
    const TRgb bottles[] = {kRose, kSky, kMint};
    for (int bottle = 0; bottle < 3; ++bottle) {
        const double x = u + 8 + bottle * 18, height = 22 + (bottle % 2) * 6;
        RoundedRectangle(cairo, x, v - height, 13, height, 4);
        SetColour(cairo, bottles[bottle]);
        cairo_fill_preserve(cairo);
        StrokeOnScreen(cairo, kOutline, 1.5);
        cairo_rectangle(cairo, x + 4, v - height - 5, 5, 5);
        SetColour(cairo, kCream);
        cairo_fill_preserve(cairo);
        StrokeOnScreen(cairo, kOutline, 1.2);
    }
    RoundedRectangle(cairo, u, v, 64, 7, 3);
    SetColour(cairo, Shade(kPeach, -0.25));
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
}

} // namespace VgArt
