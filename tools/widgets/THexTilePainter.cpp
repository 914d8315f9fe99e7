/*
 * Paints each colour of the table twice, bright and dim, and counts the pictures that could not be
 * written. Each tile gets a fresh canvas, on which layers go from the ground colour up to the paw
 * and highlights before it is written out. Both looks share the path and paw helpers, which work
 * round the fixed tile middle and so expect an untransformed canvas.
 */
#include "tools/widgets/THexTilePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WallDecor.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

using Hex = THexTilePainter;

// With the middle at (76, 66) and a circumradius of 74, the unrounded corners reach x = 2 and 150
// and the flat sides about y = 2 and 130, which leaves the outline's outer half some 2 pixels.
constexpr double kHexX = Hex::kTileWidth / 2.0;
constexpr double kHexY = Hex::kTileHeight / 2.0;
constexpr double kHexCornerRadius = 12;

struct THexColour {
    // Goes into both file names as it stands, so changing it renames the lit and the unlit
    // picture.
    const char* name;
    TRgb colour;
};

const THexColour kHexColours[] = {
    {"blue", {0.47, 0.63, 0.96}},
    {"dkorange", {0.91, 0.52, 0.36}},
    {"green", {0.52, 0.84, 0.52}},
    {"ltblue", {0.60, 0.86, 0.97}},
    {"orange", {1.0, 0.74, 0.40}},
    {"pink", {0.98, 0.63, 0.80}},
    {"purple", {0.72, 0.59, 0.95}},
};

// A closed sub-path: the flat-topped hexagon of the circumradius round the middle, its
// corners rounded.
void HexPath(cairo_t* cairo, double circumradius)
{
    double cornerX[6], cornerY[6];
    for (int corner = 0; corner < 6; ++corner) {
        cornerX[corner] = kHexX + circumradius * std::cos(corner * kPi / 3);
        cornerY[corner] = kHexY + circumradius * std::sin(corner * kPi / 3);
    }
    // Each side runs straight between the points kHexCornerRadius short of its corners;
    // a curve through the corner joins it to the next side.
    const double cut = kHexCornerRadius / circumradius;
    // A regular hexagon's side equals its circumradius, so cut takes 12 pixels off each end of a
    // side at 74 and at 66 alike. With no current point, the first cairo_line_to acts as a move
    // and no stray line leads in.
    cairo_new_sub_path(cairo);
    for (int corner = 0; corner < 6; ++corner) {
        // Adding 5 rather than subtracting 1 keeps the index from going negative: corner 0 gets 5.
        const int before = (corner + 5) % 6, after = (corner + 1) % 6;
        const double inX = cornerX[corner] + (cornerX[before] - cornerX[corner]) * cut;
        const double inY = cornerY[corner] + (cornerY[before] - cornerY[corner]) * cut;
        const double outX = cornerX[corner] + (cornerX[after] - cornerX[corner]) * cut;
        const double outY = cornerY[corner] + (cornerY[after] - cornerY[corner]) * cut;
        cairo_line_to(cairo, inX, inY);
        cairo_curve_to(cairo, cornerX[corner], cornerY[corner], cornerX[corner], cornerY[corner], outX, outY);
    }
    // Closing draws the last side, from corner 5 back to corner 0.
    cairo_close_path(cairo);
}

// The faint paw print in the middle, twice the wall decor's size.
void HexPaw(cairo_t* cairo, const TRgb& colour, double alpha)
{
    cairo_save(cairo);
    cairo_translate(cairo, kHexX, kHexY + 6);
    cairo_scale(cairo, 2.0, 2.0);
    PawPrint(cairo, 0, 0, colour, alpha);
    cairo_restore(cairo);
}

void PaintLitHex(cairo_t* cairo, const TRgb& colour)
{
    HexPath(cairo, Hex::kCircumradius);
    RadialWash(cairo, kHexX, kHexY, 4, Hex::kCircumradius, Shade(colour, 0.75), colour, Shade(colour, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    HexPath(cairo, Hex::kCircumradius - 8);
    SetColour(cairo, kWhite, 0.9);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    HexPaw(cairo, kWhite, 0.5);
    Ellipse(cairo, kHexX - 22, kHexY - 40, 24, 7);
    SetColour(cairo, kWhite, 0.45);
    cairo_fill(cairo);
    const double sparkles[][3] = {{kHexX - 42, kHexY + 20, 7}, {kHexX + 38, kHexY - 30, 8}, {kHexX + 30, kHexY + 34, 5}};
    for (const auto& sparkle : sparkles)
        StarPath(cairo, sparkle[0], sparkle[1], sparkle[2], sparkle[2] * 0.4, 0);
    // The loop only gathers the three stars into one path; this single fill paints them together.
    SetColour(cairo, kWhite, 0.95);
    cairo_fill(cairo);
}

void PaintDimHex(cairo_t* cairo, const TRgb& colour)
{
    const TRgb dim = Mix(Shade(colour, -0.15), TRgb{0.58, 0.54, 0.66}, 0.4);
    HexPath(cairo, Hex::kCircumradius);
    // The wash runs from y = -8 to 140 while the hexagon spans only about 2 to 130, so neither end
    // tone is quite reached.
    VerticalWash(cairo, kHexY - Hex::kCircumradius, kHexY + Hex::kCircumradius, Shade(dim, 0.12), Shade(dim, -0.06));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    HexPath(cairo, Hex::kCircumradius - 8);
    SetColour(cairo, Shade(dim, 0.35), 0.7);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    HexPaw(cairo, Shade(dim, -0.2), 0.35);
}

} // namespace

THexTilePainter::THexTilePainter(std::string folder) : m_folder(std::move(folder))
{}

int THexTilePainter::PaintAll()
{
    int failed = 0;
    // A failed picture does not stop the others; the result lies between 0 and 14.
    for (const THexColour& hex : kHexColours) {
        failed += PaintHex(std::string("minigames/sct/on/tan_") + hex.name + ".png", hex.colour, true) ? 0 : 1;
        failed += PaintHex(std::string("minigames/sct/off/off_tan_") + hex.name + ".png", hex.colour, false) ? 0 : 1;
    }
    return failed;
}

bool THexTilePainter::PaintHex(const std::string& name, const TRgb& colour, bool lit)
{
    cairo_t* cairo = NewCanvas(kTileWidth, kTileHeight);
    if (lit)
        PaintLitHex(cairo, colour);
    else
        PaintDimHex(cairo, colour);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
