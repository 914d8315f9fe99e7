/*
 * Draws one sitting cat in a chosen coat, straight into the caller's Cairo context. Measures are
 * in units of a cat 60 tall, scaled to the size asked for and placed from the point on the floor
 * between its paws. Parts go from back to front, shadow, tail, body, paws and face, so each hides
 * the joins of those before it.
 */
#include "tools/widgets/TCatCountPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/PetCoats.h"

#include <cairo.h>

namespace VgArt {

namespace {

// The coats of the kinds 1 to 3, as the pet models wear them.
const TCoat& CountingCoat(int kind)
{
    // The kind is used directly as the index into kCoats, so entry 0 is never picked here; a kind
    // outside 1 to 3 gets coat 1.
    const int index = kind >= 1 && kind <= TCatCountPainter::kKindCount ? kind : 1;
    return kCoats[index];
}

void PaintTail(cairo_t* cairo, double x, double y, double s, const TRgb& fur)
{
    cairo_move_to(cairo, x + 14 * s, y - 4 * s);
    cairo_curve_to(cairo, x + 34 * s, y - 4 * s, x + 36 * s, y - 26 * s, x + 26 * s, y - 34 * s);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    SetColour(cairo, kOutline);
    // The same curve is stroked twice: first wider by kOutlineWidth, then in fur at 9 * s, which
    // leaves half of kOutlineWidth showing on each side.
    cairo_set_line_width(cairo, 9 * s + 2 * kOutlineWidth / 2);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, fur);
    cairo_set_line_width(cairo, 9 * s);
    cairo_stroke(cairo);
}

} // namespace

void TCatCountPainter::PaintSittingCat(cairo_t* cairo, double x, double y, double size, int kind)
{
    const TCoat& coat = CountingCoat(kind);
    // Laid out on a cat 60 units tall.
    const double s = size / 60;
    // Outlines shrink with the cat but stay at least one pixel wide, so that small cats keep a
    // visible edge.
    const double outline = std::max(1.0, kOutlineWidth * s);
    Ellipse(cairo, x, y, 20 * s, 4 * s);
    SetColour(cairo, kOutline, 0.18);
    cairo_fill(cairo);
    PaintTail(cairo, x, y, s, coat.main);
    // The body, pear-shaped, and its lighter chest.
    cairo_move_to(cairo, x - 17 * s, y);
    cairo_curve_to(cairo, x - 20 * s, y - 18 * s, x - 12 * s, y - 34 * s, x, y - 34 * s);
    cairo_curve_to(cairo, x + 12 * s, y - 34 * s, x + 20 * s, y - 18 * s, x + 17 * s, y);
    cairo_close_path(cairo);
    FillAndOutline(cairo, coat.main, outline);
    Ellipse(cairo, x, y - 16 * s, 8 * s, 12 * s);
    SetColour(cairo, coat.belly);
    cairo_fill(cairo);
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cairo, x + side * 8 * s, y - 2 * s, 6 * s, 4 * s);
        FillAndOutline(cairo, coat.paws, outline * 0.8);
    }
    CatFace(cairo, x, y - 42 * s, 15 * s, coat.main, outline);
}

} // namespace VgArt
