#include "tools/widgets/TLivingRoomPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/PetCoats.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

// The garden view behind the window: its size and centre on the screen.
constexpr double kViewWidth = 320;
constexpr double kViewHeight = 380;
constexpr double kViewX = 270;
constexpr double kViewY = 150;

// The window in the back wall; a cat stands on its sill.
constexpr double kWindowLeft = 150;
constexpr double kWindowTop = 40;
constexpr double kWindowWidth = 240;
constexpr double kSillTop = 225;
constexpr double kWindowHeight = kSillTop - kWindowTop;

// The half wall's cap, high enough to hide the legs of the cats standing behind it, its lower
// part at the right, and the floor line.
constexpr double kHalfWallTop = 275;
constexpr double kLowWallTop = 329;
constexpr double kWallStepX = 640;
constexpr double kFloorTop = 528;

// Where the furniture in front of the hiding places has its top edge: the wall cats dive
// head first behind these, the others peek over them.
constexpr double kSofaBackTop = 455;
constexpr double kUpperCubbyTop = 338;
constexpr double kLowerCubbyTop = 438;
constexpr double kBoxTop = 497;
constexpr double kPlanterTop = 562;
constexpr double kChestLeft = 612;
constexpr double kChestTop = 470;

// The cat tree's roped post, which stands behind its cubbies so that the cats climbing down
// it pass in front of it and dive into the cubbies' open tops; the perch on top of it.
constexpr double kPostLeft = 589;
constexpr double kPostWidth = 24;
constexpr double kPerchTop = 258;
constexpr double kTreeFoot = 584;

// The score board behind the game's turned texts: its top-left corner, its size along and
// across the turn, and the turn itself, that of the texts.
constexpr double kBeamHeight = 14;
constexpr double kBoardX = 565;
constexpr double kBoardY = 30;
constexpr double kBoardLength = 252;
constexpr double kBoardDepth = 116;
constexpr double kBoardTurnDegrees = 17;
// Turned with the texts the board would reach past the screen's right edge at its top right
// corner, where the texts end a few pixels short of the edge: its right end stands square to
// the edge instead, just inside it, its bezel there as wide as elsewhere.
constexpr double kBoardRightEdge = 796;
constexpr double kBoardBezel = 9;
constexpr TRgb kBoardPanel{0.07, 0.07, 0.11};
constexpr TRgb kBoardDot{0.16, 0.16, 0.22};

constexpr TRgb kWallpaper = Mix(kLavender, kCream, 0.55);
constexpr TRgb kWood = Shade(kPeach, -0.25);
constexpr TRgb kDarkWood = Shade(kPeach, -0.45);
constexpr TRgb kLeaf = Shade(kMint, -0.3);
constexpr TRgb kDarkLeaf = Shade(kMint, -0.5);

void Cloud(cairo_t* cairo, double x, double y, double size)
{
    Ellipse(cairo, x, y, size * 1.6, size * 0.8);
    Ellipse(cairo, x - size, y + size * 0.2, size, size * 0.6);
    Ellipse(cairo, x + size * 1.1, y + size * 0.25, size * 0.9, size * 0.55);
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
}

// A leaf pointing from its stem (x, y) in the direction of the angle.
void Leaf(cairo_t* cairo, double x, double y, double length, double angle, const TRgb& colour)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_rotate(cairo, angle);
    cairo_move_to(cairo, 0, 0);
    cairo_curve_to(cairo, length * 0.3, -length * 0.3, length * 0.7, -length * 0.25, length, 0);
    cairo_curve_to(cairo, length * 0.7, length * 0.25, length * 0.3, length * 0.3, 0, 0);
    cairo_close_path(cairo);
    cairo_restore(cairo);
    FillAndOutline(cairo, colour, 2);
}

// A fan of leaves rising from (x, y) between two angles.
void LeafFan(cairo_t* cairo, double x, double y, double length, double from, double to, int leaves)
{
    for (int k = 0; k < leaves; ++k) {
        const double t = leaves > 1 ? double(k) / (leaves - 1) : 0.5;
        const double angle = from + (to - from) * t;
        Leaf(cairo, x, y, length * (0.75 + 0.25 * std::sin(k * 1.7)), angle, k % 2 == 0 ? kLeaf : kDarkLeaf);
    }
}

