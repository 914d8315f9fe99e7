/*
 * Paints the 256 x 256 skin of a black and white cat and saves it as a PNG. The upper part, down
 * to kCoatHeight of the picture, is the coat: charcoal with white patches placed in model
 * coordinates through the shared coat layout, so that they land where the model samples them. The
 * strip below holds two plain colours, pink on the left and eye green on the right.
 */
#include "tools/widgets/TCoatPainter.h"

#include "tools/common/CatCoatLayout.h"
#include "tools/common/Palette.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

const int kSkinSize = 256;
constexpr TRgb kCharcoal{0.24, 0.24, 0.25};
constexpr TRgb kSnow{0.97, 0.96, 0.94};
constexpr TRgb kPink{1.0, 0.71, 0.79};
constexpr TRgb kEyeGreen{0.36, 0.62, 0.38};

double PixelX(float modelX)
{
    return double(CoatU(modelX)) * kSkinSize;
}

double PixelY(float modelY)
{
    return double(CoatV(modelY)) * kSkinSize;
}

// A white patch with rounded corners over the model-space box from (left, bottom) to
// (right, top).
void Patch(cairo_t* cairo, float left, float bottom, float right, float top)
{
    // The model's top edge gives the smaller pixel y, since rows in the picture count downwards.
    // The box has to span at least 12 pixels each way, or the 6-pixel corner arcs would cross.
    const double x0 = PixelX(left);
    const double x1 = PixelX(right);
    const double y0 = PixelY(top);
    const double y1 = PixelY(bottom);
    const double radius = 6.0;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x1 - radius, y0 + radius, radius, -1.5708, 0.0);
    cairo_arc(cairo, x1 - radius, y1 - radius, radius, 0.0, 1.5708);
    cairo_arc(cairo, x0 + radius, y1 - radius, radius, 1.5708, 3.14159);
    cairo_arc(cairo, x0 + radius, y0 + radius, radius, 3.14159, 4.71239);
    cairo_close_path(cairo);
    SetColour(cairo, kSnow);
    cairo_fill(cairo);
}

} // namespace

TCoatPainter::TCoatPainter(std::string folder) : m_folder(std::move(folder))
{}

int TCoatPainter::PaintAll()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSkinSize, kSkinSize);
    cairo_t* cairo = cairo_create(surface);
    const double coatBottom = double(kCoatHeight) * kSkinSize;
    SetColour(cairo, kCharcoal);
    cairo_rectangle(cairo, 0, 0, kSkinSize, coatBottom);
    cairo_fill(cairo);

    // White below the knees, along the belly, on the chest and muzzle and at the tail's tip.
    Patch(cairo, kCoatLeft, kCoatBottom, kCoatRight, 0.2f);
    // The belly starts at 0.15, under the 0.2 top of the leg patch, so the two merge with no
    // charcoal line between them; the chest and muzzle patches overlap their neighbours likewise.
    Patch(cairo, -0.26f, 0.15f, 0.24f, 0.31f);
    Patch(cairo, 0.12f, 0.15f, kCoatRight, 0.43f);
    Patch(cairo, 0.36f, 0.36f, kCoatRight, 0.49f);
    Patch(cairo, kCoatLeft, 0.6f, -0.3f, kCoatTop);

    SetColour(cairo, kPink);
    cairo_rectangle(cairo, 0, coatBottom, kSkinSize / 2, kSkinSize - coatBottom);
    cairo_fill(cairo);
    SetColour(cairo, kEyeGreen);
    cairo_rectangle(cairo, kSkinSize / 2, coatBottom, kSkinSize / 2, kSkinSize - coatBottom);
    cairo_fill(cairo);

    cairo_destroy(cairo);
    // Answers the number of failed files, so a failed write counts as 1.
    return WriteSurfacePng(surface, m_folder + "/cats/textures/bwcat.png") ? 0 : 1;
}

} // namespace VgArt
