/*
 * Paints four small sparkles on transparent square canvases and writes each as a PNG. A picture is
 * a round glow with pointed rays added over it, all about the same centre, in either a plain or a
 * twinkle recipe. A picture that fails is counted and does not stop the others.
 */
#include "tools/widgets/TParticlePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

const int kSparkleSize = 32;
const double kCentre = kSparkleSize / 2.0;

// A round glow of the colour, brightest at the centre and gone at the radius.
void Glow(cairo_t* cairo, const TRgb& colour, double radius, double strength)
{
    // White turns into the colour at 30% of the radius and then fades to alpha 0 at the rim, so
    // the disc shows no edge.
    cairo_pattern_t* glow = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, colour.r, colour.g, colour.b, strength * 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, colour.r, colour.g, colour.b, 0.0);
    cairo_arc(cairo, kCentre, kCentre, radius, 0, 2 * kPi);
    cairo_set_source(cairo, glow);
    cairo_fill(cairo);
    cairo_pattern_destroy(glow);
}

// Slim pointed rays from the centre, turned by angle: a diamond for each pair of opposite points,
// filled with a glow that fades along the ray.
void Rays(cairo_t* cairo, const TRgb& colour, int points, double length, double width, double angle)
{
    cairo_pattern_t* fade = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, length);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, colour.r, colour.g, colour.b, 0.8);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, colour.r, colour.g, colour.b, 0.0);
    for (int i = 0; i < points / 2; ++i) {
        // Each diamond makes two opposite points, so half a turn is shared out: 4 points give
        // angles of 0 and 90 degrees. The count must be even, as the integer division drops an odd
        // point.
        const double a = angle + kPi * i / (points / 2);
        const double dx = std::cos(a);
        const double dy = std::sin(a);
        cairo_move_to(cairo, kCentre + dx * length, kCentre + dy * length);
        cairo_line_to(cairo, kCentre - dy * width, kCentre + dx * width);
        cairo_line_to(cairo, kCentre - dx * length, kCentre - dy * length);
        cairo_line_to(cairo, kCentre + dy * width, kCentre - dx * width);
        cairo_close_path(cairo);
    }
    // One fill for the whole path adds the diamonds' overlap at the centre only once.
    cairo_set_source(cairo, fade);
    cairo_fill(cairo);
    cairo_pattern_destroy(fade);
}

} // namespace

TParticlePainter::TParticlePainter(std::string folder) : m_folder(std::move(folder))
{}

int TParticlePainter::PaintAll()
{
    const TRgb gold = Shade(kButter, 0.2);
    int failed = 0;
    failed += PaintSparkle("particles/shiny.png", gold, false) ? 0 : 1;
    failed += PaintSparkle("particles/shiny_red.png", kRose, false) ? 0 : 1;
    failed += PaintSparkle("particles/shiny_blue.png", kCornflower, false) ? 0 : 1;
    failed += PaintSparkle("particles/shiny2.png", Shade(kSky, 0.5), true) ? 0 : 1;
    return failed;
}

bool TParticlePainter::PaintSparkle(const char* name, const TRgb& colour, bool twinkle)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSparkleSize, kSparkleSize);
    cairo_t* cairo = cairo_create(surface);
    // Glow and rays add up where they overlap, instead of the later layer covering the earlier.
    cairo_set_operator(cairo, CAIRO_OPERATOR_ADD);
    if (twinkle) {
        Glow(cairo, colour, kSparkleSize * 0.3, 0.7);
        Rays(cairo, colour, 4, kSparkleSize * 0.48, 1.6, 0.0);
        // The shorter cross stands between the arms of the first, 9.6 pixels long against 15.36;
        // both stay within the 16 from centre to edge.
        Rays(cairo, colour, 4, kSparkleSize * 0.3, 1.2, kPi / 4);
    } else {
        Glow(cairo, colour, kSparkleSize * 0.45, 0.85);
        Rays(cairo, colour, 4, kSparkleSize * 0.45, 2.2, 0.0);
    }
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, m_folder + "/" + name);
}

} // namespace VgArt
