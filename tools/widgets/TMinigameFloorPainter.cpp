/*
 * Draws the minigames' floor picture and the light tiles that go with it, and writes each as a PNG
 * under "minigames/". PaintAll drives everything: the backdrop first, then a lit and an unlit
 * picture for each entry of the light table. Each picture gets a canvas of its own, which the free
 * functions here paint in layers from back to front, so their call order decides what covers what.
 * The mat's measures are derived from the cell size, while toys, gloss and sparkles stand at fixed
 * pixels and do not follow a change of it.
 */
#include "tools/widgets/TMinigameFloorPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/FloorLightColours.h"
#include "tools/widgets/WallDecor.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

using Painter = TMinigameFloorPainter;

// The wall strip along the top and the skirting board closing it.
constexpr double kWallBottom = 50;
// Also the top of the first plank: the rows start at 60, 96, 132 and so on, so floor and wall meet
// here without overlapping.
constexpr double kSkirtingBottom = 60;
constexpr double kPlankHeight = 36;

// The nine cells round the screen's middle.
constexpr double kCellsLeft = 400 - 1.5 * Painter::kCellWidth;
// One and a half cells up from 300, so that the middle cell is centred on (400, 300), the same
// point the bed's gradient in PaintMat is centred on.
constexpr double kCellsTop = 300 - 1.5 * Painter::kCellHeight;
constexpr double kCellsWidth = 3 * Painter::kCellWidth;
constexpr double kCellsHeight = 3 * Painter::kCellHeight;
// The bed reaches a little past the cells, its corners rounded little enough that the
// cells' own corners lie on it; the mat's padded rim round it.
constexpr double kBedMargin = 6;
// With the margin of 6, a cell's corner lies 8 pixels across and 8 down from the centre of the
// bed's corner arc, about 11.3 away and so inside the radius of 14. A smaller margin or a larger
// radius can push it off the bed.
constexpr double kBedRadius = 14;
// Added to the bed's margin, this makes the mat reach 21 pixels past the cells on every side.
constexpr double kRimWidth = 15;

// A light's tile inside its cell, and the halo of a lit one in the margin.
constexpr double kTileMargin = 5;
// The radius of the outermost shape; TileShape reduces it for the shapes drawn further in.
constexpr double kTileRadius = 20;

// The name becomes the stem of two file names, "_on.png" and "_off.png", so changing it renames
// the pictures.
struct TLightColour {
    const char* name;
    TRgb colour;
};

const TLightColour kLights[] = {
    {"beige", kLightBeige},
    {"lightblue", kLightSky},
    {"pink", kLightPink},
    {"purple", kLightPurple},
    {"green", kLightGreen},
    {"orange", kLightOrange},
    {"yellow", kLightYellow},
    {"blue", kLightBlue},
};

const TRgb kWood = Shade(Mix(kPeach, kButter, 0.5), 0.2);
const TRgb kMatRim = Shade(kLavender, 0.3);
const TRgb kMatBed = Mix(Shade(kLavender, -0.28), kSky, 0.15);

void PaintStripedWall(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, Painter::kScreenWidth, kWallBottom);
    VerticalWash(cairo, 0, kWallBottom, Shade(kMint, 0.6), Shade(kMint, 0.4));
    // The wash leaves its rectangle in the path, so it is dropped here; otherwise the stripes'
    // fill below would tint the whole wall.
    cairo_new_path(cairo);
    for (double x = 0; x < Painter::kScreenWidth; x += 40)
        cairo_rectangle(cairo, x + 10, 0, 20, kWallBottom);
    SetColour(cairo, kWhite, 0.25);
    cairo_fill(cairo);
    cairo_rectangle(cairo, 0, kWallBottom, Painter::kScreenWidth, kSkirtingBottom - kWallBottom);
    VerticalWash(cairo, kWallBottom, kSkirtingBottom, kCream, Shade(kCream, -0.08));
    cairo_new_path(cairo);
    // The half pixel puts a line of width 1 exactly on the pixel row from 50 to 51 instead of
    // smearing it over two rows.
    cairo_move_to(cairo, 0, kWallBottom + 0.5);
    cairo_line_to(cairo, Painter::kScreenWidth, kWallBottom + 0.5);
    SetColour(cairo, kOutline, 0.25);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_move_to(cairo, 0, kSkirtingBottom - 1);
    cairo_line_to(cairo, Painter::kScreenWidth, kSkirtingBottom - 1);
    SetColour(cairo, kOutline, 0.6);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
}

