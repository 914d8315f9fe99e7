#include "tools/widgets/TBubblePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace VgArt {

namespace {

constexpr double kBalloonRadius = 20.0;
constexpr double kIconDrawingScale = 0.8;

// The icons the host's tutorial shows beside its speech.
const char* const kHostIcons[] = {"wash", "dry", "depository"};

bool IsShownByTheHost(const char* name)
{
    return std::any_of(std::begin(kHostIcons), std::end(kHostIcons),
        [name](const char* shown) { return std::string(shown) == name; });
}

constexpr TRgb kWater{0.45, 0.7, 0.98};
constexpr TRgb kLeaf{0.55, 0.78, 0.42};
constexpr TRgb kBlush{1.0, 0.72, 0.8};

// The icon's drawings on a 40 x 40 canvas.

// A shampoo bottle with soap bubbles rising from it.
void DrawShampoo(cairo_t* c)
{
    RoundedRectangle(c, 8, 15, 17, 21, 5);
    FillAndOutline(c, kLavender, 2.0);
    RoundedRectangle(c, 12, 9, 9, 7, 2);
    FillAndOutline(c, kRose, 2.0);
    RoundedRectangle(c, 11, 21, 11, 8, 2);
    FillAndOutline(c, kCream, 1.5);
    const double bubbles[3][3] = {{29, 12, 6}, {31, 25, 4}, {24, 5, 3}};
    for (const auto& b : bubbles) {
        cairo_new_sub_path(c);
        cairo_arc(c, b[0], b[1], b[2], 0, 2 * kPi);
        SetColour(c, Shade(kSky, 0.5));
        cairo_fill_preserve(c);
        SetColour(c, kOutline);
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
        Ellipse(c, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.3, b[2] * 0.3);
        SetColour(c, kWhite);
        cairo_fill(c);
    }
}

// A drop's outline: round at the bottom, pointed at the top.
void Drop(cairo_t* c, double x, double y, double r)
{
    cairo_new_sub_path(c);
    cairo_move_to(c, x, y - 2.2 * r);
    cairo_curve_to(c, x + 0.4 * r, y - 1.3 * r, x + r, y - 0.7 * r, x + r, y);
    cairo_arc(c, x, y, r, 0, kPi);
    cairo_curve_to(c, x - r, y - 0.7 * r, x - 0.4 * r, y - 1.3 * r, x, y - 2.2 * r);
    cairo_close_path(c);
}

// Water drops: a big one and two small.
void DrawWash(cairo_t* c)
{
    const double drops[3][3] = {{18, 25, 9}, {31, 15, 5}, {8, 12, 4}};
    for (const auto& d : drops) {
        Drop(c, d[0], d[1], d[2]);
        FillAndOutline(c, kWater, 2.0);
        Ellipse(c, d[0] - 0.4 * d[2], d[1] - 0.1 * d[2], 0.22 * d[2], 0.35 * d[2]);
        SetColour(c, kWhite, 0.85);
        cairo_fill(c);
    }
}

// A hair dryer blowing warm air.
void DrawDryer(cairo_t* c)
{
    RoundedRectangle(c, 15, 22, 8, 14, 3);
    FillAndOutline(c, Shade(kCornflower, -0.1), 2.0);
    RoundedRectangle(c, 7, 10, 22, 14, 7);
    FillAndOutline(c, kCornflower, 2.0);
    RoundedRectangle(c, 27, 12, 6, 10, 2);
    FillAndOutline(c, Shade(kCornflower, 0.3), 2.0);
    Ellipse(c, 13, 17, 3, 3);
    FillAndOutline(c, kButter, 1.5);
    for (int i = 0; i < 3; ++i) {
        const double y = 11 + 6 * i;
        cairo_move_to(c, 35, y);
        cairo_curve_to(c, 36.5, y + 1.5, 37.5, y - 1.5, 39, y);
        SetColour(c, kRose);
        cairo_set_line_width(c, 1.8);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(c);
    }
}

// Open scissors.
void DrawScissors(cairo_t* c)
{
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, 1.0}) {
        // A blade from the finger loop up past the pivot.
        cairo_move_to(c, 20 - side * 6, 26);
        cairo_line_to(c, 20 + side * 9, 4);
        SetColour(c, kOutline);
        cairo_set_line_width(c, 5.5);
        cairo_stroke_preserve(c);
        SetColour(c, Shade(kSky, 0.4));
        cairo_set_line_width(c, 2.5);
        cairo_stroke(c);
        cairo_new_sub_path(c);
        cairo_arc(c, 20 - side * 8, 31, 5, 0, 2 * kPi);
        SetColour(c, kRose);
        cairo_set_line_width(c, 3.5);
        cairo_stroke_preserve(c);
        SetColour(c, kOutline);
        cairo_set_line_width(c, 1.2);
        cairo_stroke(c);
    }
    Ellipse(c, 20, 19, 2.2, 2.2);
    FillAndOutline(c, kButter, 1.2);
}

