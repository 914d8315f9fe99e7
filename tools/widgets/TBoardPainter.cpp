#include "tools/widgets/TBoardPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

// A readout's point relative to the board's centre, in screen axes, how far its window
// reaches before and after that point along the tilted line of text and how far its middle
// lies below the point across it (pixels; the LED font at size 24 advances about 13 pixels a
// character).
struct TReadoutWindow {
    double x;
    double y;
    double before;
    double after;
    double drop;
};

// The clock is centred by its unturned box, which then turns about its own corner: its
// four characters ("5:26", or the word at closing time) start 28 pixels back along the tilt
// from the point and end 24 past it, 7 below it.
const TReadoutWindow kReadouts[] = {
    {50, 29, 6, 80, 0},   // cash title
    {50, 59, 6, 86, 0},   // cash value: five digits
    {50, -31, 4, 84, 0},  // goal title, later the bonus title
    {50, -2, 6, 84, 0},   // goal value
    {-95, -80, 6, 68, 0}, // level title, up to the clock on its row
    {-95, -50, 6, 48, 0}, // level value
    {-95, -20, 6, 92, 0}, // served title
    {-92, 8, 6, 60, 0},   // served value
    {10, -50, 33, 29, 7}, // the clock
};

constexpr double kWindowHeight = 24;

// The sign's own frame: x along the tilted text, y across it, the board's centre at 0.
struct TSignPoint {
    double x;
    double y;
};

TSignPoint OnSign(double screenX, double screenY)
{
    const double a = TBoardPainter::kTiltDegrees * kPi / 180.0;
    return {screenX * std::cos(a) + screenY * std::sin(a), -screenX * std::sin(a) + screenY * std::cos(a)};
}

// The sign's panel, with room round the windows.
constexpr double kSignLeft = -138;
constexpr double kSignRight = 168;
constexpr double kSignTop = -78;
constexpr double kSignBottom = 72;

// A cord from the sign's edge straight up out of the picture, with its ring on the sign.
void HangingCord(cairo_t* cairo, double x, double y, double angle)
{
    // Straight up in the picture is this direction in the sign's turned frame.
    const double upX = -std::sin(angle), upY = -std::cos(angle);
    cairo_move_to(cairo, x, y);
    cairo_line_to(cairo, x + upX * 200, y + upY * 200);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 5);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, Shade(kButter, -0.25));
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    cairo_arc(cairo, x, y, 5, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 4.5);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, Shade(kButter, -0.1));
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

void Screw(cairo_t* cairo, double x, double y)
{
    cairo_arc(cairo, x, y, 4, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kLavender, 0.3), 1.5);
    cairo_move_to(cairo, x - 2.2, y - 2.2);
    cairo_line_to(cairo, x + 2.2, y + 2.2);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.2);
    cairo_stroke(cairo);
}

// A dark LED window of glass over faint unlit rows.
void LedWindow(cairo_t* cairo, double left, double top, double width, double height)
{
    RoundedRectangle(cairo, left, top, width, height, 6);
    VerticalWash(cairo, top, top + height, TRgb{0.08, 0.07, 0.11}, TRgb{0.16, 0.14, 0.2});
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    SetColour(cairo, kOutline, 0.9);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    for (double row = top + 4; row < top + height - 2; row += 4) {
        cairo_move_to(cairo, left + 3, row);
        cairo_line_to(cairo, left + width - 3, row);
    }
    SetColour(cairo, kWhite, 0.05);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    // The glass's glint along its top.
    RoundedRectangle(cairo, left + 4, top + 2.5, width - 8, 3, 1.5);
    SetColour(cairo, kWhite, 0.14);
    cairo_fill(cairo);
    cairo_restore(cairo);
    // A light bevel under the window.
    cairo_move_to(cairo, left + 5, top + height + 1.2);
    cairo_line_to(cairo, left + width - 5, top + height + 1.2);
    SetColour(cairo, kWhite, 0.7);
    cairo_set_line_width(cairo, 1.3);
    cairo_stroke(cairo);
}

// A paw print, the shop's mark, in the free space under the clock.
void PawMark(cairo_t* cairo, double x, double y, double size)
{
    const TRgb paw = Shade(kRose, 0.15);
    Ellipse(cairo, x, y + size * 0.25, size * 0.42, size * 0.34);
    FillAndOutline(cairo, paw, 1.8);
    const double toes[][2] = {{-0.42, -0.2}, {-0.15, -0.42}, {0.15, -0.42}, {0.42, -0.2}};
    for (const auto& toe : toes) {
        Ellipse(cairo, x + toe[0] * size, y + toe[1] * size, size * 0.14, size * 0.17);
        FillAndOutline(cairo, paw, 1.6);
    }
}

} // namespace

TBoardPainter::TBoardPainter(std::string folder) : m_folder(std::move(folder))
{}

int TBoardPainter::PaintAll()
{
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    const double tilt = kTiltDegrees * kPi / 180.0;
    cairo_translate(cairo, kWidth / 2.0, kHeight / 2.0);
    cairo_rotate(cairo, tilt);
    HangingCord(cairo, kSignLeft + 44, kSignTop + 8, tilt);
    HangingCord(cairo, kSignRight - 54, kSignTop + 8, tilt);
    // The board: a lavender frame round a cream panel, softly lit from above.
    RoundedRectangle(cairo, kSignLeft, kSignTop, kSignRight - kSignLeft, kSignBottom - kSignTop, 22);
    VerticalWash(cairo, kSignTop, kSignBottom, Shade(kLavender, 0.25), Shade(kLavender, -0.15));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth + 0.5);
    cairo_stroke(cairo);
    RoundedRectangle(
        cairo, kSignLeft + 9, kSignTop + 9, kSignRight - kSignLeft - 18, kSignBottom - kSignTop - 18, 15);
    VerticalWash(cairo, kSignTop, kSignBottom, kCream, Shade(kButter, 0.35));
    SetColour(cairo, Shade(kLavender, -0.35));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    for (double x : {kSignLeft + 14, kSignRight - 13}) {
        for (double y : {kSignTop + 14, kSignBottom - 12})
            Screw(cairo, x, y);
    }
    PawMark(cairo, 8, 38, 22);
    for (const TReadoutWindow& readout : kReadouts) {
        const TSignPoint point = OnSign(readout.x, readout.y);
        LedWindow(cairo, point.x - readout.before, point.y + readout.drop - kWindowHeight / 2,
            readout.before + readout.after, kWindowHeight);
    }
    return WriteCanvasPng(cairo, m_folder + "/hud/board.png") ? 0 : 1;
}

} // namespace VgArt
