/*
 * Paints the rain, lightning and particle pictures and saves them as PNG files under "comics/" in
 * the given folder. PaintAll calls one Paint method per file; each makes its own canvas, draws on
 * it and ends in Write, and a failure is counted without stopping the rest. The files can be
 * painted in any order, since no drawing state passes from one canvas to the next. The rain frames
 * are tied together only by a fixed scatter seed, which gives each of them the same streaks.
 */
#include "tools/widgets/TStoryWeatherPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TScatter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <string>
#include <utility>

namespace VgArt {

namespace {

constexpr int kStreaks = 170;
constexpr double kWidth = TStoryWeatherPainter::kScreenWidth;
constexpr double kHeight = TStoryWeatherPainter::kScreenHeight;

// One streak whose top lies at (x, y), drawn again a layer's height above and below so that
// a streak leaving at the bottom comes back in at the top.
void RainStreak(cairo_t* cairo, double x, double y, double length, double width, double alpha)
{
    // A streak 40 long with its top at 590 ends at 630; the copy 600 higher covers -10 to 30, so
    // the part cut off at the bottom shows at the top. The three copies form one path and share
    // one stroke.
    for (const double wrap : {-kHeight, 0.0, kHeight}) {
        cairo_move_to(cairo, x, y + wrap);
        cairo_line_to(cairo, x - length * 0.18, y + wrap + length);
    }
    cairo_set_line_width(cairo, width);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    SetColour(cairo, Shade(kSky, 0.55), alpha);
    cairo_stroke(cairo);
}

// A zigzag bolt from the top of the window down to its sill, its kinks given as x offsets.
void Bolt(cairo_t* cairo, const double (&kinks)[6], double startX)
{
    const double top = TStoryWeatherPainter::kWindowTop;
    // Six kinks make five equal steps: (316 - 96) / 5 = 44, so they lie at 96, 140, 184, 228, 272
    // and 316.
    const double step = (TStoryWeatherPainter::kWindowBottom - top) / 5.0;
    // The first pass lays a wide translucent glow, the second a thin white core over it.
    // cairo_stroke clears the path, so each pass has to build it again.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cairo, startX + kinks[0], top);
        for (int kink = 1; kink < 6; ++kink)
            cairo_line_to(cairo, startX + kinks[kink], top + kink * step);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cairo, pass == 0 ? 16 : 5);
        SetColour(cairo, pass == 0 ? Shade(kButter, 0.3) : kWhite, pass == 0 ? 0.55 : 1.0);
        cairo_stroke(cairo);
    }
}

// A glow of the colour that fades to clear at the particle's rim.
void ParticleGlow(cairo_t* cairo, const TRgb& colour)
{
    constexpr double half = TStoryWeatherPainter::kParticleSize / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(half, half, 0, half, half, half);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, colour.r, colour.g, colour.b, 0.45);
    // Only the alpha falls between the stops. Beyond the radius of 16 the gradient keeps its last
    // stop, so the corners of the square stay clear.
    cairo_pattern_add_color_stop_rgba(glow, 1.0, colour.r, colour.g, colour.b, 0.0);
    cairo_set_source(cairo, glow);
    cairo_paint(cairo);
    cairo_pattern_destroy(glow);
}

} // namespace

TStoryWeatherPainter::TStoryWeatherPainter(std::string folder) : m_folder(std::move(folder))
{}

int TStoryWeatherPainter::PaintAll()
{
    int failed = 0;
    for (int frame = 0; frame < kFrames; ++frame)
        failed += PaintRain(frame) ? 0 : 1;
    failed += PaintLightning("comic_3/lightning_1.png", 0) ? 0 : 1;
    failed += PaintLightning("comic_3/lightning_2.png", 1) ? 0 : 1;
    failed += PaintNote("comic_2/note.png") ? 0 : 1;
    failed += PaintDrop("comic_3/drop.png") ? 0 : 1;
    for (int kind = 0; kind < 3; ++kind)
        failed += PaintConfetti("comic_4/confetti_" + std::to_string(kind + 1) + ".png", kind) ? 0 : 1;
    return failed;
}

