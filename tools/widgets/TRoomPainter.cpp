#include "tools/widgets/TRoomPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/RoomGeometry.h"
#include "tools/widgets/WallDecor.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using namespace Room;

// The wainscot's height above the wall's foot and the skirting board's.
constexpr double kWainscotHeight = 52;
constexpr double kSkirtingHeight = 8;
// Every wall is drawn up to this height above its foot, past the screen's top.
constexpr double kWallTop = 400;

const TRoomPainter::TLook kRoomLooks[] = {
    // The plain salon: mint stripes, a cream wainscot, peach and cream tiles.
    {Shade(kMint, 0.35), Shade(kMint, 0.05), TRoomPainter::TPaper::kStripes, kCream, Shade(kMint, -0.3),
        Shade(kPeach, 0.35), Shade(kCream, -0.02), false, false},
    // The first upgrade: lavender paper with dots and a honey wooden floor.
    {Shade(kLavender, 0.35), Shade(kLavender, -0.05), TRoomPainter::TPaper::kDots, Shade(kSky, 0.45),
        Shade(kLavender, -0.35), Shade(kPeach, -0.12), Shade(kPeach, -0.22), true, false},
    // The second upgrade: peach paper with hearts, golden trim, mint and cream tiles and a rug.
    {Shade(kPeach, 0.45), Shade(kRose, 0.35), TRoomPainter::TPaper::kHearts, Shade(kLavender, 0.4), kMarigold,
        Shade(kMint, 0.3), Shade(kCream, 0.2), false, true},
};

const char* const kWallNames[] = {"floor/wall.png", "floor/wall_up_1.png", "floor/wall_up_2.png"};
const char* const kFloorNames[] = {"floor/floor.png", "floor/floor_up_1.png", "floor/floor_up_2.png"};

// The wallpaper's motif over the wall plane from u0 to u1 (current transformation: a wall).
void WallpaperMotif(cairo_t* cairo, const TRoomPainter::TLook& look, double u0, double u1)
{
    for (double u = u0 + 6; u < u1; u += 28) {
        switch (look.pattern) {
        case TRoomPainter::TPaper::kStripes:
            cairo_rectangle(cairo, u, -kWallTop, 10, kWallTop - kWainscotHeight);
            SetColour(cairo, look.motif);
            cairo_fill(cairo);
            break;
        case TRoomPainter::TPaper::kDots:
            for (double v = -kWainscotHeight - 20; v > -kWallTop; v -= 28) {
                const double shift = int(-v / 28) % 2 == 0 ? 0 : 14;
                cairo_arc(cairo, u + shift, v, 4, 0, 2 * kPi);
                SetColour(cairo, look.motif);
                cairo_fill(cairo);
            }
            break;
        case TRoomPainter::TPaper::kHearts:
            cairo_rectangle(cairo, u + 11, -kWallTop, 3, kWallTop - kWainscotHeight);
            SetColour(cairo, look.motif, 0.6);
            cairo_fill(cairo);
            for (double v = -kWainscotHeight - 24; v > -kWallTop; v -= 36) {
                HeartPath(cairo, u, v, 10);
                SetColour(cairo, look.motif);
                cairo_fill(cairo);
            }
            break;
        }
    }
}

