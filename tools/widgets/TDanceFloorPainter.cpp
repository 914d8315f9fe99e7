#include "tools/widgets/TDanceFloorPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/FloorLightColours.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

// The floor's diamond round the station's centre: the outer corners of the nine tiles
// (whose middles lie at (-1, -68) for the back tile, (+-185, -3) for the side corners and
// (-1, 61) for the front tile, each 186 x 66 across).
constexpr double kFloorMiddleX = -1.0;
constexpr double kFloorMiddleY = -3.5;
constexpr double kFloorHalfWidth = 278.0;
constexpr double kFloorHalfHeight = 97.5;
// The stage's top reaches this much further out; its front skirt is this deep.
constexpr double kStageGrowth = 1.08;
constexpr double kStageSkirtDepth = 14.0;
// The name plate on the stage's front corner, under the station's label (the data's
// "Label_Pos2").
constexpr double kPlateY = 108.0;
// A tile's diamond, a little smaller than its place so that a seam shows between tiles.
constexpr double kTileHalfWidth = 90.5;
constexpr double kTileHalfHeight = 31.6;

struct TTileColour {
    const char* name;
    TRgb colour;
    double shineSide; // -1 a shine on the left corner, +1 on the right one, 0 none
};

const TTileColour kTiles[] = {
    {"beige", kLightBeige, 0},
    {"blue", kLightBlue, 0},
    {"green", kLightGreen, 0},
    {"ltblue_left", kLightSky, -1},
    {"ltblue_right", kLightSky, 1},
    {"orange", kLightOrange, 0},
    {"pink", kLightPink, 0},
    {"purple", kLightPurple, 0},
    {"yellow", kLightYellow, 0},
};

// A closed sub-path: the diamond of the half extents round (x, y).
void Diamond(cairo_t* cairo, double x, double y, double halfWidth, double halfHeight)
{
    cairo_new_sub_path(cairo);
    cairo_move_to(cairo, x, y - halfHeight);
    cairo_line_to(cairo, x + halfWidth, y);
    cairo_line_to(cairo, x, y + halfHeight);
    cairo_line_to(cairo, x - halfWidth, y);
    cairo_close_path(cairo);
}

// The stage's front skirt under its two front edges, with a row of coloured lights.
void StageSkirt(cairo_t* cairo, double x, double y, double halfWidth, double halfHeight)
{
    cairo_move_to(cairo, x - halfWidth, y);
    cairo_line_to(cairo, x, y + halfHeight);
    cairo_line_to(cairo, x + halfWidth, y);
    cairo_line_to(cairo, x + halfWidth, y + kStageSkirtDepth);
    cairo_line_to(cairo, x, y + halfHeight + kStageSkirtDepth);
    cairo_line_to(cairo, x - halfWidth, y + kStageSkirtDepth);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kLavender, -0.35));
    const TRgb lights[] = {kRose, kMarigold, kMint, kCornflower};
    constexpr int kLightsPerEdge = 12;
    for (int side : {-1, 1}) {
        for (int light = 0; light < kLightsPerEdge; ++light) {
            const double t = (light + 0.5) / kLightsPerEdge;
            const double lx = x + side * halfWidth * (1 - t);
            const double ly = y + halfHeight * t + kStageSkirtDepth / 2;
            cairo_arc(cairo, lx, ly, 2.6, 0, 2 * kPi);
            FillAndOutline(cairo, lights[(light + (side + 1)) % 4], 1.0);
        }
    }
}

} // namespace

TDanceFloorPainter::TDanceFloorPainter(std::string folder) : m_folder(std::move(folder))
{}

int TDanceFloorPainter::PaintAll()
{
    int failed = PaintStage("counter/attitude.png") ? 0 : 1;
    for (const TTileColour& tile : kTiles) {
        const std::string base = std::string("disco_floor/") + tile.name;
        failed += PaintTile(base + "_off.png", tile.colour, tile.shineSide, false) ? 0 : 1;
        failed += PaintTile(base + "_on.png", tile.colour, tile.shineSide, true) ? 0 : 1;
    }
    return failed;
}

bool TDanceFloorPainter::PaintStage(const char* name)
{
    cairo_t* cairo = NewCanvas(kStageWidth, kStageHeight);
    const double x = kStageWidth / 2.0 + kFloorMiddleX;
    const double y = kStageHeight / 2.0 + kFloorMiddleY;
    const double halfWidth = kFloorHalfWidth * kStageGrowth;
    const double halfHeight = kFloorHalfHeight * kStageGrowth;
    StageSkirt(cairo, x, y, halfWidth, halfHeight);
    Diamond(cairo, x, y, halfWidth, halfHeight);
    VerticalWash(cairo, y - halfHeight, y + halfHeight, Shade(kLavender, 0.3), Shade(kLavender, 0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // The dark bed the tiles lie in, showing as seams between them.
    Diamond(cairo, x, y, kFloorHalfWidth + 2, kFloorHalfHeight + 1);
    FillAndOutline(cairo, Shade(kOutline, 0.2), kThinOutline);
    RoundedRectangle(cairo, kStageWidth / 2.0 - 50, kStageHeight / 2.0 + kPlateY - 11, 100, 22, 8);
    FillAndOutline(cairo, Shade(kOutline, 0.15), kThinOutline);
    return Write(cairo, name);
}

bool TDanceFloorPainter::PaintTile(const std::string& name, const TRgb& colour, double shineSide, bool lit)
{
    cairo_t* cairo = NewCanvas(kTileWidth, kTileHeight);
    const double x = kTileWidth / 2.0;
    const double y = kTileHeight / 2.0;
    Diamond(cairo, x, y, kTileHalfWidth, kTileHalfHeight);
    if (lit) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 2, x, y, kTileHalfWidth);
        const TRgb core = Shade(colour, 0.75);
        cairo_pattern_add_color_stop_rgb(glow, 0.0, core.r, core.g, core.b);
        cairo_pattern_add_color_stop_rgb(glow, 0.55, colour.r, colour.g, colour.b);
        cairo_pattern_add_color_stop_rgb(glow, 1.0, colour.r, colour.g, colour.b);
        cairo_set_source(cairo, glow);
        cairo_fill_preserve(cairo);
        cairo_pattern_destroy(glow);
    } else {
        SetColour(cairo, DimLight(colour));
        cairo_fill_preserve(cairo);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // An inner edge: a pale rim on a dark tile, a white glowing one on a lit tile.
    Diamond(cairo, x, y, kTileHalfWidth - 12, kTileHalfHeight - 4.2);
    SetColour(cairo, lit ? kWhite : Shade(colour, -0.15), lit ? 0.9 : 0.8);
    cairo_set_line_width(cairo, lit ? 2.5 : 1.5);
    cairo_stroke(cairo);
    if (shineSide != 0) {
        // The side-corner tiles catch the light on their outer corner.
        Ellipse(cairo, x + shineSide * kTileHalfWidth * 0.55, y, 16, 4.5);
        SetColour(cairo, kWhite, lit ? 0.8 : 0.3);
        cairo_fill(cairo);
    }
    if (lit) {
        const double sparkles[][3] = {{-40, -8, 7}, {34, 6, 6}, {6, -16, 4.5}};
        for (const auto& sparkle : sparkles) {
            StarPath(cairo, x + sparkle[0], y + sparkle[1], sparkle[2], sparkle[2] * 0.4, 0);
            SetColour(cairo, kWhite, 0.95);
            cairo_fill(cairo);
        }
    }
    return Write(cairo, name);
}

bool TDanceFloorPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