// A rounded flower pot whose rim is centred on (x, top).
void Pot(cairo_t* cairo, double x, double top, double width, double height, const TRgb& colour)
{
    cairo_move_to(cairo, x - width / 2, top);
    cairo_line_to(cairo, x + width / 2, top);
    cairo_line_to(cairo, x + width * 0.38, top + height);
    cairo_line_to(cairo, x - width * 0.38, top + height);
    cairo_close_path(cairo);
    FillAndOutline(cairo, colour);
    RoundedRectangle(cairo, x - width / 2 - 4, top - 6, width + 8, 14, 5);
    FillAndOutline(cairo, Shade(colour, 0.2));
}

void Book(cairo_t* cairo, double x, double bottom, double width, double height, const TRgb& colour)
{
    RoundedRectangle(cairo, x, bottom - height, width, height, 2);
    FillAndOutline(cairo, colour, 1.5);
    cairo_rectangle(cairo, x + 2, bottom - height * 0.75, width - 4, 3);
    SetColour(cairo, kCream, 0.8);
    cairo_fill(cairo);
}

// A niche of the half wall with its shelf board at the bottom and a row of books.
void Niche(cairo_t* cairo, double left, double top, double width, double height, int seed)
{
    RoundedRectangle(cairo, left, top, width, height, 10);
    FillAndOutline(cairo, Shade(kMint, -0.15));
    const TRgb colours[] = {kRose, kSky, kButter, kLavender, kPeach, kCornflower};
    double x = left + 10;
    for (int k = 0; x < left + width - 26; ++k) {
        const double bookWidth = 10 + (k + seed) % 3 * 3;
        Book(cairo, x, top + height, bookWidth, height * (0.5 + 0.08 * ((k + seed) % 4)), colours[(k + seed) % 6]);
        x += bookWidth + 1;
    }
    RoundedRectangle(cairo, left - 8, top + height - 4, width + 16, 12, 4);
    FillAndOutline(cairo, kWood);
}

void Cardboard(cairo_t* cairo, double left, double top, double width, double height)
{
    RoundedRectangle(cairo, left, top, width, height, 6);
    FillAndOutline(cairo, Mix(kPeach, kButter, 0.4));
    // The open flaps.
    cairo_move_to(cairo, left + 4, top + 2);
    cairo_line_to(cairo, left - 12, top - 14);
    cairo_line_to(cairo, left + width * 0.4, top - 10);
    cairo_line_to(cairo, left + width * 0.45, top + 2);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(Mix(kPeach, kButter, 0.4), 0.25), 2);
    cairo_rectangle(cairo, left + width / 2 - 5, top + 4, 10, height - 10);
    SetColour(cairo, Shade(kButter, -0.15), 0.7);
    cairo_fill(cairo);
}

