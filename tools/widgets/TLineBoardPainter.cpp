#include "tools/widgets/TLineBoardPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/WallDecor.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace VgArt {

namespace {

constexpr int kHexCount = 7;
constexpr double kCornerDistance = 80;
// Drawn a little inside its corners, so that a road fits in the seam between two hexes.
constexpr double kHexDrawnRadius = 70;

struct TPoint {
    double x, y;
};

// The hexes' middles in board order, and their soft colours.
const TPoint kHexMiddles[kHexCount]
    = {{400, 136.4}, {280, 205.7}, {520, 205.7}, {400, 275}, {280, 344.3}, {520, 344.3}, {400, 413.6}};
const TRgb kHexColours[kHexCount]
    = {kButter, kSky, kPeach, kMint, kLavender, {0.98, 0.72, 0.82}, {0.72, 0.9, 0.95}};

enum class TOwner { kNone, kPlayer, kComputer };

// Who has closed in each hex.
const TOwner kHexOwners[kHexCount] = {TOwner::kNone, TOwner::kPlayer, TOwner::kNone, TOwner::kPlayer,
    TOwner::kNone, TOwner::kNone, TOwner::kComputer};

struct TEdge {
    TPoint from, to;
    TOwner road;
};

TPoint Corner(int hex, int corner)
{
    const double angle = corner * kPi / 3;
    return {kHexMiddles[hex].x + kCornerDistance * std::cos(angle),
        kHexMiddles[hex].y + kCornerDistance * std::sin(angle)};
}

bool SamePoint(const TPoint& a, const TPoint& b)
{
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
}

// Roads the two players laid besides those round the closed hexes: the hex and the corner an
// edge starts from, and who laid it.
struct TLooseRoad {
    int hex, corner;
    TOwner owner;
};

const TLooseRoad kLooseRoads[] = {
    {0, 0, TOwner::kPlayer}, {2, 1, TOwner::kComputer}, {5, 5, TOwner::kComputer}, {4, 2, TOwner::kPlayer}};

// The board's edge between the two corners, null when there is none.
TEdge* FindEdge(std::vector<TEdge>& edges, const TPoint& a, const TPoint& b)
{
    for (TEdge& edge : edges) {
        if ((SamePoint(edge.from, a) && SamePoint(edge.to, b))
            || (SamePoint(edge.from, b) && SamePoint(edge.to, a)))
            return &edge;
    }
    return nullptr;
}

// Lays a road on the edge of the hex that starts at the corner, unless one lies there.
void LayRoad(std::vector<TEdge>& edges, int hex, int corner, TOwner owner)
{
    TEdge* edge = FindEdge(edges, Corner(hex, corner), Corner(hex, (corner + 1) % 6));
    if (edge != nullptr && edge->road == TOwner::kNone)
        edge->road = owner;
}

// Every edge of the board once, with the roads on it. A closed hex has a road on each of its
// edges; the computer laid a few of them, since whoever closes a hex need not have laid all
// its roads.
std::vector<TEdge> BoardEdges()
{
    std::vector<TEdge> edges;
    for (int hex = 0; hex < kHexCount; ++hex) {
        for (int corner = 0; corner < 6; ++corner) {
            const TPoint from = Corner(hex, corner), to = Corner(hex, (corner + 1) % 6);
            if (FindEdge(edges, from, to) == nullptr)
                edges.push_back({from, to, TOwner::kNone});
        }
    }
    for (int hex = 0; hex < kHexCount; ++hex) {
        for (int corner = 0; corner < 6 && kHexOwners[hex] != TOwner::kNone; ++corner)
            LayRoad(edges, hex, corner, corner % 3 == 2 ? TOwner::kComputer : kHexOwners[hex]);
    }
    for (const TLooseRoad& loose : kLooseRoads)
        LayRoad(edges, loose.hex, loose.corner, loose.owner);
    return edges;
}

// A closed sub-path: the flat-topped hexagon round the point.
void HexPath(cairo_t* cairo, const TPoint& middle, double radius)
{
    cairo_new_sub_path(cairo);
    for (int corner = 0; corner < 6; ++corner) {
        const double angle = corner * kPi / 3;
        cairo_line_to(cairo, middle.x + radius * std::cos(angle), middle.y + radius * std::sin(angle));
    }
    cairo_close_path(cairo);
}

// A hex with rounded corners: the round-joined outline rounds them off. A closed hex glows.
void PaintHex(cairo_t* cairo, int hex)
{
    const TPoint& middle = kHexMiddles[hex];
    const TRgb colour = kHexColours[hex];
    const bool closed = kHexOwners[hex] != TOwner::kNone;
    HexPath(cairo, middle, kHexDrawnRadius);
    const TRgb base = closed ? colour : Mix(colour, TRgb{0.62, 0.58, 0.7}, 0.3);
    VerticalWash(cairo, middle.y - kHexDrawnRadius, middle.y + kHexDrawnRadius, Shade(base, 0.35), base);
    StrokeIn(cairo, kOutline, kOutlineWidth + 4);
    HexPath(cairo, middle, kHexDrawnRadius - 2);
    VerticalWash(cairo, middle.y - kHexDrawnRadius, middle.y + kHexDrawnRadius, Shade(base, 0.35), base);
    cairo_new_path(cairo);
    HexPath(cairo, middle, kHexDrawnRadius - 10);
    StrokeIn(cairo, kWhite, 2.5, closed ? 0.85 : 0.4);
    cairo_save(cairo);
    cairo_translate(cairo, middle.x, middle.y + 6);
    cairo_scale(cairo, 2.0, 2.0);
    PawPrint(cairo, 0, 0, closed ? kWhite : Shade(base, -0.2), closed ? 0.5 : 0.35);
    cairo_restore(cairo);
}

// A road of planks across the edge, short of its corners, tinted in the blue of the player
// who laid it or bare wood for the computer.
void PaintRoad(cairo_t* cairo, const TEdge& edge)
{
    const TRgb wood = Mix(kCream, kPeach, 0.35);
    const TRgb plank = edge.road == TOwner::kPlayer ? Mix(wood, kCornflower, 0.6) : wood;
    const double dx = edge.to.x - edge.from.x, dy = edge.to.y - edge.from.y;
    cairo_save(cairo);
    cairo_translate(cairo, (edge.from.x + edge.to.x) / 2, (edge.from.y + edge.to.y) / 2);
    cairo_rotate(cairo, std::atan2(dy, dx));
    constexpr int kPlanks = 4;
    constexpr double kLength = 62, kPlankWidth = 14, kGap = 2;
    const double first = -(kPlanks * kPlankWidth + (kPlanks - 1) * kGap) / 2;
    RoundedRectangle(cairo, -kLength / 2, -4, kLength, 8, 4);
    FillAndOutline(cairo, Shade(plank, -0.25), 1.5);
    for (int index = 0; index < kPlanks; ++index) {
        const double x = first + index * (kPlankWidth + kGap), half = 8 + (index * 5 % 3 - 1);
        RoundedRectangle(cairo, x, -half, kPlankWidth, 2 * half, 2.5);
        FillAndOutline(cairo, Shade(plank, (index % 3 - 1) * 0.06), 1.5);
    }
    cairo_restore(cairo);
}

// A flag on its pole over the hex's middle: blue with a cat's face for the player, mint with a
// sitting round cat for the computer.
void PaintFlag(cairo_t* cairo, const TPoint& middle, TOwner owner)
{
    const double footX = middle.x - 12, footY = middle.y + 28;
    Ellipse(cairo, footX, footY, 12, 5);
    FillAndOutline(cairo, Shade(kLavender, -0.2), kThinOutline);
    RoundedRectangle(cairo, footX - 2.5, footY - 62, 5, 62, 2.5);
    FillAndOutline(cairo, kChrome, kThinOutline);
    Disc(cairo, footX, footY - 63, 4.5);
    FillAndOutline(cairo, kMarigold, kThinOutline);
    const TRgb cloth = owner == TOwner::kPlayer ? kCornflower : kMint;
    const double top = footY - 58, left = footX + 2;
    cairo_move_to(cairo, left, top);
    cairo_curve_to(cairo, left + 14, top - 6, left + 26, top + 6, left + 40, top);
    cairo_line_to(cairo, left + 40, top + 30);
    cairo_curve_to(cairo, left + 26, top + 36, left + 14, top + 24, left, top + 30);
    cairo_close_path(cairo);
    FillAndOutline(cairo, cloth, kThinOutline);
    const double x = left + 20, y = top + 16;
    if (owner == TOwner::kPlayer) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cairo, x + side * 3, y - 6);
            cairo_line_to(cairo, x + side * 9, y - 12);
            cairo_line_to(cairo, x + side * 9, y - 2);
            cairo_close_path(cairo);
        }
        Disc(cairo, x, y, 8);
    } else {
        Ellipse(cairo, x, y + 3, 8, 7);
        Disc(cairo, x, y - 6, 5.5);
    }
    FillIn(cairo, kWhite, 0.9);
}

