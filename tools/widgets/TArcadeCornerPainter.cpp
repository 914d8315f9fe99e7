/*
 * Builds one picture in painter's order and writes it as a PNG. PaintAll calls PaintBackdrop,
 * which makes the canvas and hands its Cairo context to one helper per object, from the wall
 * forward to the cabinet, so later shapes cover earlier ones. The helpers share that context and
 * the layout constants below; a line cap, dash pattern or path left behind by one carries into the
 * next. Holder rows and the glass size follow the class's public constants, while many small
 * details use plain pixel positions that must be moved by hand.
 */
#include "tools/widgets/TArcadeCornerPainter.h"

#include "tools/widgets/ArcadeGlass.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/TOptionFramePainter.h"
#include "tools/widgets/WallDecor.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using Corner = TArcadeCornerPainter;
using Frame = TOptionFramePainter;

constexpr double kWidth = Corner::kScreenWidth;
constexpr double kHeight = Corner::kScreenHeight;

// The boards of holders: each reaches past its edge of the screen and below its bottom.
constexpr double kBoardTop = 48;
// With the columns at 65 and 735 the inner edges fall at x 133 and 667, which leaves the score
// board's right edge at 664 just clear of the right board.
constexpr double kBoardInner = 68; // from the column's centre to the board's inner edge
constexpr double kHolderMargin = 3;

// The cabinet between the boards.
constexpr double kCabinetLeft = 180, kCabinetRight = 620, kCabinetTop = 150;
// Half the glass size is taken from its centre (400, 330): 400 - 160 = 240 and 330 - 110 = 220, so
// the glass ends at (560, 440). With the bezel's margin it spans y 206 to 454, between the
// marquee's foot at 200 and the deck's top at 482.
constexpr double kGlassLeft = 400 - Corner::kGlassWidth / 2.0, kGlassTop = 330 - Corner::kGlassHeight / 2.0;
constexpr double kBezelMargin = 14;
constexpr double kDeckLeft = 190, kDeckRight = 610, kDeckTop = 482;
constexpr double kFloorTop = 560;

// The score board at the top right.
constexpr double kBoardLeft = 524, kBoardRight = 664, kScoreTop = 62, kScoreBottom = 140;

// Negative amounts darken and positive ones lighten, so wall, boards and cabinet are three depths
// of one lavender and the cabinet stands out as the lightest.
const TRgb kWall = Shade(kLavender, -0.52);
const TRgb kBoardColour = Shade(kLavender, -0.22);
const TRgb kCabinet = Shade(kLavender, 0.4);
const TRgb kNeon = kRose;

// The dark wall with a scatter of faint stars.
void PaintWall(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, kWidth, kHeight);
    VerticalWash(cairo, 0, kHeight, Shade(kWall, 0.06), Shade(kWall, -0.08));
    // VerticalWash keeps the path, as the strokes after it elsewhere rely on. Without this reset
    // the screen's rectangle would be filled along with the stars and veil the whole wall in
    // white.
    cairo_new_path(cairo);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 16; ++column) {
            // Odd rows shift by half a step and the remainders add a repeatable jitter, so the
            // grid doesn't show and no random source is needed. Row 1, column 3 gives x = 150 + 25
            // + 25 + 3 = 203 and, on the next line, y = 50 + 20 + 15 = 85.
            const double x = column * 50 + 25 + (row % 2) * 25 + (column * 7 % 5) * 3;
            const double y = row * 50 + 20 + (column * 11 % 7) * 3;
            StarPath(cairo, x, y, 4 + (row + column) % 3, 1.8, 0.2 * (column % 3));
        }
    }
    // The stars gather in one path and are filled once, so they share a single faint coat.
    SetColour(cairo, kWhite, 0.07);
    cairo_fill(cairo);
}

// Pastel floor tiles along the bottom, seen between the boards and the cabinet.
void PaintFloor(cairo_t* cairo)
{
    const double tile = 20;
    // The 40 pixels below the floor line take two rows of 20. The parity of row plus column picks
    // the colour, which makes a checkerboard.
    for (int row = 0; row * tile < kHeight - kFloorTop; ++row) {
        for (int column = 0; column * tile < kWidth; ++column) {
            cairo_rectangle(cairo, column * tile, kFloorTop + row * tile, tile, tile);
            SetColour(cairo, (row + column) % 2 == 0 ? Shade(kLavender, 0.15) : Shade(kSky, -0.05));
            cairo_fill(cairo);
        }
    }
    cairo_move_to(cairo, 0, kFloorTop);
    cairo_line_to(cairo, kWidth, kFloorTop);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
}