// The back wall: wallpaper, the window on the garden (left open), its sill and curtains, and a
// framed cat picture. The cats of this layer stand behind the half wall in front of it and
// show above its cap; one stands on the sill behind a flower pot.
void BackWall(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, TLivingRoomPainter::kWidth, TLivingRoomPainter::kHeight);
    VerticalWash(cairo, 0, kLowWallTop, Shade(kWallpaper, 0.2), kWallpaper);
    cairo_new_path(cairo);
    for (double x = 20; x < TLivingRoomPainter::kWidth; x += 40) {
        cairo_rectangle(cairo, x, 0, 14, kLowWallTop);
    }
    SetColour(cairo, kWhite, 0.25);
    cairo_fill(cairo);
    // The window frame, then the pane cut out so that the garden shows through.
    RoundedRectangle(cairo, kWindowLeft - 12, kWindowTop - 12, kWindowWidth + 24, kWindowHeight + 24, 18);
    FillAndOutline(cairo, kCream);
    cairo_save(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    RoundedRectangle(cairo, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, 10);
    cairo_fill(cairo);
    cairo_restore(cairo);
    RoundedRectangle(cairo, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, 10);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    cairo_rectangle(cairo, kWindowLeft + kWindowWidth / 2 - 3, kWindowTop, 6, kWindowHeight);
    cairo_rectangle(cairo, kWindowLeft, kWindowTop + 70, kWindowWidth, 6);
    FillAndOutline(cairo, kCream, 1.5);
    // Curtains gathered at both sides.
    for (const double side : {-1.0, 1.0}) {
        const double x = side < 0 ? kWindowLeft - 22 : kWindowLeft + kWindowWidth + 22;
        cairo_move_to(cairo, x - 22, kWindowTop - 24);
        cairo_line_to(cairo, x + 22, kWindowTop - 24);
        cairo_curve_to(cairo, x + 10 * side, kWindowTop + 80, x + 30, kWindowTop + 140, x + 18, kSillTop);
        cairo_line_to(cairo, x - 18, kSillTop);
        cairo_curve_to(cairo, x - 30, kWindowTop + 140, x - 10 * side, kWindowTop + 80, x - 22, kWindowTop - 24);
        cairo_close_path(cairo);
        FillAndOutline(cairo, Shade(kRose, 0.35));
    }
    RoundedRectangle(cairo, kWindowLeft - 60, kWindowTop - 30, kWindowWidth + 120, 10, 5);
    FillAndOutline(cairo, kDarkWood, 2);
    RoundedRectangle(cairo, kWindowLeft - 24, kSillTop, kWindowWidth + 48, 16, 6);
    FillAndOutline(cairo, kWood);
    // A framed picture of a cat between the window and the score board.
    RoundedRectangle(cairo, 418, 84, 80, 70, 10);
    FillAndOutline(cairo, kButter);
    RoundedRectangle(cairo, 428, 94, 60, 50, 6);
    FillAndOutline(cairo, kSky, 2);
    CatFace(cairo, 458, 122, 16, kCatAmber, 2);
}

// Strokes the current path in a half-clear shade: the wraps of a rope, the folds of cloth.
void StrokeFaintly(cairo_t* cairo, const TRgb& colour, double width)
{
    SetColour(cairo, colour, 0.6);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

// The slanted wraps of sisal rope across a strip: a post, a mat or a rope a cat climbs.
void SisalLines(cairo_t* cairo, double left, double top, double width, double bottom, double slant)
{
    cairo_new_path(cairo);
    for (double y = top + 6; y < bottom; y += 7) {
        cairo_move_to(cairo, left + 1, y);
        cairo_line_to(cairo, left + width - 1, y + slant);
    }
    StrokeFaintly(cairo, Shade(kButter, -0.45), 1.5);
}

// A patchwork quilt hanging from a rod on the wall above the sofa: a cat climbs down it and
// slips behind the sofa's back.
void WallQuilt(cairo_t* cairo)
{
    constexpr double left = 198;
    constexpr double top = 352;
    constexpr double patch = 28;
    const TRgb patches[] = {kLavender, kButter, Shade(kSky, 0.2), kPeach, Shade(kRose, 0.45), kCream};
    RoundedRectangle(cairo, left, top, patch * 3, patch * 4, 8);
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            cairo_rectangle(cairo, left + column * patch, top + row * patch, patch, patch);
            SetColour(cairo, patches[(row * 2 + column) % 6]);
            cairo_fill(cairo);
        }
    }
    cairo_restore(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, left - 10, top - 6, patch * 3 + 20, 9, 4.5);
    FillAndOutline(cairo, kDarkWood, 2);
}

