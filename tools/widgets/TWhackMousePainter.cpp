#include "tools/widgets/TWhackMousePainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using Mouse = TWhackMousePainter;

// The pace for a player that reads it from the description; the game sets its own.
constexpr int kFrameMilliseconds = 125;

// The hole in the floor the mouse looks out of.
constexpr double kHoleX = Mouse::kFrameSize / 2.0;
constexpr double kHoleY = 102;
constexpr double kHoleRadiusX = 46;
constexpr double kHoleRadiusY = 15;

// How far below its full height the mouse is in each frame: it pops up, stays up while it
// looks round, and ducks a little before the loop pops it up again.
constexpr double kSunk[Mouse::kFrames] = {32, 11, 0, 0, 0, 0, 2, 14};
// Where it looks, from its full left (-1) through the front (0) to its full right (1).
constexpr double kLook[Mouse::kFrames] = {0, 0, -0.6, -1, 0, 0.6, 1, 0.4};
// Up far enough to rest its paws on the rim.
constexpr double kPawsOnRimBelow = 5;

const TRgb kFur = Mix(TRgb{0.68, 0.68, 0.71}, kLavender, 0.25);
const TRgb kPaleFur = Shade(kFur, 0.5);
const TRgb kEarPink = Shade(kRose, 0.35);
const TRgb kHoleDark = Shade(kLavender, -0.75);

// The earth round the hole, its dark inside, and the inside's far wall catching some light.
void PaintHole(cairo_t* cairo)
{
    Ellipse(cairo, kHoleX, kHoleY + 1, kHoleRadiusX + 6, kHoleRadiusY + 5);
    FillIn(cairo, Shade(kPeach, -0.45), 0.55);
    Ellipse(cairo, kHoleX, kHoleY, kHoleRadiusX, kHoleRadiusY);
    VerticalWash(cairo, kHoleY - kHoleRadiusY, kHoleY + kHoleRadiusY, kHoleDark, Shade(kHoleDark, 0.25));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
}

// Keeps what is drawn next above the hole's front rim: everything above the hole's middle and
// the hole's back half, so the mouse seems to come up out of it.
void ClipAboveFrontRim(cairo_t* cairo)
{
    cairo_move_to(cairo, 0, 0);
    cairo_line_to(cairo, Mouse::kFrameSize, 0);
    cairo_line_to(cairo, Mouse::kFrameSize, kHoleY);
    cairo_save(cairo);
    cairo_translate(cairo, kHoleX, kHoleY);
    cairo_scale(cairo, kHoleRadiusX - 1, kHoleRadiusY - 1);
    cairo_arc(cairo, 0, 0, 1, 0, kPi);
    cairo_restore(cairo);
    cairo_line_to(cairo, 0, kHoleY);
    cairo_close_path(cairo);
    cairo_clip(cairo);
}

void PaintEars(cairo_t* cairo, double headX, double headY, double look)
{
    for (int side = -1; side <= 1; side += 2) {
        // The ear on the side it looks towards turns away a little.
        const double x = headX + side * 22 - look * 3, y = headY - 21 + (side * look > 0 ? 1.5 : 0);
        Disc(cairo, x, y, 15);
        FillAndOutline(cairo, kFur, kOutlineWidth);
        Ellipse(cairo, x + look * 1.5, y + 1, 9 - (side * look > 0 ? 2 * side * look : 0), 9);
        FillIn(cairo, kEarPink);
    }
}