// Light planks running across, each a shade of its own, with staggered joints and a faint
// grain.
void PaintPlankFloor(cairo_t* cairo)
{
    int row = 0;
    for (double top = kSkirtingBottom; top < Painter::kScreenHeight; top += kPlankHeight, ++row) {
        // The tone runs through -0.04, 0.04 and 0 for rows 0, 1 and 2 and then repeats, so two
        // neighbouring planks never share a shade.
        const double tone = ((row * 5) % 3 - 1) * 0.04;
        cairo_rectangle(cairo, 0, top, Painter::kScreenWidth, kPlankHeight);
        SetColour(cairo, Shade(kWood, tone));
        cairo_fill(cairo);
        for (int line = 0; line < 2; ++line) {
            const double y = top + 11 + line * 13;
            // Shifts the wave by row and by line, so that the grain lines do not run in step. One
            // wave is about 333 pixels long (2 pi times 53).
            const double phase = row * 97 + line * 41;
            cairo_move_to(cairo, 0, y);
            for (double x = 0; x <= Painter::kScreenWidth; x += 20)
                cairo_line_to(cairo, x, y + 1.6 * std::sin((x + phase) / 53));
            SetColour(cairo, Shade(kWood, -0.3), 0.12);
            cairo_set_line_width(cairo, 1);
            cairo_stroke(cairo);
        }
        cairo_move_to(cairo, 0, top + 0.5);
        cairo_line_to(cairo, Painter::kScreenWidth, top + 0.5);
        // The first joint moves with the row: 0, 137, 44 and 181 for rows 0 to 3, with further
        // joints every 230 pixels. They join the plank's top line in one path, which the stroke
        // below draws in one go.
        for (double x = (row * 137) % 230; x < Painter::kScreenWidth; x += 230) {
            cairo_move_to(cairo, x + 0.5, top);
            cairo_line_to(cairo, x + 0.5, top + kPlankHeight);
        }
        SetColour(cairo, Shade(kWood, -0.35), 0.55);
        cairo_set_line_width(cairo, 1.2);
        cairo_stroke(cairo);
    }
}

// A soft shadow under a rounded shape: rings of growing width and falling strength.
void SoftRoundedShadow(cairo_t* cairo, double x, double y, double width, double height, double radius)
{
    // All rings have the same faint alpha; the fall-off comes from their overlap. The strokes are
    // centred on the shape's edge and 18 down to 3 pixels wide, so six layers lie on the edge
    // itself and just the widest reaches the full 9 pixels out.
    for (int ring = 6; ring >= 1; --ring) {
        RoundedRectangle(cairo, x, y, width, height, radius);
        SetColour(cairo, kOutline, 0.05);
        cairo_set_line_width(cairo, ring * 3.0);
        cairo_stroke(cairo);
    }
    RoundedRectangle(cairo, x, y, width, height, radius);
    SetColour(cairo, kOutline, 0.18);
    cairo_fill(cairo);
}