// A sisal scratching mat hung from the half wall's cap, down into the bush on the stool.
void ScratchingMat(cairo_t* cairo)
{
    constexpr double left = 434;
    constexpr double top = 252;
    constexpr double width = 46;
    constexpr double bottom = 330;
    RoundedRectangle(cairo, left, top, width, bottom - top, 8);
    FillAndOutline(cairo, Shade(kButter, -0.15), 2);
    SisalLines(cairo, left, top, width, bottom - 4, 2);
    for (const double x : {left + 8, left + width - 8}) {
        cairo_move_to(cairo, x, top - 6);
        cairo_line_to(cairo, x, top + 4);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
}

// A curtain drawn half across the lower book niche, hanging down to the cardboard box: a cat
// climbs down it into the box.
void NicheCurtain(cairo_t* cairo)
{
    constexpr double left = 376;
    constexpr double right = 430;
    constexpr double top = 416;
    constexpr double hem = 508;
    cairo_move_to(cairo, left, top);
    cairo_line_to(cairo, right, top);
    cairo_curve_to(cairo, right + 4, top + 40, right - 4, hem - 30, right + 2, hem);
    for (double x = right; x > left; x -= 9) {
        cairo_curve_to(cairo, x - 2, hem + 5, x - 7, hem + 5, x - 9, hem);
    }
    cairo_curve_to(cairo, left - 6, hem - 30, left + 4, top + 40, left, top);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kCornflower, 0.3));
    cairo_new_path(cairo);
    for (double x = left + 9; x < right; x += 9) {
        cairo_move_to(cairo, x, top + 4);
        cairo_curve_to(cairo, x - 2, top + 40, x + 2, hem - 30, x, hem - 2);
    }
    StrokeFaintly(cairo, Shade(kCornflower, -0.1), 2);
    RoundedRectangle(cairo, left - 28, top - 6, right - left + 50, 8, 4);
    FillAndOutline(cairo, kDarkWood, 2);
}

// A small wall shelf above the sofa's left arm with a cat standing on it.
void WallShelf(cairo_t* cairo)
{
    for (const double x : {112.0, 160.0}) {
        cairo_move_to(cairo, x, 406);
        cairo_line_to(cairo, x, 424);
        cairo_line_to(cairo, x + (x < 130 ? 12 : -12), 406);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kDarkWood, 2);
    }
    RoundedRectangle(cairo, 98, 400, 78, 10, 4);
    FillAndOutline(cairo, kWood, 2);
}

// The cat tree's post and the round perch on top, which the cubbies in front cover in part.
void CatTreePost(cairo_t* cairo)
{
    cairo_rectangle(cairo, kPostLeft, kPerchTop + 6, kPostWidth, kTreeFoot - kPerchTop - 6);
    FillAndOutline(cairo, Shade(kButter, -0.15), 2);
    SisalLines(cairo, kPostLeft, kPerchTop + 6, kPostWidth, kTreeFoot, 4);
    RoundedRectangle(cairo, kPostLeft - 26, kPerchTop, kPostWidth + 52, 14, 7);
    FillAndOutline(cairo, Shade(kLavender, 0.15), 2);
}

