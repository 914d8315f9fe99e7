/*
 * Builds both layers from one set of constants worked out round the canvas's centre, so the
 * shadow, screen, bezel, gloss, plate and bulbs line up although they are drawn on two separate
 * canvases. PaintAll makes the bottom layer and then the top one; each starts a canvas, paints
 * from back to front and passes it to Write with a name relative to the folder. The drawing
 * helpers share only the cairo context, so their order within a layer decides what covers what.
 */
#include "tools/widgets/TOptionFramePainter.h"

#include "tools/widgets/ArcadeGlass.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using Frame = TOptionFramePainter;

// With a 128 pixel canvas the centre is 64: the body covers 4 to 124 across and 4 to 122 down, the
// window 18 to 110 and 21 to 87, and the plate 14 to 114 and 92 to 112.
constexpr double kCentre = Frame::kFrameSize / 2.0;
constexpr double kBodyLeft = kCentre - Frame::kBodyHalfWidth;
constexpr double kBodyTopY = kCentre - Frame::kBodyTop;
constexpr double kBodyWidth = 2.0 * Frame::kBodyHalfWidth;
constexpr double kBodyHeight = Frame::kBodyTop + Frame::kBodyBottom;
constexpr double kBodyRadius = 16;
constexpr double kWindowLeft = kCentre - Frame::kWindowWidth / 2.0;
constexpr double kWindowTop = kCentre + Frame::kThumbOffsetY - Frame::kWindowHeight / 2.0;
constexpr double kWindowRadius = 8;
constexpr double kPlateLeft = kCentre - Frame::kPlateWidth / 2.0;
constexpr double kPlateTop = kCentre + Frame::kPlateOffsetY - Frame::kPlateHeight / 2.0;

const TRgb kBezel = Shade(kPeach, 0.45);
const TRgb kPlate = Shade(kLavender, -0.72);

void BodyPath(cairo_t* cairo, double dy = 0)
{
    RoundedRectangle(cairo, kBodyLeft, kBodyTopY + dy, kBodyWidth, kBodyHeight, kBodyRadius);
}

// The corner radius grows with the sides, so a grown outline stays parallel to the window's edge.
void WindowPath(cairo_t* cairo, double grow = 0)
{
    RoundedRectangle(cairo, kWindowLeft - grow, kWindowTop - grow, Frame::kWindowWidth + 2 * grow,
        Frame::kWindowHeight + 2 * grow, kWindowRadius + grow);
}

// Strokes 6, 4 and 2 wide overlap on the body's edge, so the shadow fades outwards over 3 pixels.
// Being 3 lower than the body, it ends at 122 + 3 + 3 = 128, exactly the canvas's bottom; a larger
// drop or ring would be cut off.
void PaintShadow(cairo_t* cairo)
{
    for (int ring = 3; ring >= 1; --ring) {
        BodyPath(cairo, 3);
        SetColour(cairo, kOutline, 0.08);
        cairo_set_line_width(cairo, ring * 2.0);
        cairo_stroke(cairo);
    }
    BodyPath(cairo, 3);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
}

// The dark screen, a little larger than the window so its edge lies under the bezel.
void PaintScreen(cairo_t* cairo)
{
    ArcadeGlass(cairo, kWindowLeft - 4, kWindowTop - 4, Frame::kWindowWidth + 8, Frame::kWindowHeight + 8,
        kWindowRadius + 4, 3, 1.0);
}

void PaintBezel(cairo_t* cairo)
{
    // Body and window form one path, and the even-odd rule leaves the inner one unfilled as the
    // hole. The wash keeps the path, so the stroke then outlines both edges.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    BodyPath(cairo);
    WindowPath(cairo);
    VerticalWash(cairo, kBodyTopY, kBodyTopY + kBodyHeight, Shade(kBezel, 0.35), Shade(kBezel, -0.08));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // The plate and bulbs are filled on this same context later, so the default rule has to come
    // back.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    // A pale bevel inside the rim and a shaded lip round the window.
    RoundedRectangle(cairo, kBodyLeft + 4, kBodyTopY + 4, kBodyWidth - 8, kBodyHeight - 8, kBodyRadius - 3);
    SetColour(cairo, kWhite, 0.55);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    WindowPath(cairo, 2.5);
    SetColour(cairo, Shade(kBezel, -0.3));
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

// A faint gloss across the window's upper left, over the thumbnail.
void PaintGloss(cairo_t* cairo)
{
    GlassGloss(cairo, kWindowLeft, kWindowTop, Frame::kWindowWidth, Frame::kWindowHeight, kWindowRadius, 0.16);
}

void PaintPlate(cairo_t* cairo)
{
    RoundedRectangle(cairo, kPlateLeft, kPlateTop, Frame::kPlateWidth, Frame::kPlateHeight, 8);
    FillAndOutline(cairo, kPlate, 1.5);
    cairo_move_to(cairo, kPlateLeft + 7, kPlateTop + 2.5);
    cairo_line_to(cairo, kPlateLeft + Frame::kPlateWidth - 7, kPlateTop + 2.5);
    SetColour(cairo, kWhite, 0.18);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

// A row of small bulbs between the body's top and the window.
void PaintBulbs(cairo_t* cairo)
{
    const TRgb bulbs[] = {kRose, kMarigold, kMint, kCornflower, kRose};
    // Halfway between 4 and 21, plus a half, puts the row at y = 13, with bulbs from x = 38 to 90.
    const double y = (kBodyTopY + kWindowTop) / 2.0 + 0.5;
    for (int bulb = 0; bulb < 5; ++bulb) {
        const double x = kCentre + (bulb - 2) * 13.0;
        cairo_arc(cairo, x, y, 3.6, 0, 2 * kPi);
        FillAndOutline(cairo, bulbs[bulb], 1.2);
        cairo_arc(cairo, x - 1.1, y - 1.1, 1.1, 0, 2 * kPi);
        SetColour(cairo, kWhite, 0.9);
        cairo_fill(cairo);
    }
}

} // namespace

TOptionFramePainter::TOptionFramePainter(std::string folder) : m_folder(std::move(folder))
{}

int TOptionFramePainter::PaintAll()
{
    int failed = PaintBottom("minigames/minigame_option_bottom.png") ? 0 : 1;
    failed += PaintTop("minigames/minigame_option_top.png") ? 0 : 1;
    return failed;
}

bool TOptionFramePainter::PaintBottom(const char* name)
{
    cairo_t* cairo = NewCanvas(kFrameSize, kFrameSize);
    PaintShadow(cairo);
    BodyPath(cairo);
    SetColour(cairo, Shade(kBezel, -0.35));
    cairo_fill(cairo);
    PaintScreen(cairo);
    return Write(cairo, name);
}

bool TOptionFramePainter::PaintTop(const char* name)
{
    cairo_t* cairo = NewCanvas(kFrameSize, kFrameSize);
    PaintBezel(cairo);
    PaintGloss(cairo);
    PaintPlate(cairo);
    PaintBulbs(cairo);
    return Write(cairo, name);
}

bool TOptionFramePainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