void PaintMat(cairo_t* cairo)
{
    // Everything is measured outward from the cells: the bed first, then the rim round the bed.
    // The shadow goes down before the mat and 7 pixels lower, so that it shows mainly along the
    // bottom.
    const double bedLeft = kCellsLeft - kBedMargin, bedTop = kCellsTop - kBedMargin;
    const double bedWidth = kCellsWidth + 2 * kBedMargin, bedHeight = kCellsHeight + 2 * kBedMargin;
    const double left = bedLeft - kRimWidth, top = bedTop - kRimWidth;
    const double width = bedWidth + 2 * kRimWidth, height = bedHeight + 2 * kRimWidth;
    SoftRoundedShadow(cairo, left, top + 7, width, height, 32);
    RoundedRectangle(cairo, left, top, width, height, 32);
    VerticalWash(cairo, top, top + height, Shade(kMatRim, 0.35), kMatRim);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // Stitching along the padded rim.
    RoundedRectangle(cairo, left + 7, top + 7, width - 14, height - 14, 26);
    const double dashes[] = {7, 5};
    cairo_set_dash(cairo, dashes, 2, 0);
    SetColour(cairo, kWhite, 0.85);
    cairo_set_line_width(cairo, 1.8);
    cairo_stroke(cairo);
    // The dash pattern is part of the cairo state and outlasts the stroke; without this reset the
    // bed's outline and the studs' would be dashed too.
    cairo_set_dash(cairo, nullptr, 0, 0);
    // The bed: plain and even, a little lighter towards its middle.
    RoundedRectangle(cairo, bedLeft, bedTop, bedWidth, bedHeight, kBedRadius);
    // The lighter tone fills the inner 40 pixels and fades until 0.6 of the bed's width; past
    // that, in the corners, the gradient's last colour simply carries on.
    cairo_pattern_t* bed = cairo_pattern_create_radial(400, 300, 40, 400, 300, bedWidth * 0.6);
    const TRgb middle = Shade(kMatBed, 0.12);
    cairo_pattern_add_color_stop_rgb(bed, 0.0, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(bed, 1.0, kMatBed.r, kMatBed.g, kMatBed.b);
    cairo_set_source(cairo, bed);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(bed);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // A coloured stud in each corner of the rim.
    const TRgb studs[] = {kRose, kMarigold, kMint, kCornflower};
    // 13.5 pixels in from both sides, which sets each stud over the stitching's rounded corner and
    // clear of the bed.
    const double insetX = kRimWidth / 2 + 6, insetY = kRimWidth / 2 + 6;
    const std::pair<double, double> corners[] = {{left + insetX, top + insetY}, {left + width - insetX, top + insetY},
        {left + insetX, top + height - insetY}, {left + width - insetX, top + height - insetY}};
    // Studs and corners are paired by index: top left, top right, bottom left, bottom right. Both
    // arrays need an entry for each step of the loop.
    for (int corner = 0; corner < 4; ++corner) {
        cairo_arc(cairo, corners[corner].first, corners[corner].second, 5.5, 0, 2 * kPi);
        FillAndOutline(cairo, studs[corner], 1.5);
        cairo_arc(cairo, corners[corner].first - 1.6, corners[corner].second - 1.6, 1.6, 0, 2 * kPi);
        SetColour(cairo, kWhite, 0.9);
        cairo_fill(cairo);
    }
}

// The loose end starts inside the ball, about 0.92 of the radius from its centre, and is drawn
// before it, so the ball hides the start and the thread seems to come from behind.
void PaintYarnBall(cairo_t* cairo, double x, double y, double radius, const TRgb& colour)
{
    Ellipse(cairo, x + 3, y + radius * 0.85, radius * 1.05, radius * 0.3);
    SetColour(cairo, kOutline, 0.15);
    cairo_fill(cairo);
    // The loose end trailing over the floor.
    cairo_move_to(cairo, x + radius * 0.7, y + radius * 0.6);
    cairo_curve_to(cairo, x + radius * 1.6, y + radius * 1.3, x + radius * 0.6, y + radius * 2.0,
        x + radius * 1.7, y + radius * 2.4);
    SetColour(cairo, Shade(colour, -0.15));
    cairo_set_line_width(cairo, 2.5);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    FillAndOutline(cairo, colour, kThinOutline);
    cairo_save(cairo);
    // One pixel less than the ball, to keep the strands off most of its outline. The clip is
    // needed because the outer strands reach 1.15 radii sideways and all of them 1.1 radii up and
    // down; the restore lifts it again before the glint.
    cairo_arc(cairo, x, y, radius - 1, 0, 2 * kPi);
    cairo_clip(cairo);
    for (int strand = -2; strand <= 2; ++strand) {
        Ellipse(cairo, x + strand * radius * 0.35, y, radius * 0.45, radius * 1.1);
        SetColour(cairo, Shade(colour, -0.22), 0.8);
        cairo_set_line_width(cairo, 1.5);
        cairo_stroke(cairo);
    }
    cairo_restore(cairo);
    Ellipse(cairo, x - radius * 0.35, y - radius * 0.4, radius * 0.25, radius * 0.16);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
}

// The tail comes before the body, which covers its starting end; ear, eye and nose then go on top
// of the body.
void PaintToyMouse(cairo_t* cairo, double x, double y)
{
    Ellipse(cairo, x + 2, y + 12, 24, 6);
    SetColour(cairo, kOutline, 0.15);
    cairo_fill(cairo);
    cairo_move_to(cairo, x + 20, y + 4);
    cairo_curve_to(cairo, x + 36, y + 2, x + 34, y - 14, x + 46, y - 12);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
    // A teardrop body, pointed to the left where its nose is.
    cairo_move_to(cairo, x - 26, y + 2);
    cairo_curve_to(cairo, x - 12, y - 18, x + 22, y - 18, x + 22, y + 2);
    cairo_curve_to(cairo, x + 22, y + 12, x - 12, y + 12, x - 26, y + 2);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kLavender, -0.1), kThinOutline);
    cairo_arc(cairo, x - 4, y - 10, 7, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kRose, 0.45), 1.5);
    cairo_arc(cairo, x - 14, y - 3, 2, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    cairo_arc(cairo, x - 26, y + 2, 2.5, 0, 2 * kPi);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
}