bool TStoryWeatherPainter::PaintRain(int frame)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    // Each frame must restart from this seed and call Next in the same order, x, y, then nearness,
    // or the streaks would jump between frames instead of falling.
    TScatter scatter(0x5eedu);
    for (int streak = 0; streak < kStreaks; ++streak) {
        const double x = 20 + scatter.Next() * (kWidth - 10);
        // A streak that starts at 300 is drawn at 300, 420 and 540, then at 660 wrapped to 60,
        // then at 180; one more step of 120 would bring it back to 300.
        const double y = scatter.Next() * kHeight + frame * kFallPerFrame;
        // Nearer streaks are longer, wider and brighter.
        const double near = scatter.Next();
        RainStreak(cairo, x, y >= kHeight ? y - kHeight : y, 26 + 30 * near, 1.2 + 1.3 * near, 0.35 + 0.4 * near);
    }
    // The prefix gives four digits only while the frame number has a single digit: frame 0 becomes
    // "0001".
    const std::string number = "000" + std::to_string(frame + 1);
    return Write(cairo, "rain/raininess" + number + ".png");
}

bool TStoryWeatherPainter::PaintLightning(const char* name, int bolt)
{
    static const double kKinks[2][6] = {{0, -28, 14, -18, 26, 4}, {0, 22, -10, 30, -16, 12}};
    static const double kStarts[2] = {360, 450};
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    cairo_rectangle(cairo, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft, kWindowBottom - kWindowTop);
    cairo_clip(cairo);
    // cairo_clip uses up the path, so the wash needs the rectangle again. The clip stays in force
    // for the bolt and cuts off the glow and round caps that reach past the window's top and sill.
    cairo_rectangle(cairo, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft, kWindowBottom - kWindowTop);
    VerticalWash(cairo, kWindowTop, kWindowBottom, Shade(kLavender, 0.6), Shade(kSky, 0.2));
    // The wash leaves the rectangle as the current path; if it stayed, the bolt's first stroke
    // would trace the window's edge as well.
    cairo_new_path(cairo);
    Bolt(cairo, kKinks[bolt], kStarts[bolt]);
    return Write(cairo, name);
}

bool TStoryWeatherPainter::PaintNote(const char* name)
{
    cairo_t* cairo = NewCanvas(kParticleSize, kParticleSize);
    ParticleGlow(cairo, kButter);
    Ellipse(cairo, 12, 22, 5.5, 4.2);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    cairo_move_to(cairo, 16.5, 22);
    cairo_line_to(cairo, 16.5, 7);
    cairo_curve_to(cairo, 20, 9, 23, 10, 24, 15);
    cairo_set_line_width(cairo, 2.2);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TStoryWeatherPainter::PaintDrop(const char* name)
{
    cairo_t* cairo = NewCanvas(kParticleSize, kParticleSize);
    ParticleGlow(cairo, kSky);
    cairo_move_to(cairo, 16, 6);
    cairo_curve_to(cairo, 21, 14, 23, 18, 21, 22);
    cairo_curve_to(cairo, 19, 27, 13, 27, 11, 22);
    cairo_curve_to(cairo, 9, 18, 11, 14, 16, 6);
    cairo_close_path(cairo);
    SetColour(cairo, Shade(kSky, 0.3));
    cairo_fill_preserve(cairo);
    SetColour(cairo, Shade(kCornflower, -0.2));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    Ellipse(cairo, 14, 19, 1.6, 2.4);
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
    return Write(cairo, name);
}

bool TStoryWeatherPainter::PaintConfetti(const std::string& name, int kind)
{
    constexpr double half = kParticleSize / 2.0;
    cairo_t* cairo = NewCanvas(kParticleSize, kParticleSize);
    switch (kind) {
    case 0:
        // With the origin at the centre, the strip turns about its own middle. Nothing restores
        // the transform, because this canvas is used for one piece only.
        cairo_translate(cairo, half, half);
        cairo_rotate(cairo, 0.5);
        RoundedRectangle(cairo, -9, -4.5, 18, 9, 2);
        FillAndOutline(cairo, kRose, 1.2);
        break;
    case 1:
        cairo_arc(cairo, half, half, 7, 0, 2 * kPi);
        FillAndOutline(cairo, kCornflower, 1.2);
        break;
    default:
        StarPath(cairo, half, half + 1, 11, 5, 0.2);
        FillAndOutline(cairo, kMarigold, 1.2);
        break;
    }
    return Write(cairo, name);
}

bool TStoryWeatherPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/comics/" + name);
}

} // namespace VgArt
