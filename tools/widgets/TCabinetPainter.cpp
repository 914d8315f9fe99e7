#include "tools/widgets/TCabinetPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/MedalColours.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <utility>

namespace VgArt {

namespace {

// The cabinet's parts in screen coordinates.
constexpr double kCabinetLeft = 50, kCabinetTop = 60, kCabinetRight = 730, kCabinetBottom = 580;
constexpr double kStageX = 390;
constexpr double kNicheLeft = 254, kNicheTop = 148, kNicheRight = 526, kNicheBottom = 424;
// The plaque lies across the front of the niche's and shelves' edges, between the icons
// beside it (their frames end at 237 and begin at 537) with a strip of the shelf showing on
// each side, so that it reads as a plate of its own and not as part of a button. The texts
// wrap in a 300-wide column centred on the stage; the trophies' names and descriptions are
// written short enough that their lines stay on it.
constexpr double kPlaqueTop = 328, kPlaqueBottom = 430, kPlaqueLeft = 244, kPlaqueRight = 530;
// The medal word is printed centred on (390, 345) in light metal colours, or in a mid grey
// with a black rim for a locked trophy: it stands on a near-black engraved plate, on which
// the grey reads and the rim disappears, clear of the name's first row below.
constexpr double kMedalPlateTop = 332, kMedalPlateBottom = 354, kMedalPlateHalfWidth = 62;
constexpr TRgb kMedalPlate{0.06, 0.07, 0.12};
constexpr double kShelfTop = 148, kShelfBottom = 512, kShelfInnerLeft = 248, kShelfInnerRight = 532;
constexpr double kShelfLeft = 94, kShelfRight = 686, kShelfRowTop = 434;
constexpr TRgb kCabinetWood = Mix(kPeach, kLavender, 0.35);

void PaintCabinetBody(cairo_t* cairo)
{
    RoundedRectangle(cairo, kCabinetLeft + 4, kCabinetTop + 8, kCabinetRight - kCabinetLeft, kCabinetBottom - kCabinetTop,
        32);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    RoundedRectangle(cairo, kCabinetLeft, kCabinetTop, kCabinetRight - kCabinetLeft, kCabinetBottom - kCabinetTop, 32);
    VerticalWash(cairo, kCabinetTop, kCabinetBottom, Shade(kCabinetWood, 0.35), Shade(kCabinetWood, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // The header plaque behind the title and a few bubbles along the header's right.
    RoundedRectangle(cairo, 78, 88, 214, 54, 27);
    VerticalWash(cairo, 88, 142, Shade(kSky, 0.1), Shade(kCornflower, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    const double bubbles[][3] = {{620, 100, 12}, {652, 118, 8}, {590, 122, 6}, {686, 96, 5}};
    for (const auto& bubble : bubbles)
        SoapBubble(cairo, bubble[0], bubble[1], bubble[2], 0.9);
}

// The U-shaped shelf the icon buttons sit on, with a soft hollow under each button.
void PaintShelf(cairo_t* cairo)
{
    const double corners[][2] = {{kShelfLeft, kShelfTop}, {kShelfInnerLeft, kShelfTop},
        {kShelfInnerLeft, kShelfRowTop}, {kShelfInnerRight, kShelfRowTop}, {kShelfInnerRight, kShelfTop},
        {kShelfRight, kShelfTop}, {kShelfRight, kShelfBottom}, {kShelfLeft, kShelfBottom}};
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (const auto& corner : corners)
        cairo_line_to(cairo, corner[0], corner[1]);
    cairo_close_path(cairo);
    VerticalWash(cairo, kShelfTop, kShelfBottom, Shade(kCream, 0.4), Shade(kButter, 0.45));
    SetColour(cairo, Shade(kCabinetWood, -0.45));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    const double columns[] = {135, 207, 567, 639};
    for (double x : columns) {
        for (double y = 185; y <= 473; y += 72) {
            cairo_arc(cairo, x, y + 2, 34, 0, 2 * kPi);
            SetColour(cairo, Shade(kButter, -0.1), 0.35);
            cairo_fill(cairo);
        }
    }
    for (double x = 279; x <= 495; x += 72) {
        cairo_arc(cairo, x, 475, 34, 0, 2 * kPi);
        SetColour(cairo, Shade(kButter, -0.1), 0.35);
        cairo_fill(cairo);
    }
}

// The dark niche in the middle with a spotlight falling on a round stage.
void PaintStage(cairo_t* cairo)
{
    RoundedRectangle(cairo, kNicheLeft, kNicheTop, kNicheRight - kNicheLeft, kNicheBottom - kNicheTop, 24);
    VerticalWash(cairo, kNicheTop, kNicheBottom, Shade(kLavender, -0.55), Shade(kLavender, -0.35));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    cairo_save(cairo);
    RoundedRectangle(cairo, kNicheLeft, kNicheTop, kNicheRight - kNicheLeft, kNicheBottom - kNicheTop, 24);
    cairo_clip(cairo);
    // The beam: a cone from the lamp widening to the stage, fading out downwards.
    cairo_move_to(cairo, kStageX - 22, kNicheTop);
    cairo_line_to(cairo, kStageX + 22, kNicheTop);
    cairo_line_to(cairo, kStageX + 112, 310);
    cairo_line_to(cairo, kStageX - 112, 310);
    cairo_close_path(cairo);
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, kNicheTop, 0, 310);
    cairo_pattern_add_color_stop_rgba(beam, 0.0, kButter.r, kButter.g, kButter.b, 0.55);
    cairo_pattern_add_color_stop_rgba(beam, 1.0, kButter.r, kButter.g, kButter.b, 0.12);
    cairo_set_source(cairo, beam);
    cairo_fill(cairo);
    cairo_pattern_destroy(beam);
    cairo_restore(cairo);
    // The lamp at the top of the niche.
    RoundedRectangle(cairo, kStageX - 26, kNicheTop - 6, 52, 18, 8);
    FillAndOutline(cairo, kChrome, kThinOutline);
    // The stage: a round dais whose top is lit.
    Ellipse(cairo, kStageX, 314, 104, 24);
    FillAndOutline(cairo, Shade(kLavender, -0.15), kThinOutline);
    Ellipse(cairo, kStageX, 304, 104, 24);
    cairo_pattern_t* lit = cairo_pattern_create_radial(kStageX, 300, 8, kStageX, 304, 104);
    cairo_pattern_add_color_stop_rgb(lit, 0.0, 1.0, 0.98, 0.88);
    cairo_pattern_add_color_stop_rgb(lit, 1.0, kLavender.r, kLavender.g, kLavender.b);
    cairo_set_source(cairo, lit);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(lit);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // The plaque under the stage that the name, medal and description are written on.
    // It holds the medal word at its top edge, the name and two lines of description.
    RoundedRectangle(cairo, kPlaqueLeft, kPlaqueTop, kPlaqueRight - kPlaqueLeft, kPlaqueBottom - kPlaqueTop, 10);
    VerticalWash(cairo, kPlaqueTop, kPlaqueBottom, Shade(kCream, 0.6), kCream);
    SetColour(cairo, Shade(kCabinetWood, -0.4));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, kStageX - kMedalPlateHalfWidth, kMedalPlateTop, 2 * kMedalPlateHalfWidth,
        kMedalPlateBottom - kMedalPlateTop, 6);
    SetColour(cairo, kMedalPlate);
    cairo_fill(cairo);
}

// Thin lines across the metal, like a brushed finish, darker and lighter by turns.
void BrushBands(cairo_t* cairo, const TRgb& metal, int size)
{
    for (int y = 0; y < size; y += 8) {
        cairo_rectangle(cairo, 0, y, size, 3);
        SetColour(cairo, (y / 8) % 2 == 0 ? Shade(metal, 0.25) : Shade(metal, -0.12), 0.25);
        cairo_fill(cairo);
    }
}

} // namespace

TCabinetPainter::TCabinetPainter(std::string folder)
    : m_folder(std::move(folder))
{
}

int TCabinetPainter::PaintAll()
{
    int failed = 0;
    failed += PaintCabinet("trophies/trophies_bg.png") ? 0 : 1;
    failed += PaintLock("trophies/lock.png") ? 0 : 1;
    failed += PaintSkin("trophies/textures/locked.png", kLockedGrey, 0.1) ? 0 : 1;
    failed += PaintSkin("trophies/textures/bronze.png", kBronze, 0.3) ? 0 : 1;
    failed += PaintSkin("trophies/textures/silver.png", kSilver, 0.45) ? 0 : 1;
    failed += PaintSkin("trophies/textures/gold.png", kGold, 0.4) ? 0 : 1;
    return failed;
}

bool TCabinetPainter::PaintCabinet(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    PaintCabinetBody(cairo);
    PaintShelf(cairo);
    PaintStage(cairo);
    return Write(cairo, name);
}

bool TCabinetPainter::PaintLock(const char* name)
{
    const double middle = kLockSize / 2.0;
    cairo_t* cairo = NewCanvas(kLockSize, kLockSize);
    // The shackle, then the body with its keyhole.
    cairo_arc(cairo, middle, 20, 10, kPi, 2 * kPi);
    cairo_line_to(cairo, middle + 10, 24);
    cairo_move_to(cairo, middle - 10, 24);
    cairo_line_to(cairo, middle - 10, 20);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 8);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, kChrome);
    cairo_set_line_width(cairo, 4);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 9, 22, 30, 22, 6);
    VerticalWash(cairo, 22, 44, Shade(kLockedGrey, 0.35), Shade(kLockedGrey, -0.15));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    cairo_arc(cairo, middle, 31, 3.5, 0, 2 * kPi);
    cairo_move_to(cairo, middle - 1.8, 32);
    cairo_line_to(cairo, middle - 2.5, 39);
    cairo_line_to(cairo, middle + 2.5, 39);
    cairo_line_to(cairo, middle + 1.8, 32);
    cairo_close_path(cairo);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    return Write(cairo, name);
}

bool TCabinetPainter::PaintSkin(const char* name, const TRgb& metal, double shine)
{
    cairo_t* cairo = NewCanvas(kSkinSize, kSkinSize);
    cairo_rectangle(cairo, 0, 0, kSkinSize, kSkinSize);
    VerticalWash(cairo, 0, kSkinSize, Shade(metal, shine), Shade(metal, -0.1));
    cairo_new_path(cairo);
    BrushBands(cairo, metal, kSkinSize);
    // A broad soft gleam down the middle.
    cairo_rectangle(cairo, 0, 0, kSkinSize, kSkinSize);
    cairo_pattern_t* gleam = cairo_pattern_create_linear(0, 0, kSkinSize, 0);
    cairo_pattern_add_color_stop_rgba(gleam, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(gleam, 0.5, 1, 1, 1, shine * 0.5);
    cairo_pattern_add_color_stop_rgba(gleam, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cairo, gleam);
    cairo_fill(cairo);
    cairo_pattern_destroy(gleam);
    return Write(cairo, name);
}

bool TCabinetPainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
