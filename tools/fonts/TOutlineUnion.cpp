#include "tools/fonts/TOutlineUnion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace VeltTools {

namespace {

using Point = TOutlineUnion::Point;
using Contour = TOutlineUnion::Contour;

struct Edge {
    Point from;
    Point to;
};

// What a piece of an edge has on each side: the winding numbers just left and right of
// its middle.
struct Sides {
    int left;
    int right;
};

// Relative to an outline's size: how far from an edge its sides are sampled, and how near
// two points must be to count as one.
constexpr double kSideOffset = 1e-6;
constexpr double kSamePoint = 1e-9;

std::vector<Edge> EdgesOf(const std::vector<Contour>& contours)
{
    std::vector<Edge> edges;
    for (const Contour& contour : contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Point& a = contour[i];
            const Point& b = contour[(i + 1) % contour.size()];
            if (a.x != b.x || a.y != b.y)
                edges.push_back({a, b});
        }
    }
    return edges;
}

double Extent(const std::vector<Edge>& edges)
{
    double extent = 0.0;
    for (const Edge& edge : edges) {
        extent = std::max({extent, std::fabs(edge.from.x), std::fabs(edge.from.y), std::fabs(edge.to.x),
            std::fabs(edge.to.y)});
    }
    return std::max(extent, 1.0);
}

double Cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The parameters along `edge` (0 to 1, ends excluded) where `other` crosses or touches it:
// a proper crossing, an end of `other` lying on it, or the ends of a collinear overlap.
void AddCuts(const Edge& edge, const Edge& other, double tolerance, std::vector<double>& cuts)
{
    const double dx = edge.to.x - edge.from.x;
    const double dy = edge.to.y - edge.from.y;
    const double length2 = dx * dx + dy * dy;
    const double length = std::sqrt(length2);
    const auto along = [&](Point p) { return ((p.x - edge.from.x) * dx + (p.y - edge.from.y) * dy) / length2; };
    const auto onEdge = [&](Point p) { return std::fabs(Cross(edge.from, edge.to, p)) / length <= tolerance; };
    const auto addAt = [&](double t) {
        if (t > kSamePoint && t < 1.0 - kSamePoint)
            cuts.push_back(t);
    };
    const bool fromOn = onEdge(other.from);
    const bool toOn = onEdge(other.to);
    if (fromOn)
        addAt(along(other.from));
    if (toOn)
        addAt(along(other.to));
    if (fromOn || toOn)
        return;
    const double d1 = Cross(edge.from, edge.to, other.from);
    const double d2 = Cross(edge.from, edge.to, other.to);
    const double d3 = Cross(other.from, other.to, edge.from);
    const double d4 = Cross(other.from, other.to, edge.to);
    if ((d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0) && d3 != d4)
        addAt(d3 / (d3 - d4));
}

Point At(const Edge& edge, double t)
{
    return {edge.from.x + (edge.to.x - edge.from.x) * t, edge.from.y + (edge.to.y - edge.from.y) * t};
}

// Every edge cut at every place another edge crosses or touches it.
std::vector<Edge> CutEdges(const std::vector<Edge>& edges, double tolerance)
{
    std::vector<Edge> pieces;
    for (size_t i = 0; i < edges.size(); ++i) {
        std::vector<double> cuts;
        for (size_t k = 0; k < edges.size(); ++k) {
            if (k != i)
                AddCuts(edges[i], edges[k], tolerance, cuts);
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.push_back(1.0);
        Point from = edges[i].from;
        for (const double t : cuts) {
            const Point to = t >= 1.0 ? edges[i].to : At(edges[i], t);
            if (std::hypot(to.x - from.x, to.y - from.y) > tolerance) {
                pieces.push_back({from, to});
                from = to;
            }
        }
    }
    return pieces;
}

int WindingOf(const std::vector<Edge>& edges, Point p)
{
    int winding = 0;
    for (const Edge& edge : edges) {
        if (edge.from.y <= p.y) {
            if (edge.to.y > p.y && Cross(edge.from, edge.to, p) > 0)
                ++winding;
        } else if (edge.to.y <= p.y && Cross(edge.from, edge.to, p) < 0) {
            --winding;
        }
    }
    return winding;
}

Sides SidesOf(const std::vector<Edge>& edges, const Edge& piece, double offset)
{
    const double dx = piece.to.x - piece.from.x;
    const double dy = piece.to.y - piece.from.y;
    const double length = std::hypot(dx, dy);
    const Point middle = At(piece, 0.5);
    const Point normal = {-dy / length * offset, dx / length * offset};
    return {WindingOf(edges, {middle.x + normal.x, middle.y + normal.y}),
        WindingOf(edges, {middle.x - normal.x, middle.y - normal.y})};
}

// The key under which a point's neighbours find it: its coordinates on a grid of the
// tolerance.
std::pair<long long, long long> KeyOf(Point p, double tolerance)
{
    return {std::llround(p.x / tolerance), std::llround(p.y / tolerance)};
}

} // namespace

int TOutlineUnion::Winding(const std::vector<Contour>& contours, Point point)
{
    return WindingOf(EdgesOf(contours), point);
}

bool TOutlineUnion::FillsAlikeEvenOdd(const std::vector<Contour>& contours)
{
    const std::vector<Edge> edges = EdgesOf(contours);
    const double extent = Extent(edges);
    for (const Edge& piece : CutEdges(edges, extent * kSamePoint)) {
        const Sides sides = SidesOf(edges, piece, extent * kSideOffset);
        if (std::abs(sides.left) > 1 || std::abs(sides.right) > 1 || sides.left == sides.right)
            return false;
    }
    return true;
}

std::vector<TOutlineUnion::Contour> TOutlineUnion::Union(const std::vector<Contour>& contours)
{
    const std::vector<Edge> edges = EdgesOf(contours);
    const double extent = Extent(edges);
    const double tolerance = extent * kSamePoint;
    // The boundary pieces, each once (pieces of coinciding edges are one piece), directed
    // with the filled side on the left.
    std::vector<Edge> boundary;
    std::map<std::pair<std::pair<long long, long long>, std::pair<long long, long long>>, bool> seen;
    for (const Edge& piece : CutEdges(edges, tolerance)) {
        const Sides sides = SidesOf(edges, piece, extent * kSideOffset);
        if ((sides.left != 0) == (sides.right != 0))
            continue;
        const Edge directed = sides.left != 0 ? piece : Edge{piece.to, piece.from};
        if (seen.emplace(std::make_pair(KeyOf(directed.from, tolerance), KeyOf(directed.to, tolerance)), true)
                .second)
            boundary.push_back(directed);
    }
    // Chains the pieces end to start into closed paths.
    std::multimap<std::pair<long long, long long>, size_t> starting;
    for (size_t i = 0; i < boundary.size(); ++i)
        starting.emplace(KeyOf(boundary[i].from, tolerance), i);
    std::vector<bool> used(boundary.size(), false);
    std::vector<Contour> paths;
    for (size_t first = 0; first < boundary.size(); ++first) {
        if (used[first])
            continue;
        Contour path;
        size_t current = first;
        for (;;) {
            used[current] = true;
            path.push_back(boundary[current].from);
            const auto range = starting.equal_range(KeyOf(boundary[current].to, tolerance));
            auto next = range.first;
            while (next != range.second && used[next->second])
                ++next;
            if (next == range.second)
                break;
            current = next->second;
        }
        if (path.size() >= 2)
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace VeltTools
