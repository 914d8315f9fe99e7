#pragma once

#include "tools/common/Palette.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VgArt {

// What the painters share on top of Cairo: pi for its angles, the metal colour, a palette
// colour as its source, a blank canvas, the rounded-rectangle, ellipse, star and heart paths,
// the outlined fill, the vertical wash, the soft shadow, the soap bubble and the outlined limb.

constexpr double kPi = 3.14159265358979;

// The metal of taps, posts and legs.
constexpr TRgb kChrome = Shade(kLavender, 0.35);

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

// Fills the current path with a wash from one colour at the top to another at the bottom,
// keeping the path.
inline void VerticalWash(cairo_t* cairo, double top, double bottom, const TRgb& from, const TRgb& to)
{
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, to.r, to.g, to.b);
    cairo_set_source(cairo, wash);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(wash);
}

// A soft shadow filling the canvas of the size: an ellipse that fades out toward its rim.
inline void SoftShadow(cairo_t* cairo, int width, int height)
{
    cairo_save(cairo);
    cairo_translate(cairo, width / 2.0, height / 2.0);
    cairo_scale(cairo, width / 2.0, height / 2.0);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
    cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0.0, kOutline.r, kOutline.g, kOutline.b, 0.4);
    cairo_pattern_add_color_stop_rgba(soft, 0.6, kOutline.r, kOutline.g, kOutline.b, 0.3);
    cairo_pattern_add_color_stop_rgba(soft, 1.0, kOutline.r, kOutline.g, kOutline.b, 0.0);
    cairo_set_source(cairo, soft);
    cairo_fill(cairo);
    cairo_pattern_destroy(soft);
    cairo_restore(cairo);
}

// A soap bubble: a pale disc with a white rim and a glint.
inline void SoapBubble(cairo_t* cairo, double x, double y, double radius, double alpha)
{
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.25 * alpha);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kWhite, 0.8 * alpha);
    cairo_set_line_width(cairo, std::max(1.5, radius * 0.12));
    cairo_stroke(cairo);
    Ellipse(cairo, x - radius * 0.35, y - radius * 0.4, radius * 0.22, radius * 0.14);
    SetColour(cairo, kWhite, 0.9 * alpha);
    cairo_fill(cairo);
}

// A five-pointed star around (x, y).
inline void StarPath(cairo_t* cairo, double x, double y, double outer, double inner, double angle)
{
    cairo_new_sub_path(cairo);
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? outer : inner;
        const double a = angle - kPi / 2 + point * kPi / 5;
        cairo_line_to(cairo, x + radius * std::cos(a), y + radius * std::sin(a));
    }
    cairo_close_path(cairo);
}

// A closed sub-path: a heart around (x, y), size its width.
inline void HeartPath(cairo_t* cairo, double x, double y, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cairo);
    cairo_move_to(cairo, x, y + s * 0.95);
    cairo_curve_to(cairo, x - s * 1.2, y + s * 0.1, x - s * 1.05, y - s * 1.0, x, y - s * 0.45);
    cairo_curve_to(cairo, x + s * 1.05, y - s * 1.0, x + s * 1.2, y + s * 0.1, x, y + s * 0.95);
    cairo_close_path(cairo);
}

// A limb as a thick round stroke with an outline, from (x0, y0) through its bend to (x1, y1).
inline void Limb(cairo_t* cairo, double x0, double y0, double bx, double by, double x1, double y1,
    double width, const TRgb& colour)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cairo, x0, y0);
        cairo_line_to(cairo, bx, by);
        cairo_line_to(cairo, x1, y1);
        SetColour(cairo, pass == 0 ? kOutline : colour);
        cairo_set_line_width(cairo, pass == 0 ? width + 2 * kThinOutline : width);
        cairo_stroke(cairo);
    }
}

// Fills the current path with a wash from one colour on the inner circle round (x, y) to
// another on the outer one, keeping the path.
inline void RadialWash(cairo_t* cairo, double x, double y, double inner, double outer, const TRgb& from, const TRgb& to)
{
    cairo_pattern_t* wash = cairo_pattern_create_radial(x, y, inner, x, y, outer);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, to.r, to.g, to.b);
    cairo_set_source(cairo, wash);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(wash);
}

// The same through a third colour halfway between the circles.
inline void RadialWash(cairo_t* cairo, double x, double y, double inner, double outer, const TRgb& from,
    const TRgb& middle, const TRgb& to)
{
    cairo_pattern_t* wash = cairo_pattern_create_radial(x, y, inner, x, y, outer);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(wash, 0.5, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, to.r, to.g, to.b);
    cairo_set_source(cairo, wash);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(wash);
}

} // namespace VgArt