// One back wall from u0 to u1 in its own plane: paper, motif, wainscot with panels, chair
// rail and skirting board, the whole a little darker when it faces away from the light.
void WallPlane(cairo_t* cairo, const TRoomPainter::TLook& look, double u0, double u1, double shade)
{
    cairo_rectangle(cairo, u0, -kWallTop, u1 - u0, kWallTop);
    SetColour(cairo, Shade(look.paper, shade));
    cairo_fill(cairo);
    WallpaperMotif(cairo, look, u0, u1);
    cairo_rectangle(cairo, u0, -kWainscotHeight, u1 - u0, kWainscotHeight);
    SetColour(cairo, Shade(look.wainscot, shade));
    cairo_fill(cairo);
    for (double u = u0 + 8; u + 40 < u1; u += 48) {
        RoundedRectangle(cairo, u, -kWainscotHeight + 10, 40, kWainscotHeight - 22, 5);
        SetColour(cairo, Shade(look.wainscot, shade - 0.08));
        cairo_fill_preserve(cairo);
        SetColour(cairo, kOutline, 0.35);
        cairo_save(cairo);
        cairo_identity_matrix(cairo);
        cairo_set_line_width(cairo, 1.5);
        cairo_stroke(cairo);
        cairo_restore(cairo);
    }
    cairo_rectangle(cairo, u0, -kWainscotHeight - 4, u1 - u0, 7);
    SetColour(cairo, look.trim);
    cairo_fill(cairo);
    cairo_rectangle(cairo, u0, -kSkirtingHeight, u1 - u0, kSkirtingHeight);
    SetColour(cairo, Shade(look.trim, -0.2));
    cairo_fill(cairo);
}

// The path of the window's opening in the left wall's plane.
void WindowOpening(cairo_t* cairo)
{
    cairo_rectangle(cairo, kWindowLeft, -kWindowSill - kWindowHeight, kWindowRight - kWindowLeft, kWindowHeight);
}

// The shop window in the left wall's plane: its frame and sill, the opening cleared, a thin
// middle bar, glints on the glass, curtains tied back at its sides and a scalloped pelmet.
void ShopWindow(cairo_t* cairo, const TRoomPainter::TLook& look)
{
    const double top = -kWindowSill - kWindowHeight;
    RoundedRectangle(cairo, kWindowLeft - 10, top - 10, kWindowRight - kWindowLeft + 20, kWindowHeight + 20, 10);
    SetColour(cairo, kCream);
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kOutlineWidth);
    WindowOpening(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
    // The glass: a faint sheen and two glints, so that the opening reads as a window.
    WindowOpening(cairo);
    SetColour(cairo, kSky, 0.12);
    cairo_fill(cairo);
    for (const double start : {kWindowLeft + 20.0, kWindowLeft + 44.0, kWindowLeft + 150.0}) {
        cairo_move_to(cairo, start, -kWindowSill - 10);
        cairo_line_to(cairo, start + 60, top + 10);
        cairo_line_to(cairo, start + 72, top + 10);
        cairo_line_to(cairo, start + 12, -kWindowSill - 10);
        cairo_close_path(cairo);
        SetColour(cairo, kWhite, 0.16);
        cairo_fill(cairo);
    }
    const double middle = (kWindowLeft + kWindowRight) / 2;
    cairo_rectangle(cairo, middle - 3, top, 6, kWindowHeight);
    SetColour(cairo, kCream);
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
    // The sill juts out under the opening.
    RoundedRectangle(cairo, kWindowLeft - 18, -kWindowSill - 2, kWindowRight - kWindowLeft + 36, 12, 4);
    SetColour(cairo, Shade(kCream, -0.08));
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
    // Curtains gathered at both sides, each tied with a band.
    const TRgb cloth = Shade(look.motif, -0.05);
    for (const int side : {-1, 1}) {
        const double edge = side < 0 ? kWindowLeft - 14 : kWindowRight + 14;
        const double inner = edge - side * 34;
        cairo_move_to(cairo, edge, top - 16);
        cairo_line_to(cairo, inner, top - 16);
        cairo_curve_to(cairo, inner, top + 50, edge - side * 8, top + 80, inner + side * 4, -kWindowSill + 4);
        cairo_line_to(cairo, edge + side * 4, -kWindowSill + 4);
        cairo_close_path(cairo);
        SetColour(cairo, cloth);
        cairo_fill_preserve(cairo);
        StrokeOnScreen(cairo, kOutline, kThinOutline);
        for (double fold = 8; fold < 30; fold += 10) {
            cairo_move_to(cairo, edge - side * fold, top - 10);
            cairo_line_to(cairo, edge - side * fold * 0.5, -kWindowSill - 4);
            StrokeOnScreen(cairo, Shade(cloth, -0.3), 1.2);
        }
        RoundedRectangle(cairo, std::min(edge, edge - side * 22) - 2, top + 82, 26, 8, 4);
        SetColour(cairo, look.trim);
        cairo_fill_preserve(cairo);
        StrokeOnScreen(cairo, kOutline, 1.5);
    }
    // The pelmet across the top: a band with a scalloped hem.
    const double left = kWindowLeft - 26, right = kWindowRight + 26;
    cairo_move_to(cairo, left, top - 30);
    cairo_line_to(cairo, right, top - 30);
    cairo_line_to(cairo, right, top - 6);
    for (double u = right; u > left + 1; u -= 20)
        cairo_arc(cairo, u - 10, top - 6, 10, 0, kPi);
    cairo_close_path(cairo);
    SetColour(cairo, Shade(cloth, 0.2));
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
}

