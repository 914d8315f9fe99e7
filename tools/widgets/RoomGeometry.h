#pragma once

#include <cairo.h>

namespace VgArt {

// Where the shop room lies on the 800 x 600 screen, shared by the pictures drawn for it.
//
// The floor is the shop's floor grid of 14 x 16 tiles whose tile (x, y) has its point at
// (400, 140) + x (24, 12) + y (-24, 12); the tiles' edges lie half a step around their points,
// so the floor is the diamond from the top corner (400, 128) over the right (736, 296), the
// front (352, 488) and the left (16, 320). The two back walls stand on its upper edges: the
// left wall on the edge from the left corner to the top one (the grid's column x = 0), the
// right wall on the edge from the top corner to the right one (row y = 0).
//
// The left wall has the shop window: what lies outside is drawn under the wall, centred on
// (270, 150), with the street along which the cars pass and the pets walk.
namespace Room {

constexpr double kScreenWidth = 800;
constexpr double kScreenHeight = 600;

constexpr double kTopX = 400;
constexpr double kTopY = 128;
constexpr double kStepX = 24;
constexpr double kStepY = 12;
constexpr int kColumns = 14;
constexpr int kRows = 16;

// How far the floor slab's cut edge reaches below the floor's front edges.
constexpr double kSlabDepth = 14;

// The window on the left wall: between two screen columns, from above the floor line up.
constexpr double kWindowLeft = 150;
constexpr double kWindowRight = 385;
constexpr double kWindowSill = 22;   // above the floor line
constexpr double kWindowHeight = 150;

// The outside scene: its picture's size and the point the game centres it on.
constexpr int kOutsideWidth = 320;
constexpr int kOutsideHeight = 380;
constexpr double kOutsideX = 270;
constexpr double kOutsideY = 150;

// The passing car's bottom centre goes from (0, 180) to (440, 40); the walking pet's centre
// from (440, 60) to (0, 200).
constexpr double kCarFromX = 0;
constexpr double kCarFromY = 180;
constexpr double kCarToX = 440;
constexpr double kCarToY = 40;
constexpr double kWalkerFromX = 440;
constexpr double kWalkerFromY = 60;
constexpr double kWalkerToX = 0;
constexpr double kWalkerToY = 200;

// The screen height of the floor's back edge at column x: the left wall's foot left of the
// top corner, the right wall's right of it.
constexpr double FloorLineY(double x)
{
    return x <= kTopX ? kTopY + (kTopX - x) * 0.5 : kTopY + (x - kTopX) * 0.5;
}

// The car's and the walker's lines at a screen column.
constexpr double CarLineY(double x)
{
    return kCarFromY + (x - kCarFromX) * (kCarToY - kCarFromY) / (kCarToX - kCarFromX);
}
constexpr double WalkerLineY(double x)
{
    return kWalkerFromY + (x - kWalkerFromX) * (kWalkerToY - kWalkerFromY) / (kWalkerToX - kWalkerFromX);
}

// Multiplies the current transformation so that (u, v) is a point on the left wall's plane:
// u the screen column, v the height above (negative) or below the wall's foot.
inline void OnLeftWall(cairo_t* cairo)
{
    cairo_matrix_t wall;
    cairo_matrix_init(&wall, 1, -0.5, 0, 1, 0, FloorLineY(0));
    cairo_transform(cairo, &wall);
}

// The same for the right wall.
inline void OnRightWall(cairo_t* cairo)
{
    cairo_matrix_t wall;
    cairo_matrix_init(&wall, 1, 0.5, 0, 1, 0, FloorLineY(0) - kTopX);
    cairo_transform(cairo, &wall);
}

// Multiplies the current transformation so that (a, b) is the floor's tile-corner
// coordinate: (0, 0) the top corner, a along the grid's x, b along its y.
inline void OnFloor(cairo_t* cairo)
{
    cairo_matrix_t floor;
    cairo_matrix_init(&floor, kStepX, kStepY, -kStepX, kStepY, kTopX, kTopY);
    cairo_transform(cairo, &floor);
}

} // namespace Room

} // namespace VgArt
