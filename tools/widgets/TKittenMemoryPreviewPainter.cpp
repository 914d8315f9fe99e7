/*
 * Paints one scene, the floor board with a kitten on its lit section, and has the preview canvas
 * write it twice, as a close-up and as a wide view. The scene is drawn in screen coordinates both
 * times; only the window and scale handed to PaintView differ. Failed writes and unread pictures
 * end up in one sum.
 */
#include "tools/widgets/TKittenMemoryPreviewPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/PetCoats.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

// The kitten of the lit section wears the brown coat of its pet type.
const TCoat& KittenCoat()
{
    // The section number doubles as the index into kCoats, so moving the lit section or reordering
    // the coats changes the kitten's fur.
    return kCoats[TKittenMemoryPreviewPainter::kLitSection];
}

constexpr double kMemoryKittenHead = 24;

} // namespace

TKittenMemoryPreviewPainter::TKittenMemoryPreviewPainter(std::string folder) : m_canvas(std::move(folder))
{}

int TKittenMemoryPreviewPainter::PaintAll()
{
    const auto paint = [this](cairo_t* cairo) { PaintBoard(cairo); };
    // The thumbnail shows 200 screen units across, a scale of 0.48, and so 72 / 0.48 = 150 down;
    // the window starts 100 left of and 75 above the section's middle.
    const double thumbScale = kThumbWidth / 200.0;
    const double thumbLeft = TPreviewCanvas::SquareX(kLitSection) - 100;
    const double thumbTop = TPreviewCanvas::SquareY(kLitSection) - kThumbHeight / thumbScale / 2;
    int failed = m_canvas.PaintView("minigames/minigame_6_thumb.png", kThumbWidth, kThumbHeight, thumbLeft,
                     thumbTop, thumbScale, paint)
        ? 0
        : 1;
    const double screenshotScale = kScreenshotWidth / TPreviewCanvas::kScreenWidth;
    const double screenshotTop = (TPreviewCanvas::kScreenHeight - kScreenshotHeight / screenshotScale) / 2;
    failed += m_canvas.PaintView("minigames/minigame_6_screenshot.png", kScreenshotWidth, kScreenshotHeight,
                  0, screenshotTop, screenshotScale, paint)
        ? 0
        : 1;
    return failed + m_canvas.GetMissing();
}

void TKittenMemoryPreviewPainter::PaintBoard(cairo_t* cairo)
{
    bool lit[9] = {};
    lit[kLitSection] = true;
    m_canvas.PaintFloorBoard(cairo, lit);
    // The paws stand 2.2 * 24 = 52.8 below the section's middle and the face sits 52 above the
    // paws, so the face lands almost exactly on the middle.
    PaintSittingKitten(cairo, TPreviewCanvas::SquareX(kLitSection),
        TPreviewCanvas::SquareY(kLitSection) + 2.2 * kMemoryKittenHead, kMemoryKittenHead);
}

void TKittenMemoryPreviewPainter::PaintSittingKitten(cairo_t* cairo, double x, double y, double size)
{
    const TCoat& coat = KittenCoat();
    const double s = size / 24;
    // The tail curls round the side of the body.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // The same curve is stroked twice, first wider in the outline colour, then in the coat's,
    // which leaves a border of kThinOutline on each side. The body drawn next covers the tail's
    // root.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cairo, x + 16 * s, y - 4 * s);
        cairo_curve_to(cairo, x + 40 * s, y - 2 * s, x + 42 * s, y - 30 * s, x + 30 * s, y - 40 * s);
        SetColour(cairo, pass == 0 ? kOutline : coat.main);
        cairo_set_line_width(cairo, pass == 0 ? 9 * s + 2 * kThinOutline : 9 * s);
        cairo_stroke(cairo);
    }
    // The body: a pear from the haunches up to the chest, the pale chest on it.
    cairo_move_to(cairo, x - 22 * s, y);
    cairo_curve_to(cairo, x - 26 * s, y - 22 * s, x - 14 * s, y - 42 * s, x, y - 42 * s);
    cairo_curve_to(cairo, x + 14 * s, y - 42 * s, x + 26 * s, y - 22 * s, x + 22 * s, y);
    cairo_close_path(cairo);
    FillAndOutline(cairo, coat.main, kThinOutline);
    Ellipse(cairo, x, y - 20 * s, 9 * s, 16 * s);
    SetColour(cairo, coat.belly);
    cairo_fill(cairo);
    // The front paws side by side.
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cairo, x + side * 7 * s, y - 2 * s, 6 * s, 4 * s);
        FillAndOutline(cairo, coat.paws, kThinOutline);
    }
    // The head comes last because it overlaps the top of the body, which ends at y - 42 * s.
    CatFace(cairo, x, y - 52 * s, size, coat.back, kThinOutline);
}

} // namespace VgArt
