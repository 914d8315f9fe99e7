#include "tools/widgets/TFlowerPotPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

const TRgb kClay = Shade(kPeach, -0.28);
const TRgb kSoil = Shade(kPeach, -0.7);
const TRgb kLeafGreen = Shade(kMint, -0.3);
const TRgb kStemGreen = Shade(kMint, -0.45);

} // namespace

TFlowerPotPainter::TFlowerPotPainter(std::string folder) : m_folder(std::move(folder))
{}

int TFlowerPotPainter::PaintAll()
{
    int failed = 0;
    failed += PaintPot("flowers/temp_pot.png") ? 0 : 1;
    failed += PaintStem("flowers/stem.png") ? 0 : 1;
    failed += PaintBud("flowers/bud.png") ? 0 : 1;
    failed += PaintLeaf("flowers/left_leaf.png", true) ? 0 : 1;
    failed += PaintLeaf("flowers/right_leaf.png", false) ? 0 : 1;
    return failed;
}

// A round-bellied clay pot narrowing to its foot, with a rim whose soil lies 11 pixels above
// the picture's centre (4 from its top), a rose heart on the front and a shine on the left.
bool TFlowerPotPainter::PaintPot(const char* name)
{
    cairo_t* cairo = NewCanvas(kPotWidth, kPotHeight);
    const double w = kPotWidth;
    const double h = kPotHeight;
    cairo_move_to(cairo, 5, 9);
    cairo_curve_to(cairo, 4, 20, 8, h - 2, 11, h - 2);
    cairo_line_to(cairo, w - 11, h - 2);
    cairo_curve_to(cairo, w - 8, h - 2, w - 4, 20, w - 5, 9);
    cairo_close_path(cairo);
    VerticalWash(cairo, 9, h - 2, Shade(kClay, 0.15), Shade(kClay, -0.15));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    HeartPath(cairo, w / 2, 17, 7);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    RoundedRectangle(cairo, 8, 12, 3, 9, 1.5);
    SetColour(cairo, kWhite, 0.5);
    cairo_fill(cairo);
    // The rim, then the soil inside it.
    RoundedRectangle(cairo, 2, 3, w - 4, 8, 4);
    FillAndOutline(cairo, Shade(kClay, 0.25), kThinOutline);
    Ellipse(cairo, w / 2, 5.5, w / 2 - 6, 1.8);
    SetColour(cairo, kSoil);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// A straight stem, a little lighter on its left edge; the game shows it from the bottom up.
bool TFlowerPotPainter::PaintStem(const char* name)
{
    cairo_t* cairo = NewCanvas(kStemWidth, kStemHeight);
    RoundedRectangle(cairo, 1, 0, kStemWidth - 2, kStemHeight, 2);
    FillAndOutline(cairo, kStemGreen, 1.0);
    cairo_rectangle(cairo, 2, 2, 1, kStemHeight - 2);
    SetColour(cairo, kMint, 0.8);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// A round lavender bud in a green cup, standing on its bottom centre.
bool TFlowerPotPainter::PaintBud(const char* name)
{
    cairo_t* cairo = NewCanvas(kBudSize, kBudSize);
    const double c = kBudSize / 2.0;
    cairo_arc(cairo, c, c - 1, c - 2, 0, 2 * kPi);
    FillAndOutline(cairo, kLavender, 1.5);
    cairo_arc(cairo, c - 2, c - 3, 1.5, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.7);
    cairo_fill(cairo);
    cairo_move_to(cairo, c - 4, c + 1);
    cairo_curve_to(cairo, c - 3, kBudSize - 1, c + 3, kBudSize - 1, c + 4, c + 1);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kLeafGreen, 1.5);
    return Write(cairo, name);
}

// A pointed leaf rising from its base at a bottom corner to its tip at the far top, with its
// middle vein.
bool TFlowerPotPainter::PaintLeaf(const char* name, bool pointingLeft)
{
    cairo_t* cairo = NewCanvas(kLeafWidth, kLeafHeight);
    if (pointingLeft) {
        cairo_translate(cairo, kLeafWidth, 0);
        cairo_scale(cairo, -1, 1);
    }
    const double w = kLeafWidth;
    const double h = kLeafHeight;
    cairo_move_to(cairo, 1, h - 1);
    cairo_curve_to(cairo, 3, 1, 10, 0, w - 1, 1.5);
    cairo_curve_to(cairo, 12, 6, 8, h - 1, 1, h - 1);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kLeafGreen, 1.5);
    cairo_move_to(cairo, 2, h - 2);
    cairo_curve_to(cairo, 6, 5, 9, 4, w - 3, 2.5);
    SetColour(cairo, kMint, 0.9);
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TFlowerPotPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