// A grooming brush with its bristles.
void DrawBrush(cairo_t* c)
{
    cairo_save(c);
    cairo_translate(c, 20, 20);
    cairo_rotate(c, -0.6);
    RoundedRectangle(c, -3, 4, 6, 15, 3);
    FillAndOutline(c, Shade(kPeach, -0.2), 2.0);
    RoundedRectangle(c, -12, -12, 24, 17, 5);
    FillAndOutline(c, kMint, 2.0);
    for (int i = 0; i < 5; ++i) {
        const double x = -9 + 4.5 * i;
        cairo_move_to(c, x, -12);
        cairo_line_to(c, x, -17);
    }
    SetColour(c, kOutline);
    cairo_set_line_width(c, 1.8);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
    cairo_restore(c);
}

// A four-pointed sparkle.
void Sparkle(cairo_t* c, double x, double y, double r, const TRgb& colour)
{
    cairo_move_to(c, x, y - r);
    cairo_curve_to(c, x + 0.15 * r, y - 0.15 * r, x + 0.15 * r, y - 0.15 * r, x + r, y);
    cairo_curve_to(c, x + 0.15 * r, y + 0.15 * r, x + 0.15 * r, y + 0.15 * r, x, y + r);
    cairo_curve_to(c, x - 0.15 * r, y + 0.15 * r, x - 0.15 * r, y + 0.15 * r, x - r, y);
    cairo_curve_to(c, x - 0.15 * r, y - 0.15 * r, x - 0.15 * r, y - 0.15 * r, x, y - r);
    cairo_close_path(c);
    FillAndOutline(c, colour, 1.2);
}

// A ribbon bow with sparkles.
void DrawBow(cairo_t* c)
{
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(c, 20, 21);
        cairo_curve_to(c, 20 + side * 6, 9, 20 + side * 17, 10, 20 + side * 16, 20);
        cairo_curve_to(c, 20 + side * 16, 28, 20 + side * 7, 27, 20, 21);
        cairo_close_path(c);
        FillAndOutline(c, kBlush, 2.0);
        cairo_move_to(c, 20, 22);
        cairo_line_to(c, 20 + side * 9, 35);
        cairo_line_to(c, 20 + side * 4, 34);
        cairo_close_path(c);
        FillAndOutline(c, kRose, 1.8);
    }
    Ellipse(c, 20, 21, 4, 4);
    FillAndOutline(c, kRose, 2.0);
    Sparkle(c, 7, 7, 5, kButter);
    Sparkle(c, 34, 6, 4, kButter);
}

// A snug wrap rolled round like a burrito, its end showing the roll.
void DrawBurrito(cairo_t* c)
{
    cairo_save(c);
    cairo_translate(c, 20, 21);
    cairo_rotate(c, -0.35);
    RoundedRectangle(c, -16, -9, 30, 18, 9);
    FillAndOutline(c, kButter, 2.0);
    for (double x : {-6.0, 2.0}) {
        cairo_move_to(c, x, -9);
        cairo_curve_to(c, x + 3, -3, x + 3, 3, x, 9);
    }
    SetColour(c, Shade(kButter, -0.35));
    cairo_set_line_width(c, 1.5);
    cairo_stroke(c);
    Ellipse(c, 13, 0, 5, 9);
    FillAndOutline(c, kPeach, 2.0);
    cairo_arc(c, 13, 0, 2.5, 0, 1.5 * kPi);
    SetColour(c, kOutline);
    cairo_set_line_width(c, 1.3);
    cairo_stroke(c);
    cairo_restore(c);
}

// A pet's heart, the size of the other pictures the host shows: what the pets lose while
// they wait.
void DrawHeart(cairo_t* c)
{
    HeartPath(c, 20, 21, 33);
    FillAndOutline(c, kRose, 2.5);
    Ellipse(c, 13, 15, 3.5, 2.5);
    SetColour(c, kWhite, 0.85);
    cairo_fill(c);
}

// A green tick in a round badge: ready to be picked up.
void DrawDone(cairo_t* c)
{
    Ellipse(c, 20, 20, 16, 16);
    FillAndOutline(c, kMint, 2.5);
    cairo_move_to(c, 11, 21);
    cairo_line_to(c, 17, 27);
    cairo_line_to(c, 29, 12);
    SetColour(c, kOutline);
    cairo_set_line_width(c, 6);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(c);
    SetColour(c, kWhite);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
}

// The cross mark of a cartoon temper: four bent strokes round a middle.
void DrawCross(cairo_t* c)
{
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int quarter = 0; quarter < 4; ++quarter) {
        cairo_save(c);
        cairo_translate(c, 20, 20);
        cairo_rotate(c, quarter * kPi / 2);
        cairo_move_to(c, 4, -14);
        cairo_curve_to(c, 4, -6, 6, -4, 14, -4);
        cairo_restore(c);
    }
    SetColour(c, kOutline);
    cairo_set_line_width(c, 7);
    cairo_stroke_preserve(c);
    SetColour(c, Shade(kRose, -0.1));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
}

