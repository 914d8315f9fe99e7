#include "tools/widgets/THungryKittenPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/PetCoats.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cstring>
#include <utility>

namespace VgArt {

namespace {

using Painter = THungryKittenPainter;

// The pace of a snap and of a roll, for a player that reads them from the descriptions; the
// game sets its own.
constexpr int kSnapMilliseconds = 25;
constexpr int kRollMilliseconds = 300;

// How far the mouth is open in each frame of a snap: wide at once, slowly shut again.
constexpr double kMouthOpen[Painter::kKittenFrames] = {0.0, 0.55, 0.9, 1.0, 0.85, 0.6, 0.35, 0.12};
// How far the head lunges towards the field when the mouth is wide open.
constexpr double kLunge = 6;
// The head is drawn smaller than its picture and forward in it, towards the field, so that
// the ears of a kitten in the top-right corner stay clear of the minigames' pause and skip
// buttons there; the picture, which is the kitten's hit rectangle, keeps its size.
constexpr double kHeadScale = 0.7;
constexpr double kHeadForward = 12;

struct TFur {
    const char* name;
    const char* coat; // the pets' skin whose colours the kitten wears
};

const TFur kFurs[Painter::kFurCount] = {
    {"graw", "solidgraycat"},
    {"brown", "solidbrowncat"},
    {"orange", "solidorangecat"},
    {"white", "solidwhitecat"},
};

struct TBallColour {
    const char* name;
    TRgb colour;
};

const TBallColour kBallColours[Painter::kBallColourCount] = {
    {"blue", kCornflower},
    {"green", {0.42, 0.8, 0.46}},
    {"red", {0.94, 0.4, 0.44}},
    {"yellow", kMarigold},
};

// At an eighth of its size the ball's outline is still a pixel wide.
constexpr double kBallOutline = 8;

const TRgb kMouthInside = Shade(kRose, -0.6);

const TCoat& CoatOf(int fur)
{
    for (const TCoat& coat : kCoats) {
        if (std::strcmp(coat.name, kFurs[fur].coat) == 0)
            return coat;
    }
    return kCoats[0];
}




// The paws and the chin below the head; the chin drops as the mouth opens.
void PaintPawsAndChin(cairo_t* cairo, const TCoat& coat, double open)
{
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cairo, side * 31, 32 + 5 * open, 12, 9);
        FillAndOutline(cairo, coat.paws, kThinOutline);
        for (int toe = -1; toe <= 1; toe += 2) {
            cairo_move_to(cairo, side * 31 + toe * 4, 36 + 5 * open);
            cairo_line_to(cairo, side * 31 + toe * 4, 40 + 5 * open);
        }
        StrokeIn(cairo, kOutline, 1.2, 0.7);
    }
    if (open > 0) {
        Ellipse(cairo, 0, 28 + 18 * open, 20, 10);
        FillAndOutline(cairo, coat.muzzle, kThinOutline);
    }
}

void PaintEars(cairo_t* cairo, const TCoat& coat)
{
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cairo, side * 12, -26);
        cairo_line_to(cairo, side * 36, -54);
        cairo_line_to(cairo, side * 42, -14);
        cairo_close_path(cairo);
        FillAndOutline(cairo, coat.back, kOutlineWidth);
        cairo_move_to(cairo, side * 20, -26);
        cairo_line_to(cairo, side * 34, -44);
        cairo_line_to(cairo, side * 37, -22);
        cairo_close_path(cairo);
        FillIn(cairo, coat.earInner);
    }
}

// The eyes grow rounder and wider as the mouth opens.
void PaintEyes(cairo_t* cairo, const TCoat& coat, double open)
{
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * 17, y = -6;
        Ellipse(cairo, x, y, 7.5, 8.5 + open);
        FillAndOutline(cairo, coat.iris, kThinOutline);
        Ellipse(cairo, x, y, 3 + open * 1.5, 6.5 + open);
        FillIn(cairo, kOutline);
        Disc(cairo, x - 2.5, y - 3.5, 2.2);
        FillIn(cairo, kWhite);
    }
}

// The muzzle, the nose and the mouth: a small smile when shut, open wide with fangs and
// tongue while snapping.
void PaintMuzzle(cairo_t* cairo, const TCoat& coat, double open)
{
    Ellipse(cairo, -9, 18, 11, 9);
    Ellipse(cairo, 9, 18, 11, 9);
    FillIn(cairo, coat.muzzle);
    if (open < 0.05) {
        cairo_move_to(cairo, -8, 20);
        cairo_curve_to(cairo, -6, 25, -1, 25, 0, 17);
        cairo_curve_to(cairo, 1, 25, 6, 25, 8, 20);
        StrokeIn(cairo, kOutline, 1.6);
    } else {
        const double top = 18, bottom = 22 + 26 * open, half = 10 + 8 * open;
        cairo_move_to(cairo, -half, top);
        cairo_curve_to(cairo, -half, bottom, half, bottom, half, top);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kMouthInside, kThinOutline);
        Ellipse(cairo, 0, bottom - 7 * open, 8 * open + 2, 5 * open + 1);
        FillIn(cairo, Shade(kRose, 0.2));
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cairo, side * (half - 6), top + 1);
            cairo_line_to(cairo, side * (half - 3), top + 1);
            cairo_line_to(cairo, side * (half - 4.5), top + 4 + 4 * open);
            cairo_close_path(cairo);
            FillIn(cairo, kWhite);
        }
    }
    cairo_move_to(cairo, -5, 11);
    cairo_line_to(cairo, 5, 11);
    cairo_line_to(cairo, 0, 16);
    cairo_close_path(cairo);
    FillAndOutline(cairo, coat.nose, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        for (int whisker = -1; whisker <= 1; ++whisker) {
            cairo_move_to(cairo, side * 20, 18 + whisker * 3);
            cairo_line_to(cairo, side * 48, 14 + whisker * 9);
        }
        StrokeIn(cairo, kOutline, 1.2, 0.75);
    }
}