void PaintToyBlocks(cairo_t* cairo, double x, double y)
{
    struct TBlock {
        double dx, dy, angle;
        TRgb colour;
    };
    // Offsets from (x, y), a turn in radians and the colour. The upper block is last, so that it
    // and its shadow lie over the two it rests on.
    const TBlock blocks[] = {{-20, 0, -0.08, kSky}, {18, 2, 0.1, kButter}, {-1, -30, 0.04, kRose}};
    for (const TBlock& block : blocks) {
        // Each block is drawn about its own origin, and the restore undoes the shift and turn,
        // which would otherwise add up from block to block. The shadow is the same shape 1 pixel
        // right and 3 down, and turns with the block.
        cairo_save(cairo);
        cairo_translate(cairo, x + block.dx, y + block.dy);
        cairo_rotate(cairo, block.angle);
        RoundedRectangle(cairo, -16, -14, 32, 30, 5);
        SetColour(cairo, kOutline, 0.15);
        cairo_fill(cairo);
        RoundedRectangle(cairo, -17, -17, 32, 30, 5);
        FillAndOutline(cairo, block.colour, kThinOutline);
        StarPath(cairo, -1, -2, 8, 3.5, 0);
        SetColour(cairo, kWhite, 0.8);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
}

// The toys keep to the side margins beside the mat, clear of the corners and of the left
// middle, where the minigames put their players, legends and buttons.
void PaintToys(cairo_t* cairo)
{
    PaintYarnBall(cairo, 718, 190, 20, Shade(kRose, 0.2));
    PaintToyMouse(cairo, 726, 398);
    PaintToyBlocks(cairo, 66, 446);
    PawPrint(cairo, 60, 126, Shade(kWood, -0.25), 0.5);
    PawPrint(cairo, 84, 104, Shade(kWood, -0.25), 0.5);
    PawPrint(cairo, 730, 292, Shade(kWood, -0.25), 0.5);
}

// A paw print of the size (its width) about (x, y), in the current source.
void LightPaw(cairo_t* cairo, double x, double y, double size, const TRgb& colour, double alpha)
{
    // The shift comes before the scale and so counts in unscaled pixels: a size of 46 moves the
    // print 9.2 down and then enlarges it about 1.92 times. Colour and alpha are the ones passed
    // in.
    cairo_save(cairo);
    cairo_translate(cairo, x, y + size * 0.2);
    cairo_scale(cairo, size / 24, size / 24);
    PawPrint(cairo, 0, 0, colour, alpha);
    cairo_restore(cairo);
}

// Leaves the tile's outline, drawn in by the inset on all sides, as the current path for the
// caller to fill or stroke. The corners tighten as it shrinks: an inset of 7 gives a radius of 20
// - 4.2 = 15.8. The inset has to stay below about 33, where the radius would reach zero.
void TileShape(cairo_t* cairo, double inset)
{
    RoundedRectangle(cairo, kTileMargin + inset, kTileMargin + inset, Painter::kCellWidth - 2 * (kTileMargin + inset),
        Painter::kCellHeight - 2 * (kTileMargin + inset), kTileRadius - inset * 0.6);
}

// The strokes are centred on the tile's edge and at most 10 pixels wide, so the glow reaches 5
// pixels out, exactly the tile's margin, and is not cut off at the picture's edge. Its inner half
// is covered by the lit face, which must therefore be painted afterwards.
void PaintHalo(cairo_t* cairo, const TRgb& colour)
{
    for (int ring = 5; ring >= 1; --ring) {
        TileShape(cairo, 0);
        SetColour(cairo, Shade(colour, 0.3), 0.16);
        cairo_set_line_width(cairo, ring * 2.0);
        cairo_stroke(cairo);
    }
}

void PaintLitFace(cairo_t* cairo, const TRgb& colour)
{
    const double x = Painter::kCellWidth / 2.0, y = Painter::kCellHeight / 2.0;
    TileShape(cairo, 0);
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 4, x, y, Painter::kCellWidth * 0.62);
    const TRgb core = Shade(colour, 0.8), edge = Shade(colour, -0.05);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(glow, 0.45, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, edge.r, edge.g, edge.b);
    cairo_set_source(cairo, glow);
    // Keeps the tile's path, which the outline's stroke below uses again.
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(glow);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    TileShape(cairo, 7);
    SetColour(cairo, kWhite, 0.9);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    LightPaw(cairo, x, y, 46, kWhite, 0.45);
    // A gloss over the upper left and three sparkles.
    Ellipse(cairo, 44, 28, 26, 8);
    SetColour(cairo, kWhite, 0.45);
    cairo_fill(cairo);
    // Each entry is x, y and the star's outer radius, in the cell's pixels.
    const double sparkles[][3] = {{30, 112, 7}, {128, 30, 8}, {122, 106, 5}};
    for (const auto& sparkle : sparkles) {
        StarPath(cairo, sparkle[0], sparkle[1], sparkle[2], sparkle[2] * 0.4, 0);
        SetColour(cairo, kWhite, 0.95);
        cairo_fill(cairo);
    }
}