// Wavy green lines of a bad smell over a little cloud.
void DrawSmell(cairo_t* c)
{
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double x = 10 + 10 * i;
        cairo_move_to(c, x, 26);
        cairo_curve_to(c, x - 5, 20, x + 5, 14, x, 8);
        cairo_curve_to(c, x - 3, 5, x + 1, 3, x, 2);
    }
    SetColour(c, kOutline);
    cairo_set_line_width(c, 5);
    cairo_stroke_preserve(c);
    SetColour(c, kLeaf);
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
    const double puffs[3][3] = {{12, 32, 6}, {21, 30, 7}, {29, 33, 5}};
    for (const auto& p : puffs) {
        Ellipse(c, p[0], p[1], p[2], p[2] * 0.8);
        SetColour(c, Shade(kLeaf, 0.3));
        cairo_fill(c);
    }
}

// A mouth open to bite, with two sharp fangs.
void DrawTeeth(cairo_t* c)
{
    Ellipse(c, 20, 21, 16, 12);
    FillAndOutline(c, Shade(kRose, -0.25), 2.5);
    for (double x : {12.0, 28.0}) {
        cairo_move_to(c, x - 4, 10);
        cairo_line_to(c, x + 4, 10);
        cairo_line_to(c, x, 21);
        cairo_close_path(c);
        FillAndOutline(c, kWhite, 1.5);
        cairo_move_to(c, x - 4, 32);
        cairo_line_to(c, x + 4, 32);
        cairo_line_to(c, x, 24);
        cairo_close_path(c);
        FillAndOutline(c, kWhite, 1.5);
    }
    Ellipse(c, 20, 27, 5, 3);
    SetColour(c, kBlush);
    cairo_fill(c);
}

} // namespace

TBubblePainter::TBubblePainter(std::string folder) : m_folder(std::move(folder))
{}

int TBubblePainter::PaintAll()
{
    const std::pair<const char*, TIconDrawing> icons[] = {{"fluff", DrawShampoo}, {"wash", DrawWash},
        {"dry", DrawDryer}, {"clipping", DrawScissors}, {"nails", DrawBrush}, {"finishing", DrawBow},
        {"burrito", DrawBurrito}, {"depository", DrawDone}, {"attitude", DrawCross}, {"smelly", DrawSmell},
        {"teeth", DrawTeeth}};
    int failed = PaintBubble("bubble_back", false) ? 0 : 1;
    failed += PaintBubble("pink_speech_bubble", true) ? 0 : 1;
    for (const auto& icon : icons)
        failed += PaintIcon(icon.first, icon.second) ? 0 : 1;
    // The host's tutorial shows a few of the icons on their own, each in the middle of its
    // picture at the size it was made.
    for (const auto& icon : icons) {
        if (IsShownByTheHost(icon.first)) {
            failed += PaintHostIcon(icon.first, icon.second) ? 0 : 1;
        }
    }
    failed += PaintHostIcon("heart", DrawHeart) ? 0 : 1;
    return failed;
}

bool TBubblePainter::PaintBubble(const char* name, bool pink)
{
    cairo_t* c = NewCanvas(kBubbleWidth, kBubbleHeight);
    // The balloon's drawing below is made for a 64-pixel square; it stands right of the middle.
    cairo_translate(c, kBubbleWidth / 2.0 - 32.0 + kBalloonShift, 0.0);
    // The balloon round the middle, where the icon sits, and its short tail down towards the
    // pet. The balloon is small enough that the bubbles of pets side by side on a counter or
    // the belt keep clear of each other, and its tail stops above the pet's row of hearts.
    cairo_new_sub_path(c);
    cairo_arc(c, 32, 30, kBalloonRadius, 0.66 * kPi, 0.52 * kPi + 2 * kPi);
    cairo_line_to(c, 32.0 - kBalloonShift * 0.6, 51);
    cairo_close_path(c);
    const TRgb fill = pink ? kBlush : kCream;
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 4, 0, 58);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, fill.r, fill.g, fill.b);
    cairo_set_source(c, shade);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(shade);
    SetColour(c, kOutline);
    cairo_set_line_width(c, kOutlineWidth);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
    return WriteCanvasPng(c, m_folder + "/speech/" + name + ".png");
}

bool TBubblePainter::PaintHostIcon(const char* name, TIconDrawing drawing)
{
    cairo_t* c = NewCanvas(kHostIconSize, kHostIconSize);
    drawing(c);
    return WriteCanvasPng(c, m_folder + "/tutorials/icon_" + name + ".png");
}

bool TBubblePainter::PaintIcon(const char* name, TIconDrawing drawing)
{
    cairo_t* c = NewCanvas(kIconWidth, kIconHeight);
    // The drawings below are made for a 40-pixel square; each is drawn a little smaller, to
    // fit inside the balloon, round the balloon's middle.
    constexpr double kDrawing = 40.0;
    const double left = kIconWidth / 2.0 + kBalloonShift - kDrawing * kIconDrawingScale / 2.0;
    const double top = kIconHeight / 2.0 - kDrawing * kIconDrawingScale / 2.0;
    cairo_translate(c, left, top);
    cairo_scale(c, kIconDrawingScale, kIconDrawingScale);
    drawing(c);
    return WriteCanvasPng(c, m_folder + "/speech/" + name + ".png");
}

} // namespace VgArt