// The half wall across the room, stepping down at the right, its book niches, a flower pot on
// the window sill, the floor in front of it, and what hangs on it for the cats to climb.
void HalfWall(cairo_t* cairo)
{
    cairo_move_to(cairo, 0, kHalfWallTop);
    cairo_line_to(cairo, kWallStepX, kHalfWallTop);
    cairo_line_to(cairo, kWallStepX, kLowWallTop);
    cairo_line_to(cairo, TLivingRoomPainter::kWidth, kLowWallTop);
    cairo_line_to(cairo, TLivingRoomPainter::kWidth, kFloorTop);
    cairo_line_to(cairo, 0, kFloorTop);
    cairo_close_path(cairo);
    VerticalWash(cairo, kHalfWallTop, kFloorTop, kMint, Shade(kMint, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, -10, kHalfWallTop - 8, kWallStepX + 18, 18, 6);
    FillAndOutline(cairo, kWood);
    RoundedRectangle(cairo, kWallStepX - 8, kLowWallTop - 8, TLivingRoomPainter::kWidth - kWallStepX + 18, 18, 6);
    FillAndOutline(cairo, kWood);
    Niche(cairo, 300, 290, 110, 70, 0);
    Niche(cairo, 660, 352, 110, 64, 4);
    Niche(cairo, 350, 420, 100, 70, 2);
    cairo_rectangle(cairo, 0, kFloorTop - 14, TLivingRoomPainter::kWidth, 14);
    FillAndOutline(cairo, kCream, 2);
    cairo_rectangle(cairo, 0, kFloorTop, TLivingRoomPainter::kWidth, TLivingRoomPainter::kHeight - kFloorTop);
    VerticalWash(cairo, kFloorTop, TLivingRoomPainter::kHeight, Shade(kPeach, -0.1), kWood);
    cairo_new_path(cairo);
    for (double x = -40; x < TLivingRoomPainter::kWidth; x += 70) {
        cairo_move_to(cairo, x + 30, kFloorTop);
        cairo_line_to(cairo, x, TLivingRoomPainter::kHeight);
    }
    SetColour(cairo, kDarkWood, 0.35);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    // The pot on the sill, in front of the cat that sits there.
    LeafFan(cairo, 205, 196, 44, -2.5, -0.6, 6);
    Pot(cairo, 205, kSillTop - 28, 42, 28, kCornflower);
    WallQuilt(cairo);
    ScratchingMat(cairo);
    NicheCurtain(cairo);
    WallShelf(cairo);
    CatTreePost(cairo);
}

// A cat-tree cubby: a carpeted box with a round, dark doorway.
void Cubby(cairo_t* cairo, double left, double top, double width, double height)
{
    RoundedRectangle(cairo, left, top, width, height, 10);
    FillAndOutline(cairo, Shade(kLavender, -0.1));
    Ellipse(cairo, left + width / 2, top + height * 0.58, width * 0.24, height * 0.3);
    FillAndOutline(cairo, Shade(kLavender, -0.6), 2);
    RoundedRectangle(cairo, left - 6, top - 6, width + 12, 12, 5);
    FillAndOutline(cairo, Shade(kLavender, 0.15), 2);
}

// The sofa on the left, with its back high enough for a cat to lie along, and the cat tree
// with two cubbies in the middle of the room.
void SofaAndCatTree(cairo_t* cairo)
{
    const TRgb cover = Shade(kRose, 0.3);
    RoundedRectangle(cairo, 30, kSofaBackTop, 300, 84, 28);
    FillAndOutline(cairo, cover);
    for (const double x : {52.0, 168.0}) {
        RoundedRectangle(cairo, x, kSofaBackTop + 12, 110, 52, 18);
        FillAndOutline(cairo, Shade(cover, 0.15), 2);
    }
    RoundedRectangle(cairo, 40, 520, 280, 44, 16);
    FillAndOutline(cairo, Shade(cover, 0.1));
    for (const double x : {10.0, 292.0}) {
        RoundedRectangle(cairo, x, 488, 58, 96, 24);
        FillAndOutline(cairo, cover);
    }
    RoundedRectangle(cairo, 30, 562, 300, 24, 8);
    FillAndOutline(cairo, Shade(cover, -0.15));
    for (const double x : {46.0, 300.0}) {
        RoundedRectangle(cairo, x, 584, 14, 16, 4);
        FillAndOutline(cairo, kDarkWood, 2);
    }
    // The cat tree: a base board and two cubbies, in front of its post, whose open tops a cat
    // can dive into.
    RoundedRectangle(cairo, kPostLeft + kPostWidth / 2 - 75, kTreeFoot, 150, 14, 5);
    FillAndOutline(cairo, Shade(kLavender, -0.1), 2);
    Cubby(cairo, 535, kUpperCubbyTop, 90, 62);
    Cubby(cairo, 535, kLowerCubbyTop, 90, 62);
}

// Cushions and a blanket on the sofa, a rug with a cardboard box beside it.
void CushionsAndBox(cairo_t* cairo)
{
    Ellipse(cairo, 540, 566, 150, 26);
    FillAndOutline(cairo, Shade(kLavender, 0.1));
    Ellipse(cairo, 540, 566, 120, 18);
    SetColour(cairo, kCream, 0.6);
    cairo_set_line_width(cairo, 4);
    cairo_stroke(cairo);
    Cardboard(cairo, 325, kBoxTop, 80, 110);
    RoundedRectangle(cairo, 95, 500, 84, 48, 16);
    FillAndOutline(cairo, kSky);
    RoundedRectangle(cairo, 40, 546, 74, 60, 16);
    FillAndOutline(cairo, kLavender);
    // The blanket hanging over the front of the seat, striped.
    RoundedRectangle(cairo, 106, 560, 100, 46, 10);
    FillAndOutline(cairo, Shade(kMint, -0.1));
    cairo_new_path(cairo);
    for (double x = 118; x < 200; x += 16) {
        cairo_rectangle(cairo, x, 562, 6, 38);
    }
    SetColour(cairo, kCream, 0.7);
    cairo_fill(cairo);
    RoundedRectangle(cairo, 222, 492, 78, 54, 16);
    FillAndOutline(cairo, kButter, 2);
    HeartPath(cairo, 261, 518, 10);
    FillAndOutline(cairo, kRose, 1.5);
}

// Adds the turned board's rounded rectangle, grown by a margin at each end of its length and
// of its depth, to the path in screen coordinates.
void TurnedBoardPath(cairo_t* cairo, double along, double across, double radius)
{
    cairo_save(cairo);
    cairo_translate(cairo, kBoardX, kBoardY);
    cairo_rotate(cairo, kBoardTurnDegrees * kPi / 180.0);
    RoundedRectangle(cairo, -along, -across, kBoardLength + 2 * along, kBoardDepth + 2 * across, radius);
    cairo_restore(cairo);
}

// Clips what follows to the screen left of x.
void ClipLeftOf(cairo_t* cairo, double x)
{
    cairo_rectangle(cairo, 0, 0, x, TLivingRoomPainter::kHeight);
    cairo_clip(cairo);
}

// The score board hanging from the ceiling beam, turned with the texts that light on it: a
// bezel round a dark panel of unlit dots, its right end square to the screen's edge.
void ScoreBoard(cairo_t* cairo)
{
    const double turn = kBoardTurnDegrees * kPi / 180.0;
    for (const double u : {24.0, 206.0}) {
        const double x = kBoardX + u * std::cos(turn) + 12 * std::sin(turn);
        const double y = kBoardY + u * std::sin(turn) - 12 * std::cos(turn);
        cairo_move_to(cairo, x, kBeamHeight);
        cairo_line_to(cairo, x, y);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    cairo_save(cairo);
    ClipLeftOf(cairo, kBoardRightEdge);
    TurnedBoardPath(cairo, 16, 12, 14);
    FillAndOutline(cairo, kCharcoalFur);
    // The outline along the square end, inside the bezel.
    TurnedBoardPath(cairo, 16, 12, 14);
    cairo_clip(cairo);
    cairo_move_to(cairo, kBoardRightEdge - kOutlineWidth / 2, 0);
    cairo_line_to(cairo, kBoardRightEdge - kOutlineWidth / 2, TLivingRoomPainter::kHeight);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    cairo_restore(cairo);
    cairo_save(cairo);
    ClipLeftOf(cairo, kBoardRightEdge - kBoardBezel);
    TurnedBoardPath(cairo, 6, 3, 6);
    SetColour(cairo, kBoardPanel);
    cairo_fill(cairo);
    cairo_translate(cairo, kBoardX, kBoardY);
    cairo_rotate(cairo, turn);
    for (double v = 2; v < kBoardDepth; v += 6) {
        for (double u = -2; u < kBoardLength + 4; u += 6) {
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, u, v, 1.2, 0, 2 * kPi);
        }
    }
    SetColour(cairo, kBoardDot);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// An open hatch in the ceiling beam: a cat peeks down out of it, its front paws on the rim.
void CeilingHatch(cairo_t* cairo)
{
    RoundedRectangle(cairo, 318, -12, 72, 34, 12);
    FillAndOutline(cairo, kWood);
    Ellipse(cairo, 354, 2, 22, 9);
    FillAndOutline(cairo, Shade(kPeach, -0.75), 2);
}

// A sisal rope with a pompom hanging from the beam over the score board's corner, which a cat
// climbs.
void RopeToy(cairo_t* cairo)
{
    RoundedRectangle(cairo, 535, kBeamHeight - 2, 10, 82, 5);
    FillAndOutline(cairo, Shade(kButter, -0.15), 2);
    SisalLines(cairo, 535, kBeamHeight, 10, kBeamHeight + 76, 3);
    Disc(cairo, 540, kBeamHeight + 86, 8);
    FillAndOutline(cairo, kRose, 2);
}

// A trapeze bar swinging on two ropes from the curtain rail in front of the window: a cat
// hangs upside down from it by its hind legs.
void Trapeze(cairo_t* cairo)
{
    constexpr double barY = 182;
    for (const double x : {272.0, 328.0}) {
        cairo_move_to(cairo, x, kWindowTop - 22);
        cairo_line_to(cairo, x, barY);
    }
    SetColour(cairo, Shade(kButter, -0.3));
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 264, barY - 4, 72, 9, 4.5);
    FillAndOutline(cairo, kRose, 2);
}

// The front row: the ceiling beam with its hatch, the score board with the rope toy over its
// corner, the trapeze, a bushy plant on a stool, a flower planter and a chest of drawers on the
// right.
void FrontRow(cairo_t* cairo)
{
    cairo_rectangle(cairo, -4, -4, TLivingRoomPainter::kWidth + 8, kBeamHeight + 4);
    FillAndOutline(cairo, kDarkWood);
    CeilingHatch(cairo);
    ScoreBoard(cairo);
    RopeToy(cairo);
    Trapeze(cairo);
    // The stool a cat lies on, and the bush in its pot behind that cat.
    for (const double x : {414.0, 490.0}) {
        RoundedRectangle(cairo, x, 430, 8, 168, 3);
        FillAndOutline(cairo, kDarkWood, 2);
    }
    Ellipse(cairo, 446, 334, 54, 42);
    FillAndOutline(cairo, kDarkLeaf);
    LeafFan(cairo, 470, 384, 80, -2.9, -1.3, 8);
    LeafFan(cairo, 470, 384, 56, -2.4, -0.4, 6);
    Pot(cairo, 470, 382, 42, 38, kSky);
    RoundedRectangle(cairo, 402, 420, 108, 12, 6);
    FillAndOutline(cairo, kWood);
    // The planter along the bottom, flowers on top.
    for (double x = 436; x < 636; x += 20) {
        Leaf(cairo, x, kPlanterTop + 6, 28, -1.9 + 0.2 * std::sin(x), kLeaf);
    }
    const TRgb flowers[] = {kRose, kButter, kWhite, kLavender};
    int flower = 0;
    for (double x = 446; x < 636; x += 40, ++flower) {
        Disc(cairo, x, kPlanterTop - 6 + 4 * std::sin(x * 0.3), 7);
        FillAndOutline(cairo, flowers[flower % 4], 1.5);
        Disc(cairo, x, kPlanterTop - 6 + 4 * std::sin(x * 0.3), 2.5);
        SetColour(cairo, kMarigold);
        cairo_fill(cairo);
    }
    RoundedRectangle(cairo, 425, kPlanterTop, 215, 100, 8);
    FillAndOutline(cairo, Shade(kMint, -0.2));
    // The chest of drawers, a small plant on it.
    LeafFan(cairo, 760, kChestTop - 26, 36, -2.6, -0.5, 5);
    Pot(cairo, 760, kChestTop - 28, 30, 28, kRose);
    RoundedRectangle(cairo, kChestLeft, kChestTop, TLivingRoomPainter::kWidth - kChestLeft + 20, 190, 10);
    FillAndOutline(cairo, kPeach);
    for (double y = kChestTop + 14; y < 590; y += 50) {
        RoundedRectangle(cairo, kChestLeft + 12, y, 170, 40, 6);
        FillAndOutline(cairo, Shade(kPeach, 0.2), 2);
        Disc(cairo, kChestLeft + 97, y + 20, 5);
        FillAndOutline(cairo, kChrome, 1.5);
    }
}

} // namespace