void PaintFace(cairo_t* cairo, double headX, double headY, double look)
{
    const double faceX = headX + look * 8;
    for (int side = -1; side <= 1; side += 2) {
        const double eyeX = faceX + side * (11 - look * side * 2), eyeY = headY - 4;
        Ellipse(cairo, eyeX, eyeY, 4.5, 5.5);
        FillIn(cairo, kOutline);
        Disc(cairo, eyeX - 1.4 + look, eyeY - 2, 1.6);
        FillIn(cairo, kWhite);
    }
    const double snoutX = headX + look * 10, snoutY = headY + 10;
    Ellipse(cairo, snoutX, snoutY, 13, 9);
    FillIn(cairo, kPaleFur);
    for (int side = -1; side <= 1; side += 2) {
        for (int whisker = -1; whisker <= 1; ++whisker) {
            cairo_move_to(cairo, snoutX + side * 9, snoutY + 1 + whisker * 2);
            cairo_line_to(cairo, snoutX + side * (30 - whisker * 2) + look * 4, snoutY - 3 + whisker * 7);
        }
        StrokeIn(cairo, kOutline, 1.1, 0.7);
    }
    cairo_move_to(cairo, snoutX - 4, snoutY + 6);
    cairo_curve_to(cairo, snoutX - 3, snoutY + 9, snoutX - 0.5, snoutY + 9, snoutX, snoutY + 5);
    cairo_curve_to(cairo, snoutX + 0.5, snoutY + 9, snoutX + 3, snoutY + 9, snoutX + 4, snoutY + 6);
    StrokeIn(cairo, kOutline, 1.3);
    Ellipse(cairo, snoutX + look * 2, snoutY + 1, 4.5, 3.5);
    FillAndOutline(cairo, kRose, 1.2);
}

// The shoulders and the head, where the frame puts them.
void PaintMouseBody(cairo_t* cairo, int frame)
{
    const double sunk = kSunk[frame], look = kLook[frame];
    const double headX = kHoleX + look * 4, headY = 60 + sunk;
    Ellipse(cairo, kHoleX, 98 + sunk, 29, 27);
    FillAndOutline(cairo, kFur, kOutlineWidth);
    Ellipse(cairo, kHoleX + look * 3, 101 + sunk, 16, 17);
    FillIn(cairo, kPaleFur);
    PaintEars(cairo, headX, headY, look);
    Ellipse(cairo, headX, headY, 27, 24);
    FillAndOutline(cairo, kFur, kOutlineWidth);
    Ellipse(cairo, headX - 9, headY - 13, 8, 4);
    FillIn(cairo, kWhite, 0.4);
    PaintFace(cairo, headX, headY, look);
}

// The front rim over the mouse's lower body, and its paws on the rim while it is up.
void PaintFrontRim(cairo_t* cairo, int frame)
{
    cairo_save(cairo);
    cairo_translate(cairo, kHoleX, kHoleY);
    cairo_scale(cairo, kHoleRadiusX, kHoleRadiusY);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 0, 0, 1, 0.05, kPi - 0.05);
    cairo_restore(cairo);
    StrokeIn(cairo, kOutline, kOutlineWidth);
    if (kSunk[frame] >= kPawsOnRimBelow)
        return;
    for (int side = -1; side <= 1; side += 2) {
        const double x = kHoleX + side * 17 + kLook[frame] * 2, y = kHoleY + kHoleRadiusY - 5;
        Ellipse(cairo, x, y, 8, 5);
        FillAndOutline(cairo, kPaleFur, kThinOutline);
        for (int toe = -1; toe <= 1; toe += 2) {
            cairo_move_to(cairo, x + toe * 2.5, y + 1);
            cairo_line_to(cairo, x + toe * 2.5, y + 4);
        }
        StrokeIn(cairo, kOutline, 1.0, 0.7);
    }
}

} // namespace

TWhackMousePainter::TWhackMousePainter(std::string folder) : m_folder(std::move(folder))
{}

void TWhackMousePainter::PaintMouse(cairo_t* cairo, int frame)
{
    cairo_save(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    PaintHole(cairo);
    cairo_save(cairo);
    ClipAboveFrontRim(cairo);
    PaintMouseBody(cairo, frame);
    cairo_restore(cairo);
    PaintFrontRim(cairo, frame);
    cairo_restore(cairo);
}

int TWhackMousePainter::PaintAll()
{
    const TAnimationSheet sheet{kFrameSize, kFrameSize, 4, kFrames, kFrameMilliseconds};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        PaintMouse(cairo, frame);
        cairo_restore(cairo);
    }
    const std::string base = m_folder + "/minigames/mouse";
    const bool written = WriteCanvasPng(cairo, base + ".png")
        && WriteAnimationDescription(base + ".xml", base + ".png", sheet);
    return written ? 0 : 1;
}

} // namespace VgArt