// The floor diamond's corners on the screen, top, right, front, left.
struct TFloorCorner {
    double x;
    double y;
};
constexpr TFloorCorner kFloorTop{kTopX, kTopY};
constexpr TFloorCorner kFloorRight{kTopX + kColumns * kStepX, kTopY + kColumns * kStepY};
constexpr TFloorCorner kFloorFront{kTopX + (kColumns - kRows) * kStepX, kTopY + (kColumns + kRows) * kStepY};
constexpr TFloorCorner kFloorLeft{kTopX - kRows * kStepX, kTopY + kRows * kStepY};

void FloorDiamond(cairo_t* cairo)
{
    cairo_move_to(cairo, kFloorTop.x, kFloorTop.y);
    cairo_line_to(cairo, kFloorRight.x, kFloorRight.y);
    cairo_line_to(cairo, kFloorFront.x, kFloorFront.y);
    cairo_line_to(cairo, kFloorLeft.x, kFloorLeft.y);
    cairo_close_path(cairo);
}

// One face of the slab's cut edge below the floor edge from one corner to the next.
void SlabFace(cairo_t* cairo, const TFloorCorner& from, const TFloorCorner& to, const TRgb& colour)
{
    cairo_move_to(cairo, from.x, from.y);
    cairo_line_to(cairo, to.x, to.y);
    cairo_line_to(cairo, to.x, to.y + kSlabDepth);
    cairo_line_to(cairo, from.x, from.y + kSlabDepth);
    cairo_close_path(cairo);
    FillAndOutline(cairo, colour, kThinOutline);
}

// Tiles in a checker of the look's two colours, with soft grout (transformation: the floor).
void FloorTiles(cairo_t* cairo, const TRoomPainter::TLook& look)
{
    for (int b = 0; b < kRows; ++b) {
        for (int a = 0; a < kColumns; ++a) {
            cairo_rectangle(cairo, a, b, 1, 1);
            SetColour(cairo, (a + b) % 2 == 0 ? look.tileA : look.tileB);
            cairo_fill_preserve(cairo);
            StrokeOnScreen(cairo, Shade(look.tileA, -0.25), 1.0);
        }
    }
}

// Wooden planks running along the grid's x, their joints staggered row by row.
void FloorPlanks(cairo_t* cairo, const TRoomPainter::TLook& look)
{
    const double lengths[] = {3.0, 4.5, 2.5, 4.0, 3.5};
    for (int b = 0; b < kRows; ++b) {
        double a = -(b % 3) * 1.2;
        for (int plank = 0; a < kColumns; ++plank) {
            const double length = lengths[(b + plank) % 5];
            const double from = std::max(a, 0.0), to = std::min(a + length, double(kColumns));
            cairo_rectangle(cairo, from, b, to - from, 1);
            SetColour(cairo, (b + plank) % 2 == 0 ? look.tileA : look.tileB);
            cairo_fill_preserve(cairo);
            StrokeOnScreen(cairo, Shade(look.tileB, -0.35), 1.0);
            a += length;
        }
    }
}