TLivingRoomPainter::TLivingRoomPainter(std::string folder) : m_folder(std::move(folder)) {}

void TLivingRoomPainter::PaintLayer(cairo_t* cairo, int layer)
{
    switch (layer) {
    case 1:
        BackWall(cairo);
        break;
    case 2:
        HalfWall(cairo);
        break;
    case 3:
        SofaAndCatTree(cairo);
        break;
    case 4:
        CushionsAndBox(cairo);
        break;
    case 5:
        FrontRow(cairo);
        break;
    default:
        break;
    }
}

void TLivingRoomPainter::PaintSky(cairo_t* cairo)
{
    // Only the top of the view: it fades out above the garden's hills.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 190);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, kCornflower.r, kCornflower.g, kCornflower.b, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, kSky.r, kSky.g, kSky.b, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, kSky.r, kSky.g, kSky.b, 0.0);
    cairo_rectangle(cairo, 0, 0, kViewWidth, 190);
    cairo_set_source(cairo, fade);
    cairo_fill(cairo);
    cairo_pattern_destroy(fade);
    Disc(cairo, 250, 110, 22);
    FillAndOutline(cairo, kButter, 2);
    Cloud(cairo, 110, 100, 16);
    Cloud(cairo, 200, 150, 12);
    // Two birds.
    for (const double x : {150.0, 176.0}) {
        cairo_move_to(cairo, x - 8, 126 + (x - 150) * 0.2);
        cairo_curve_to(cairo, x - 4, 120, x, 122, x, 127 + (x - 150) * 0.2);
        cairo_curve_to(cairo, x, 122, x + 4, 120, x + 8, 126 + (x - 150) * 0.2);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

void TLivingRoomPainter::PaintRoom(cairo_t* cairo)
{
    // The garden behind the window: the sky, then green hills.
    cairo_save(cairo);
    cairo_translate(cairo, kViewX - kViewWidth / 2, kViewY - kViewHeight / 2);
    cairo_rectangle(cairo, 0, 0, kViewWidth, kViewHeight);
    VerticalWash(cairo, 0, kViewHeight, kSky, kCream);
    cairo_new_path(cairo);
    cairo_move_to(cairo, 0, 240);
    cairo_curve_to(cairo, 80, 200, 200, 260, kViewWidth, 220);
    cairo_line_to(cairo, kViewWidth, kViewHeight);
    cairo_line_to(cairo, 0, kViewHeight);
    cairo_close_path(cairo);
    SetColour(cairo, Shade(kMint, -0.1));
    cairo_fill(cairo);
    PaintSky(cairo);
    cairo_restore(cairo);
    // A few cats peeking out between the layers.
    const struct {
        int layer;
        double x, y;
        TRgb fur;
    } peeking[] = {{1, 370, 215, kCatAmber}, {1, 701, 266, kCharcoalFur}, {2, 240, 430, kSnowFur},
        {3, 245, 484, kTan}, {4, 730, 404, kCharcoalFur}, {4, 630, 404, kCatAmber}, {4, 480, 490, kSnowFur},
        {5, 430, 396, kTan}};
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        // Each layer on its own, so that the back wall's cleared window leaves the garden.
        cairo_push_group(cairo);
        PaintLayer(cairo, layer);
        cairo_pop_group_to_source(cairo);
        cairo_paint(cairo);
        for (const auto& cat : peeking) {
            if (cat.layer == layer) {
                CatFace(cairo, cat.x, cat.y, 24, cat.fur, 2.5);
            }
        }
    }
}

bool TLivingRoomPainter::PaintPreview(
    const std::string& name, int width, int height, double left, double top, double scale)
{
    cairo_t* cairo = NewCanvas(width, height);
    cairo_scale(cairo, scale, scale);
    cairo_translate(cairo, -left, -top);
    PaintRoom(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

int TLivingRoomPainter::PaintAll()
{
    int failed = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        cairo_t* cairo = NewCanvas(kWidth, kHeight);
        PaintLayer(cairo, layer);
        const std::string name = "/minigames/cns/cns_layer_" + std::to_string(layer) + ".png";
        failed += WriteCanvasPng(cairo, m_folder + name) ? 0 : 1;
    }
    cairo_t* sky = NewCanvas(int(kViewWidth), int(kViewHeight));
    PaintSky(sky);
    failed += WriteCanvasPng(sky, m_folder + "/seasons/season1_top.png") ? 0 : 1;
    // The screenshot shows the room's whole width; the thumbnail the sofa and the half wall.
    failed += PaintPreview("minigames/minigame_8_screenshot.png", kScreenshotWidth, kScreenshotHeight, 0, 25,
                  double(kScreenshotWidth) / kWidth)
        ? 0
        : 1;
    failed += PaintPreview("minigames/minigame_8_thumb.png", kThumbWidth, kThumbHeight, 120, 300, 0.4) ? 0 : 1;
    return failed;
}

} // namespace VgArt