// Uses the same tile, inner line, paw and gloss positions as PaintLitFace, so that nothing jumps
// when one picture replaces the other. A change to the layout there belongs here too. The margin
// stays unpainted, as an unlit tile has no halo.
void PaintDimFace(cairo_t* cairo, const TRgb& colour)
{
    const double x = Painter::kCellWidth / 2.0, y = Painter::kCellHeight / 2.0;
    const TRgb dim = DimLight(colour);
    TileShape(cairo, 0);
    VerticalWash(cairo, kTileMargin, Painter::kCellHeight - kTileMargin, Shade(dim, 0.12), Shade(dim, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // A pale bevel along the inner edge, and the paw print pressed in faintly.
    TileShape(cairo, 7);
    SetColour(cairo, Shade(dim, 0.35), 0.7);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    LightPaw(cairo, x, y, 46, Shade(dim, -0.2), 0.35);
    Ellipse(cairo, 44, 28, 26, 8);
    SetColour(cairo, kWhite, 0.12);
    cairo_fill(cairo);
}

} // namespace

TMinigameFloorPainter::TMinigameFloorPainter(std::string folder) : m_folder(std::move(folder))
{}

// A failed picture does not stop the rest. With eight lights there are 1 + 2 * 8 = 17 pictures, so
// the result runs from 0 to 17.
int TMinigameFloorPainter::PaintAll()
{
    int failed = PaintBackdrop("minigames/minigame_bg.png") ? 0 : 1;
    for (const TLightColour& light : kLights) {
        const std::string base = std::string("minigames/") + light.name;
        failed += PaintLight(base + "_on.png", light.colour, true) ? 0 : 1;
        failed += PaintLight(base + "_off.png", light.colour, false) ? 0 : 1;
    }
    return failed;
}

bool TMinigameFloorPainter::PaintBackdrop(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    // Floor and wall come first, then the toys on the floor; the mat is last, so that it and its
    // shadow lie over whatever they touch.
    PaintPlankFloor(cairo);
    PaintStripedWall(cairo);
    PaintToys(cairo);
    PaintMat(cairo);
    return Write(cairo, name);
}

bool TMinigameFloorPainter::PaintLight(const std::string& name, const TRgb& colour, bool lit)
{
    cairo_t* cairo = NewCanvas(kCellWidth, kCellHeight);
    if (lit) {
        PaintHalo(cairo, colour);
        PaintLitFace(cairo, colour);
    } else {
        PaintDimFace(cairo, colour);
    }
    return Write(cairo, name);
}

bool TMinigameFloorPainter::Write(cairo_t* cairo, const std::string& name)
{
    // The slash is added here, so the folder is given without one at its end. The result is passed
    // up unchanged for PaintAll to count.
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