// A round-cornered rug with a border in the middle of the floor.
void Rug(cairo_t* cairo)
{
    RoundedRectangle(cairo, 4.5, 5.5, 5, 5, 0.8);
    SetColour(cairo, Shade(kLavender, 0.1));
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, kOutline, kThinOutline);
    RoundedRectangle(cairo, 5, 6, 4, 4, 0.5);
    SetColour(cairo, Shade(kRose, 0.45));
    cairo_fill_preserve(cairo);
    StrokeOnScreen(cairo, Shade(kLavender, -0.3), 1.5);
    cairo_arc(cairo, 7, 8, 1.1, 0, 2 * kPi);
    SetColour(cairo, Shade(kButter, 0.2));
    cairo_fill(cairo);
}

// The light through the shop window, falling across the floor in front of it.
void WindowLight(cairo_t* cairo)
{
    const double near = (kTopX - kWindowRight) / kStepX, far = (kTopX - kWindowLeft) / kStepX;
    cairo_move_to(cairo, 0, near);
    cairo_line_to(cairo, 0, far);
    cairo_line_to(cairo, 4, far + 2.5);
    cairo_line_to(cairo, 4, near + 2.5);
    cairo_close_path(cairo);
    SetColour(cairo, kWhite, 0.18);
    cairo_fill(cairo);
}

} // namespace

TRoomPainter::TRoomPainter(std::string folder) : m_folder(std::move(folder))
{}

int TRoomPainter::PaintAll()
{
    int failed = 0;
    for (int look = 0; look < 3; ++look) {
        failed += PaintWall(kWallNames[look], kRoomLooks[look]) ? 0 : 1;
        failed += PaintFloor(kFloorNames[look], kRoomLooks[look]) ? 0 : 1;
    }
    return failed;
}

bool TRoomPainter::PaintWall(const std::string& name, const TLook& look)
{
    cairo_t* cairo = NewCanvas(int(kScreenWidth), int(kScreenHeight));
    // Below the floor: the room's surround, a deep lavender the floor slab stands out from.
    cairo_rectangle(cairo, 0, 0, kScreenWidth, kScreenHeight);
    VerticalWash(cairo, 300, kScreenHeight, Shade(kLavender, -0.3), Shade(kLavender, -0.5));
    cairo_new_path(cairo);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 11; ++column)
            PawPrint(cairo, 20 + column * 76 + (row % 2) * 38, 330 + row * 62, Shade(kLavender, -0.15), 0.45);
    }

    cairo_save(cairo);
    Room::OnLeftWall(cairo);
    WallPlane(cairo, look, 0, kTopX, -0.06);
    Bunting(cairo, 4, kWindowLeft - 30, -250);
    PawPicture(cairo, 78, -160, Shade(look.paper, 0.4));
    BottleShelf(cairo, 44, -82);
    ShopWindow(cairo, look);
    cairo_restore(cairo);

    cairo_save(cairo);
    Room::OnRightWall(cairo);
    WallPlane(cairo, look, kTopX, kScreenWidth, 0.04);
    cairo_restore(cairo);

    // The corner where the walls meet, and their feet along the floor's back edges.
    cairo_move_to(cairo, kTopX, 0);
    cairo_line_to(cairo, kTopX, kTopY);
    cairo_move_to(cairo, 0, FloorLineY(0));
    cairo_line_to(cairo, kTopX, kTopY);
    cairo_line_to(cairo, kScreenWidth, FloorLineY(kScreenWidth));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TRoomPainter::PaintFloor(const std::string& name, const TLook& look)
{
    cairo_t* cairo = NewCanvas(int(kScreenWidth), int(kScreenHeight));
    const TRgb slab = look.planks ? Shade(look.tileB, -0.3) : Shade(kPeach, -0.25);
    SlabFace(cairo, kFloorLeft, kFloorFront, Shade(slab, -0.15));
    SlabFace(cairo, kFloorFront, kFloorRight, slab);

    cairo_save(cairo);
    FloorDiamond(cairo);
    cairo_clip(cairo);
    Room::OnFloor(cairo);
    if (look.planks)
        FloorPlanks(cairo, look);
    else
        FloorTiles(cairo, look);
    WindowLight(cairo);
    if (look.rug)
        Rug(cairo);
    cairo_restore(cairo);

    FloorDiamond(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TRoomPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
