#pragma once

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WallDecor.h"

#include <cairo.h>

namespace VgArt {

// The dark glass of an arcade screen, shared by the minigame menu's cabinet and its entries'
// small monitors: glowing from its middle, with faint scan lines and a paw print, and the
// gloss that lies over whatever the screen shows.

// The glass filling the rounded rectangle: a glow from its middle, scan lines every
// lineStep and a faint paw print of the scale in the middle.
inline void ArcadeGlass(cairo_t* cairo, double left, double top, double width, double height, double radius,
    double lineStep, double pawScale)
{
    const TRgb glow = Mix(kOutline, kCornflower, 0.4);
    const double x = left + width / 2, y = top + height / 2;
    cairo_save(cairo);
    RoundedRectangle(cairo, left, top, width, height, radius);
    RadialWash(cairo, x, y, 2, width * 0.6, glow, kOutline);
    cairo_clip(cairo);
    for (double line = top; line < top + height; line += lineStep) {
        cairo_move_to(cairo, left, line + 0.5);
        cairo_line_to(cairo, left + width, line + 0.5);
    }
    SetColour(cairo, kWhite, 0.05);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_translate(cairo, x, y + 4 * pawScale);
    cairo_scale(cairo, pawScale, pawScale);
    PawPrint(cairo, 0, 0, Shade(glow, 0.35), 0.35);
    cairo_restore(cairo);
}

// A faint wedge of gloss over the rounded rectangle's upper left, and its outline.
inline void GlassGloss(cairo_t* cairo, double left, double top, double width, double height, double radius,
    double alpha)
{
    cairo_save(cairo);
    RoundedRectangle(cairo, left, top, width, height, radius);
    cairo_clip(cairo);
    cairo_move_to(cairo, left, top);
    cairo_line_to(cairo, left + width * 0.45, top);
    cairo_line_to(cairo, left + width * 0.1, top + height * 0.55);
    cairo_line_to(cairo, left, top + height * 0.55);
    cairo_close_path(cairo);
    SetColour(cairo, kWhite, alpha);
    cairo_fill(cairo);
    cairo_restore(cairo);
    RoundedRectangle(cairo, left, top, width, height, radius);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
}

} // namespace VgArt
