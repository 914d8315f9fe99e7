#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"

#include <cmath>

// The lattice of the seven-hex boards, laid on a 7 x 7 floor grid whose tiles are the
// lattice points. Tile (x, y) lies at kOrigin + x * kXStep + y * kYStep, so that tile (3, 3),
// the centre, lies at (400, 275) and every neighbour lies 80 units away.
namespace HexLattice {

constexpr int kGridSize = 7;
constexpr float kStep = 80.0f;
// The angle of the second step: the 60 degrees of a hexagon.
constexpr float kYStepAngle = 1.0472f;
constexpr int kCentreTile = 3;
constexpr float kCentreX = 400.0f;
constexpr float kCentreY = 275.0f;

inline Velt::TVec2 XStep()
{
    return Velt::TVec2(kStep, 0.0f);
}

inline Velt::TVec2 YStep()
{
    return Velt::TVec2(kStep * std::cos(kYStepAngle), kStep * std::sin(kYStepAngle));
}

inline Velt::TVec2 Origin()
{
    const Velt::TVec2 x = XStep();
    const Velt::TVec2 y = YStep();
    return Velt::TVec2(kCentreX - kCentreTile * (x.x + y.x), kCentreY - kCentreTile * (x.y + y.y));
}

// The six neighbour offsets N0 to N5, always taken in this order (indices modulo 6): on the
// screen up-left, left, down-left, down-right, right, up-right. The corners of a hex at H
// are H + Nk; its edges join H + Nk and H + N(k + 1).
constexpr int kNeighbourCount = 6;
constexpr Velt::TPoint kNeighbours[kNeighbourCount] = {{0, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}};

inline Velt::TPoint Neighbour(const Velt::TPoint& point, int k)
{
    const Velt::TPoint& offset = kNeighbours[((k % kNeighbourCount) + kNeighbourCount) % kNeighbourCount];
    return Velt::TPoint(point.x + offset.x, point.y + offset.y);
}

// The centres of the seven hexes, in board order: the top of the ring, its upper left and
// right, the centre, its lower left and right, the bottom.
constexpr int kHexCount = 7;
constexpr Velt::TPoint kHexCentres[kHexCount] = {{4, 1}, {2, 2}, {5, 2}, {3, 3}, {1, 4}, {4, 4}, {2, 5}};

} // namespace HexLattice