// The tick on a free edge's middle, as the player can click it.
void PaintTick(cairo_t* cairo, const TEdge& edge)
{
    const double x = (edge.from.x + edge.to.x) / 2, y = (edge.from.y + edge.to.y) / 2;
    Disc(cairo, x, y, 11);
    FillAndOutline(cairo, Shade(kMint, 0.3), kThinOutline);
    cairo_move_to(cairo, x - 5, y);
    cairo_line_to(cairo, x - 1.5, y + 4.5);
    cairo_line_to(cairo, x + 5.5, y - 4.5);
    StrokeIn(cairo, Shade(kMint, -0.55), 3);
}

} // namespace

void TLineBoardPainter::PaintMidGame(cairo_t* cairo)
{
    cairo_save(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int hex = 0; hex < kHexCount; ++hex)
        PaintHex(cairo, hex);
    const std::vector<TEdge> edges = BoardEdges();
    for (const TEdge& edge : edges) {
        if (edge.road != TOwner::kNone)
            PaintRoad(cairo, edge);
    }
    for (int hex = 0; hex < kHexCount; ++hex) {
        if (kHexOwners[hex] != TOwner::kNone)
            PaintFlag(cairo, kHexMiddles[hex], kHexOwners[hex]);
    }
    for (const TEdge& edge : edges) {
        if (edge.road == TOwner::kNone)
            PaintTick(cairo, edge);
    }
    cairo_restore(cairo);
}

} // namespace VgArt