// One padded board of four holders round the column's centre x.
void PaintHolderBoard(cairo_t* cairo, double columnX)
{
    // The board runs 30 pixels past its screen edge, more than the corner radius of 22, so its
    // outer corners stay out of sight. The left one spans x -30 to 133, the right one 667 to 830.
    // Using the full screen height from y 48 likewise pushes the lower corners below the picture.
    const double left = columnX < kWidth / 2 ? -30 : columnX - kBoardInner;
    const double right = columnX < kWidth / 2 ? columnX + kBoardInner : kWidth + 30;
    RoundedRectangle(cairo, left, kBoardTop, right - left, kHeight, 22);
    VerticalWash(cairo, kBoardTop, kHeight, Shade(kBoardColour, 0.12), Shade(kBoardColour, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, left + 6, kBoardTop + 6, right - left - 12, kHeight, 17);
    const double dashes[] = {7, 5};
    cairo_set_dash(cairo, dashes, 2, 0);
    SetColour(cairo, kWhite, 0.5);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    // The dash pattern is context state, so it is switched off here; otherwise the holders' rims
    // and later outlines would come out dashed.
    cairo_set_dash(cairo, nullptr, 0, 0);
    for (int row = 0; row < Corner::kRows; ++row) {
        const double y = Corner::kFirstRowY + row * Corner::kRowStep;
        // The holder is the frame's body grown by the margin on all four sides. The body's top and
        // bottom are distances from the centre y and may differ, so the recess need not be centred
        // on y. The rows' centres fall at 120, 255, 390 and 525.
        const double holderLeft = columnX - Frame::kBodyHalfWidth - kHolderMargin;
        const double holderTop = y - Frame::kBodyTop - kHolderMargin;
        const double holderWidth = 2 * (Frame::kBodyHalfWidth + kHolderMargin);
        const double holderHeight = Frame::kBodyTop + Frame::kBodyBottom + 2 * kHolderMargin;
        RoundedRectangle(cairo, holderLeft, holderTop, holderWidth, holderHeight, 18);
        VerticalWash(cairo, holderTop, holderTop + holderHeight, Shade(kBoardColour, -0.5), Shade(kBoardColour, -0.32));
        SetColour(cairo, kOutline, 0.8);
        cairo_set_line_width(cairo, kThinOutline);
        cairo_stroke(cairo);
        // An empty holder shows a faint paw print.
        PawPrint(cairo, columnX, y + 4, Shade(kBoardColour, -0.15), 0.6);
    }
}

// A glowing outline: a wide faint stroke under a narrow bright one, keeping the path.
void NeonStroke(cairo_t* cairo, const TRgb& colour)
{
    // The round caps and joins stay set after this function returns.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double widths[] = {14, 9, 4};
    const double alphas[] = {0.12, 0.25, 1.0};
    // The passes go from wide to narrow so that the bright core ends on top. Where the first two
    // overlap, their alphas build up to 1 - 0.88 * 0.75 = 0.34, against 0.12 at the outer rim,
    // which makes the glow fall off in steps.
    for (int pass = 0; pass < 3; ++pass) {
        SetColour(cairo, pass == 2 ? Shade(colour, 0.45) : colour, alphas[pass]);
        cairo_set_line_width(cairo, widths[pass]);
        cairo_stroke_preserve(cairo);
    }
    // Dropping the path also drops the current point, so a following cairo_arc starts on its own
    // instead of being joined by a line to the last shape.
    cairo_new_path(cairo);
}

// A neon cat's head and a star on the wall at the top left.
void PaintNeonSign(cairo_t* cairo)
{
    const double x = 222, y = 116;
    CatHeadPath(cairo, x, y, 34);
    NeonStroke(cairo, kNeon);
    // Mirrors the eye and two whiskers about the head's centre line. The eye is stroked before the
    // whiskers begin, so each gets its own complete glow.
    for (const double side : {-1.0, 1.0}) {
        cairo_arc(cairo, x + side * 13, y - 2, 3.5, 0, 2 * kPi);
        NeonStroke(cairo, kNeon);
        cairo_move_to(cairo, x + side * 22, y + 10);
        cairo_line_to(cairo, x + side * 46, y + 6);
        cairo_move_to(cairo, x + side * 22, y + 15);
        cairo_line_to(cairo, x + side * 46, y + 18);
        NeonStroke(cairo, kNeon);
    }
    cairo_move_to(cairo, x - 5, y + 8);
    cairo_line_to(cairo, x, y + 12);
    cairo_line_to(cairo, x + 5, y + 8);
    NeonStroke(cairo, kNeon);
    StarPath(cairo, 160, 92, 13, 6, 0.1);
    NeonStroke(cairo, kMarigold);
}

// The light board under the score and the two counts, hung from a nail.
void PaintScoreBoard(cairo_t* cairo)
{
    const double middle = (kBoardLeft + kBoardRight) / 2;
    // The string is drawn first and ends 2 pixels below the board's top edge, so the board painted
    // over it hides both ends.
    cairo_move_to(cairo, kBoardLeft + 22, kScoreTop + 2);
    cairo_line_to(cairo, middle, kScoreTop - 18);
    cairo_line_to(cairo, kBoardRight - 22, kScoreTop + 2);
    SetColour(cairo, Shade(kCream, -0.3));
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    cairo_arc(cairo, middle, kScoreTop - 18, 3.5, 0, 2 * kPi);
    FillAndOutline(cairo, kChrome, 1.2);
    // A copy shifted by (2, 4) is the shadow; it has to come before the board that covers most of
    // it.
    RoundedRectangle(cairo, kBoardLeft + 2, kScoreTop + 4, kBoardRight - kBoardLeft, kScoreBottom - kScoreTop, 14);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    RoundedRectangle(cairo, kBoardLeft, kScoreTop, kBoardRight - kBoardLeft, kScoreBottom - kScoreTop, 14);
    VerticalWash(cairo, kScoreTop, kScoreBottom, Shade(kCream, 0.4), kCream);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, kBoardLeft + 5, kScoreTop + 5, kBoardRight - kBoardLeft - 10, kScoreBottom - kScoreTop - 10,
        10);
    SetColour(cairo, Shade(kSky, -0.15));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

// Bulbs along a line, alternating the palette's bright accents.
void PaintBulbRow(cairo_t* cairo, double x0, double x1, double y, int offset)
{
    const TRgb bulbs[] = {kRose, kMarigold, kMint, kCornflower};
    int bulb = offset;
    // The half pixel of slack keeps the last bulb if x falls slightly off through rounding. From
    // 220 to 300 this gives five bulbs. The offset must not be negative, since bulb % 4 indexes
    // the colours.
    for (double x = x0; x <= x1 + 0.5; x += 20, ++bulb) {
        cairo_arc(cairo, x, y, 4.5, 0, 2 * kPi);
        FillAndOutline(cairo, bulbs[bulb % 4], 1.3);
        cairo_arc(cairo, x - 1.4, y - 1.4, 1.4, 0, 2 * kPi);
        SetColour(cairo, kWhite, 0.9);
        cairo_fill(cairo);
    }
}

// Everything is laid out about x 400: bulbs at 220 to 300 and 500 to 580, stars at 352 and 448,
// the cat's face in the middle. The right row starts one colour later, so the two rows differ.
void PaintMarquee(cairo_t* cairo)
{
    const double left = 204, right = 596, top = 160, bottom = 200;
    RoundedRectangle(cairo, left, top, right - left, bottom - top, 14);
    RadialWash(cairo, 400, 180, 10, 200, Shade(kButter, 0.6), kButter);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    PaintBulbRow(cairo, left + 16, left + 96, (top + bottom) / 2, 0);
    PaintBulbRow(cairo, right - 96, right - 16, (top + bottom) / 2, 1);
    CatFace(cairo, 400, 182, 18, kPeach, kThinOutline);
    for (const double side : {-1.0, 1.0}) {
        StarPath(cairo, 400 + side * 48, 180, 11, 5, 0);
        FillAndOutline(cairo, kRose, 1.5);
    }
}

// The screen: a dark bezel round a glass glowing from its middle, with scan lines, a few
// faint stars and a gloss.
void PaintCabinetScreen(cairo_t* cairo)
{
    const double glassWidth = Corner::kGlassWidth, glassHeight = Corner::kGlassHeight;
    RoundedRectangle(cairo, kGlassLeft - kBezelMargin, kGlassTop - kBezelMargin, glassWidth + 2 * kBezelMargin,
        glassHeight + 2 * kBezelMargin, 22);
    FillAndOutline(cairo, Shade(kLavender, -0.68));
    // The glass goes over the bezel, the stars over the glass and the gloss last, so that its
    // shine lies across the stars too.
    ArcadeGlass(cairo, kGlassLeft, kGlassTop, glassWidth, glassHeight, 10, 4, 2.6);
    const double stars[][3] = {{290, 260, 6}, {505, 250, 8}, {330, 400, 5}, {520, 395, 6}, {400, 290, 4}};
    for (const auto& star : stars)
        StarPath(cairo, star[0], star[1], star[2], star[2] * 0.45, 0);
    SetColour(cairo, kWhite, 0.3);
    cairo_fill(cairo);
    GlassGloss(cairo, kGlassLeft, kGlassTop, glassWidth, glassHeight, 10, 0.08);
}

// The cream deck: a joystick and two buttons at its ends, plain in the middle.
void PaintDeck(cairo_t* cairo)
{
    // The height reaches far below the screen, which leaves only the upper corners visible, while
    // the wash is measured to the screen's bottom so that its full range shows.
    RoundedRectangle(cairo, kDeckLeft, kDeckTop, kDeckRight - kDeckLeft, kHeight, 18);
    VerticalWash(cairo, kDeckTop, kHeight, Shade(kCream, 0.5), kCream);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    const double stickX = 222, stickY = 506;
    Ellipse(cairo, stickX, stickY, 16, 6);
    FillAndOutline(cairo, Shade(kLavender, -0.4), kThinOutline);
    // The shaft rises from the base to y 488 and the ball, centred at 486, covers its upper end.
    Limb(cairo, stickX, stickY, stickX + 1, stickY - 10, stickX + 2, stickY - 18, 4, kChrome);
    cairo_arc(cairo, stickX + 2, stickY - 20, 7, 0, 2 * kPi);
    FillAndOutline(cairo, kRose, kThinOutline);
    cairo_arc(cairo, stickX, stickY - 22, 2, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
    const std::pair<double, TRgb> buttons[] = {{562, kCornflower}, {588, kMarigold}};
    for (const auto& button : buttons) {
        // A darker ellipse 3 pixels lower is left showing under the bright one as the button's
        // side.
        Ellipse(cairo, button.first, 504, 9, 6);
        FillAndOutline(cairo, Shade(button.second, -0.3), kThinOutline);
        Ellipse(cairo, button.first, 501, 9, 6);
        FillAndOutline(cairo, button.second, kThinOutline);
    }
}

// Paints from back to front: shadow, body, stripes, then marquee, screen and deck, which cover
// parts of the body and stripes.
void PaintCabinet(cairo_t* cairo)
{
    RoundedRectangle(cairo, kCabinetLeft + 4, kCabinetTop + 6, kCabinetRight - kCabinetLeft, kHeight, 34);
    SetColour(cairo, kOutline, 0.35);
    cairo_fill(cairo);
    RoundedRectangle(cairo, kCabinetLeft, kCabinetTop, kCabinetRight - kCabinetLeft, kHeight, 34);
    VerticalWash(cairo, kCabinetTop, kHeight, Shade(kCabinet, 0.25), kCabinet);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // Stripes down both sides.
    cairo_save(cairo);
    // The outline's stroke consumed the path, so the shape is built again as a clip that trims the
    // stripes' square tops to the rounded corners. The surrounding save and restore lift the clip
    // afterwards.
    RoundedRectangle(cairo, kCabinetLeft, kCabinetTop, kCabinetRight - kCabinetLeft, kHeight, 34);
    cairo_clip(cairo);
    const TRgb stripes[] = {kRose, kButter, kMint};
    for (int stripe = 0; stripe < 3; ++stripe) {
        // The right side mirrors the left: 13 is the inset of 8 plus the stripe's width of 5. The
        // stripes fill x 188 to 203 and 597 to 612, just outside the marquee at 204 to 596.
        for (const double x : {kCabinetLeft + 8 + stripe * 5.0, kCabinetRight - 13 - stripe * 5.0}) {
            cairo_rectangle(cairo, x, kCabinetTop, 5, kHeight);
            SetColour(cairo, stripes[stripe]);
            cairo_fill(cairo);
        }
    }
    cairo_restore(cairo);
    PaintMarquee(cairo);
    PaintCabinetScreen(cairo);
    PaintDeck(cairo);
}

} // namespace

TArcadeCornerPainter::TArcadeCornerPainter(std::string folder) : m_folder(std::move(folder))
{}

// With a single picture the count is 0 or 1; a further picture would add its own failure to it.
int TArcadeCornerPainter::PaintAll()
{
    return PaintBackdrop("minigames/minigame_story_bg.png") ? 0 : 1;
}

// The wall must come first because it covers the whole canvas. The boards and the cabinet follow
// the floor and hide the parts of it behind them.
bool TArcadeCornerPainter::PaintBackdrop(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    PaintWall(cairo);
    PaintFloor(cairo);
    PaintHolderBoard(cairo, kLeftColumnX);
    PaintHolderBoard(cairo, kRightColumnX);
    PaintNeonSign(cairo);
    PaintScoreBoard(cairo);
    PaintCabinet(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