// The head upright about the origin, ears up and mouth down.
void PaintUprightHead(cairo_t* cairo, const TCoat& coat, double open)
{
    Ellipse(cairo, 3, 4, 44, 38);
    FillIn(cairo, kOutline, 0.15);
    PaintPawsAndChin(cairo, coat, open);
    PaintEars(cairo, coat);
    Ellipse(cairo, 0, -2, 42, 36);
    FillAndOutline(cairo, coat.main, kOutlineWidth);
    Ellipse(cairo, 0, -24, 20, 9);
    FillIn(cairo, coat.back, 0.8);
    PaintEyes(cairo, coat, open);
    PaintMuzzle(cairo, coat, open);
}

} // namespace

THungryKittenPainter::THungryKittenPainter(std::string folder) : m_folder(std::move(folder))
{}

const char* THungryKittenPainter::FurName(int fur)
{
    return kFurs[fur].name;
}

const char* THungryKittenPainter::BallName(int colour)
{
    return kBallColours[colour].name;
}

void THungryKittenPainter::PaintKitten(cairo_t* cairo, int fur, int frame)
{
    const double open = kMouthOpen[frame];
    cairo_save(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // Upright the mouth points down (+y); a quarter turn points it along -x.
    cairo_translate(cairo, kKittenSize / 2.0 - kHeadForward - kLunge * open, kKittenSize / 2.0);
    cairo_rotate(cairo, kPi / 2);
    cairo_scale(cairo, kHeadScale, kHeadScale);
    PaintUprightHead(cairo, CoatOf(fur), open);
    cairo_restore(cairo);
}

void THungryKittenPainter::PaintBall(cairo_t* cairo, int colour, int frame)
{
    const TRgb& base = kBallColours[colour].colour;
    const double middle = kBallSize / 2.0, radius = middle - kBallOutline / 2;
    cairo_save(cairo);
    Disc(cairo, middle, middle, radius);
    cairo_pattern_t* shade = cairo_pattern_create_radial(middle - 20, middle - 20, 8, middle, middle, radius);
    const TRgb light = Shade(base, 0.35), dark = Shade(base, -0.15);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cairo, shade);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(shade);
    cairo_save(cairo);
    cairo_clip(cairo);
    // The band across the direction of travel moves on from one frame to the next.
    const double band = middle + (frame == 0 ? -22 : 22);
    cairo_rectangle(cairo, band - 13, 0, 26, kBallSize);
    FillIn(cairo, kWhite, 0.85);
    cairo_restore(cairo);
    Disc(cairo, middle, middle, radius);
    StrokeIn(cairo, kOutline, kBallOutline);
    Ellipse(cairo, middle - 22, middle - 26, 14, 9);
    FillIn(cairo, kWhite, 0.7);
    cairo_restore(cairo);
}

int THungryKittenPainter::PaintAll()
{
    int failed = 0;
    for (int fur = 0; fur < kFurCount; ++fur)
        failed += PaintKittenSheet(fur) ? 0 : 1;
    for (int colour = 0; colour < kBallColourCount; ++colour)
        failed += PaintBallSheet(colour) ? 0 : 1;
    return failed;
}

bool THungryKittenPainter::PaintKittenSheet(int fur)
{
    const TAnimationSheet sheet{kKittenSize, kKittenSize, 4, kKittenFrames, kSnapMilliseconds};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        PaintKitten(cairo, fur, frame);
        cairo_restore(cairo);
    }
    const std::string base = m_folder + "/minigames/hpc/hungry_cat_" + FurName(fur);
    return WriteCanvasPng(cairo, base + ".png") && WriteAnimationDescription(base + ".xml", base + ".png", sheet);
}

bool THungryKittenPainter::PaintBallSheet(int colour)
{
    const TAnimationSheet sheet{kBallSize, kBallSize, kBallFrames, kBallFrames, kRollMilliseconds};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        PaintBall(cairo, colour, frame);
        cairo_restore(cairo);
    }
    const std::string base = m_folder + "/minigames/hpc/ball_" + BallName(colour);
    return WriteCanvasPng(cairo, base + ".png") && WriteAnimationDescription(base + ".xml", base + ".png", sheet);
}

} // namespace VgArt
