#include "tools/widgets/TBoardFlagPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using Flag = TBoardFlagPainter;

// Outlines four times the usual width: the game shows the flags at a quarter of their size.
constexpr double kFlagOutline = 4 * kThinOutline;
constexpr double kEmblemOutline = 2.5 * kThinOutline;

constexpr double kStandingScale = 0.55;
constexpr double kPoleHalfWidth = 8;
constexpr double kPoleTop = 34;
constexpr double kClothLeft = Flag::kFootX + kPoleHalfWidth - 2;
constexpr double kClothTop = 46, kClothRight = 244, kClothBottom = 150;
// The emblem's badge in the cloth's middle.
constexpr double kBadgeX = 190, kBadgeY = 98, kBadgeRadius = 40;

const TRgb kPoleWood = Shade(kPeach, -0.25);

void PaintPole(cairo_t* cairo)
{
    Ellipse(cairo, Flag::kFootX, Flag::kFootY, 30, 10);
    FillAndOutline(cairo, Shade(kLavender, -0.2), kFlagOutline * 0.75);
    RoundedRectangle(cairo, Flag::kFootX - kPoleHalfWidth, kPoleTop, 2 * kPoleHalfWidth, Flag::kFootY - kPoleTop,
        kPoleHalfWidth);
    FillAndOutline(cairo, kPoleWood, kFlagOutline * 0.75);
    cairo_arc(cairo, Flag::kFootX, kPoleTop - 4, 14, 0, 2 * kPi);
    FillAndOutline(cairo, kMarigold, kFlagOutline * 0.75);
    cairo_arc(cairo, Flag::kFootX - 4, kPoleTop - 8, 4, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.85);
    cairo_fill(cairo);
}

// The cloth waving from the pole, with a lighter fold near its middle.
void PaintCloth(cairo_t* cairo, const TRgb& cloth)
{
    cairo_move_to(cairo, kClothLeft, kClothTop);
    cairo_curve_to(cairo, 170, kClothTop - 14, 200, kClothTop + 12, kClothRight, kClothTop - 2);
    cairo_curve_to(cairo, kClothRight - 6, 80, kClothRight + 6, 118, kClothRight, kClothBottom - 4);
    cairo_curve_to(cairo, 200, kClothBottom + 10, 170, kClothBottom - 14, kClothLeft, kClothBottom);
    cairo_close_path(cairo);
    VerticalWash(cairo, kClothTop, kClothBottom, Shade(cloth, 0.2), Shade(cloth, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kFlagOutline);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
    cairo_arc(cairo, kBadgeX, kBadgeY, kBadgeRadius, 0, 2 * kPi);
    FillAndOutline(cairo, kCream, kEmblemOutline);
}

// A cat's face with whiskers, its middle at (x, y).
void WhiskeredCatFace(cairo_t* cairo, double x, double y, const TRgb& fur)
{
    CatFace(cairo, x, y, 26, fur, kEmblemOutline);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cairo, x + side * 14, y + 8);
        cairo_line_to(cairo, x + side * 34, y + 5);
        cairo_move_to(cairo, x + side * 14, y + 12);
        cairo_line_to(cairo, x + side * 34, y + 15);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2.5);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
}

// A round face with floppy ears, a light muzzle and a big nose, its middle at (x, y).
void DogFace(cairo_t* cairo, double x, double y)
{
    const TRgb fur = Shade(kPeach, -0.15), ears = Shade(kPeach, -0.45);
    cairo_arc(cairo, x, y, 24, 0, 2 * kPi);
    FillAndOutline(cairo, fur, kEmblemOutline);
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cairo);
        cairo_translate(cairo, x + side * 24, y - 4);
        cairo_rotate(cairo, side * -0.35);
        Ellipse(cairo, 0, 6, 9, 18);
        cairo_restore(cairo);
        FillAndOutline(cairo, ears, kEmblemOutline);
        cairo_arc(cairo, x + side * 9, y - 6, 3.5, 0, 2 * kPi);
        SetColour(cairo, kOutline);
        cairo_fill(cairo);
    }
    Ellipse(cairo, x, y + 10, 13, 9);
    FillAndOutline(cairo, kCream, kThinOutline * 1.5);
    Ellipse(cairo, x, y + 6, 6, 4.5);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    cairo_move_to(cairo, x, y + 10);
    cairo_line_to(cairo, x, y + 15);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

// A cat sitting sideways with a round rump and only a stub for a tail, its middle at (x, y).
void TaillessCat(cairo_t* cairo, double x, double y)
{
    const TRgb fur = Shade(kLavender, -0.1);
    cairo_arc(cairo, x + 27, y + 14, 5, 0, 2 * kPi);
    FillAndOutline(cairo, fur, kThinOutline * 1.5);
    Ellipse(cairo, x + 7, y + 12, 20, 17);
    FillAndOutline(cairo, fur, kEmblemOutline);
    CatFace(cairo, x - 11, y - 6, 14, fur, kEmblemOutline * 0.8);
    cairo_move_to(cairo, x - 2, y + 16);
    cairo_line_to(cairo, x - 2, y + 28);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2.5);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
}

} // namespace

TBoardFlagPainter::TBoardFlagPainter(std::string folder) : m_folder(std::move(folder))
{}

int TBoardFlagPainter::PaintAll()
{
    int failed = PaintFlag("minigames/sct/flags/heroflag.png", kCornflower, Emblem::kCatFace) ? 0 : 1;
    failed += PaintFlag("minigames/sct/flags/dogflag.png", kRose, Emblem::kDogFace) ? 0 : 1;
    failed += PaintFlag("minigames/sct/flags/manxflag.png", kMint, Emblem::kTaillessCat) ? 0 : 1;
    return failed;
}

bool TBoardFlagPainter::PaintFlag(const char* name, const TRgb& cloth, Emblem emblem)
{
    cairo_t* cairo = NewCanvas(kFlagSize, kFlagSize);
    // The flag stands at its foot, shrunk: on the board's top corners a full-height flag would
    // reach into the game's title above the board.
    cairo_translate(cairo, kFootX, kFootY);
    cairo_scale(cairo, kStandingScale, kStandingScale);
    cairo_translate(cairo, -kFootX, -kFootY);
    PaintPole(cairo);
    PaintCloth(cairo, cloth);
    switch (emblem) {
    case Emblem::kCatFace:
        WhiskeredCatFace(cairo, kBadgeX, kBadgeY + 4, Shade(kMarigold, 0.35));
        break;
    case Emblem::kDogFace:
        DogFace(cairo, kBadgeX, kBadgeY + 2);
        break;
    case Emblem::kTaillessCat:
        TaillessCat(cairo, kBadgeX, kBadgeY + 2);
        break;
    }
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
