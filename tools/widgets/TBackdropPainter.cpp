#include "tools/widgets/TBackdropPainter.h"

#include "tools/common/Palette.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TScatter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

const int kWidth = 800;
const int kHeight = 600;
const int kBubbleCount = 34;

// A soap bubble: a faint body, a brighter rim and a highlight on its upper left.
void Bubble(cairo_t* cairo, double x, double y, double radius)
{
    cairo_pattern_t* body = cairo_pattern_create_radial(x, y, radius * 0.2, x, y, radius);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(body, 0.85, kSky.r, kSky.g, kSky.b, 0.18);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 1, 1, 1, 0.45);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    cairo_set_source(cairo, body);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.55);
    cairo_set_line_width(cairo, std::max(1.0, radius * 0.06));
    cairo_stroke(cairo);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.7);
    cairo_set_line_width(cairo, std::max(1.5, radius * 0.1));
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cairo, x, y, radius * 0.68, kPi * 1.1, kPi * 1.4);
    cairo_stroke(cairo);
}

// One paw print, pads pointing up, turned by angle about its palm at (x, y).
void PawPrint(cairo_t* cairo, double x, double y, double angle)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_rotate(cairo, angle);
    cairo_save(cairo);
    cairo_scale(cairo, 15, 12);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cairo);
    cairo_fill(cairo);
    const double toes[4][2] = {{-17, -15}, {-6, -24}, {6, -24}, {17, -15}};
    for (const auto& toe : toes) {
        cairo_arc(cairo, toe[0], toe[1], 5.5, 0, 2 * kPi);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
}

} // namespace

TBackdropPainter::TBackdropPainter(std::string folder) : m_folder(std::move(folder)) {}

int TBackdropPainter::PaintAll()
{
    int failed = PaintSplash("backgrounds/splash.png") ? 0 : 1;
    failed += PaintPawTile("backgrounds/paws_bg_white.png") ? 0 : 1;
    failed += PaintBannerFill("misc/color_border.png") ? 0 : 1;
    return failed;
}

bool TBackdropPainter::PaintBannerFill(const char* name)
{
    const int width = 1024;
    const int height = 256;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(surface);
    // Top to bottom, so that the outline of the large text glows warmer towards its foot.
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 0, 0, height);
    const TRgb stops[3] = {kMarigold, Shade(kMarigold, 0.3), kRose};
    for (int i = 0; i < 3; ++i) {
        cairo_pattern_add_color_stop_rgb(wash, i / 2.0, stops[i].r, stops[i].g, stops[i].b);
    }
    cairo_set_source(cairo, wash);
    cairo_paint(cairo);
    cairo_pattern_destroy(wash);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.25);
    cairo_set_line_width(cairo, 10);
    for (int x = -height; x < width; x += 32) {
        cairo_move_to(cairo, x, height);
        cairo_line_to(cairo, x + height, 0);
    }
    cairo_stroke(cairo);
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, m_folder + "/" + name);
}

bool TBackdropPainter::PaintPawTile(const char* name)
{
    const int size = 256;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cairo = cairo_create(surface);
    // The screens tint this tile with strong colours picked at random; a mid grey turns each of
    // them into a deep, quiet shade around the screens' light panels.
    cairo_set_source_rgb(cairo, 0.5, 0.5, 0.5);
    cairo_paint(cairo);
    // A trail of prints walking up the tile, left and right feet in turn; each print is also
    // drawn one tile over in every direction so that the tile repeats without seams.
    cairo_set_source_rgb(cairo, 0.6, 0.6, 0.61);
    const double prints[6][3] = {
        {48, 40, -0.2}, {100, 100, 0.25}, {60, 170, -0.15}, {176, 60, 0.3}, {216, 150, -0.25}, {170, 222, 0.2}};
    for (const auto& print : prints) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                PawPrint(cairo, print[0] + dx * size, print[1] + dy * size, print[2]);
            }
        }
    }
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, m_folder + "/" + name);
}

bool TBackdropPainter::PaintSplash(const char* name)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cairo = cairo_create(surface);
    const TRgb top = Shade(kSky, 0.35);
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, kCream.r, kCream.g, kCream.b);
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    cairo_set_source(cairo, wash);
    cairo_fill(cairo);
    cairo_pattern_destroy(wash);

    // Bubbles keep to the edges and the lower third, clear of the title across the middle.
    TScatter dice(20261213u);
    for (int i = 0; i < kBubbleCount; ++i) {
        const double radius = dice.Next(6.0, 38.0);
        const double x = dice.Next(0.0, double(kWidth));
        double y = dice.Next(0.0, double(kHeight));
        if (y > 170.0 && y < 390.0 && x > 120.0 && x < 680.0) {
            y = y < 280.0 ? y - 140.0 : y + 150.0;
        }
        Bubble(cairo, x, y, radius);
    }

    cairo_destroy(cairo);
    return WriteSurfacePng(surface, m_folder + "/" + name);
}

} // namespace VgArt
