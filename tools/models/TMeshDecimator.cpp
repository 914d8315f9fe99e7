/*
 * Coarsens a triangle mesh by collapsing edges in order of cost: the area-weighted squared
 * distance from the planes gathered at both ends. TDecimation's constructor builds a quadric and a
 * triangle list for each corner; Run then makes the short-edge pass, queues the remaining edges,
 * joins the cheapest and compacts the result. Both passes test with CanJoin before calling Join,
 * which relies on that test. Queue entries made stale by a join stay in the queue, and the version
 * numbers of their corners tell Run to skip them.
 */
#include "tools/models/TMeshDecimator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <vector>

namespace VeltTools {

using VgArt::TPoint3;

namespace {

// The squared distance from a set of planes as a symmetric 4 x 4 matrix, upper half row by row.
struct TQuadric {
    // For a plane (a, b, c, d) the entries are aa ab ac ad, bb bc bd, cc cd, dd, so the diagonal
    // sits at 0, 4, 7 and 9; Error and Minimum rely on this order.
    std::array<double, 10> m{};

    // The normal must have length 1 for the error to be a squared distance. The plane z = 2 has d
    // = -2, so m[7] = 1, m[8] = -2 and m[9] = 4 at weight 1; at z = 5 Error gives 25 - 20 + 4 = 9,
    // which is 3 squared.
    static TQuadric OfPlane(const TPoint3& normal, double d, double weight)
    {
        const double a = normal.x, b = normal.y, c = normal.z;
        TQuadric q;
        q.m = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
        for (double& value : q.m)
            value *= weight;
        return q;
    }

    TQuadric& operator+=(const TQuadric& other)
    {
        for (size_t i = 0; i < m.size(); ++i)
            m[i] += other.m[i];
        return *this;
    }

    double Error(const TPoint3& p) const
    {
        const double x = p.x, y = p.y, z = p.z;
        return m[0] * x * x + 2 * m[1] * x * y + 2 * m[2] * x * z + 2 * m[3] * x + m[4] * y * y + 2 * m[5] * y * z
            + 2 * m[6] * y + m[7] * z * z + 2 * m[8] * z + m[9];
    }

    // The point of least error, when the planes pin one down.
    bool Minimum(TPoint3& p) const
    {
        // The error is least where its slope is zero, a 3 x 3 linear system solved here through
        // cofactors; the matrix is symmetric, so six of them are enough.
        const double a00 = m[0], a01 = m[1], a02 = m[2], a11 = m[4], a12 = m[5], a22 = m[7];
        const double b0 = -m[3], b1 = -m[6], b2 = -m[8];
        const double c00 = a11 * a22 - a12 * a12, c01 = a02 * a12 - a01 * a22, c02 = a01 * a12 - a02 * a11;
        const double det = a00 * c00 + a01 * c01 + a02 * c02;
        // Parallel planes, or planes that all contain one direction, leave a whole plane or line
        // of equally good points and a determinant near zero; p is then left untouched.
        if (std::fabs(det) < 1e-12)
            return false;
        const double c11 = a00 * a22 - a02 * a02, c12 = a01 * a02 - a00 * a12, c22 = a00 * a11 - a01 * a01;
        p = {float((c00 * b0 + c01 * b1 + c02 * b2) / det), float((c01 * b0 + c11 * b1 + c12 * b2) / det),
            float((c02 * b0 + c12 * b1 + c22 * b2) / det)};
        return true;
    }
};

struct TCandidate {
    double cost;
    int keep;
    int drop;
    int keepVersion;
    int dropVersion;
    TPoint3 position;

    bool operator<(const TCandidate& other) const
    {
        // The queue serves the largest first: the cheapest must compare largest.
        if (cost != other.cost)
            return cost > other.cost;
        // Equal costs are settled by corner numbers, lower pair first, so the order does not hang
        // on how the heap arranges ties.
        return std::make_pair(keep, drop) > std::make_pair(other.keep, other.drop);
    }
};

TPoint3 FaceNormal(const TPoint3& a, const TPoint3& b, const TPoint3& c)
{
    return VgArt::Cross(b - a, c - a);
}

class TDecimation {
public:
    TDecimation(const TTriangleMesh& mesh, const TMeshDecimator::TPlace& place)
        : m_positions(mesh.positions), m_triangles(mesh.triangles), m_place(place)
    {
        const size_t count = m_positions.size();
        m_quadrics.resize(count);
        m_around.resize(count);
        m_versions.assign(count, 0);
        m_alive.assign(m_triangles.size(), true);
        for (size_t t = 0; t < m_triangles.size(); ++t) {
            const std::array<int, 3>& tri = m_triangles[t];
            const TPoint3 normal = FaceNormal(Position(tri[0]), Position(tri[1]), Position(tri[2]));
            const float area = VgArt::Length(normal);
            // A triangle without area has no plane to add, but still goes into the lists round its
            // corners. The weight is twice the true area, a common factor that leaves the order of
            // costs alone.
            if (area > 0.0f) {
                const TPoint3 unit = normal * (1.0f / area);
                const TQuadric plane = TQuadric::OfPlane(unit, -VgArt::Dot(unit, Position(tri[0])), area);
                for (int corner : tri)
                    m_quadrics[size_t(corner)] += plane;
            }
            for (int corner : tri)
                m_around[size_t(corner)].push_back(int(t));
        }
        m_liveTriangles = m_triangles.size();
    }

    TTriangleMesh Run(size_t target)
    {
        JoinShortEdges();
        for (size_t t = 0; t < m_triangles.size(); ++t) {
            if (!m_alive[t])
                continue;
            for (int k = 0; k < 3; ++k) {
                const int a = m_triangles[t][size_t(k)], b = m_triangles[t][size_t((k + 1) % 3)];
                // In a closed mesh with consistent winding, the two triangles of an edge run along
                // it in opposite directions, so this test takes it once.
                if (a < b)
                    Consider(a, b);
            }
        }
        // Each join removes two triangles, so the count can end one below the target: 1003 with a
        // target of 1000 goes to 1001, then 999. The target bounds this loop, not the short-edge
        // pass.
        while (m_liveTriangles > target && !m_queue.empty()) {
            const TCandidate best = m_queue.top();
            m_queue.pop();
            if (m_versions[size_t(best.keep)] != best.keepVersion || m_versions[size_t(best.drop)] != best.dropVersion)
                continue;
            // Placing comes first so that CanJoin judges the position the corner will really take.
            // A refused edge comes back only if a later join at one of its ends considers it
            // again.
            const TPoint3 placed = m_place(best.position);
            if (CanJoin(best.keep, best.drop, placed))
                Join(best.keep, best.drop, placed, true);
        }
        return Compacted();
    }

private:
    const TPoint3& Position(int corner) const { return m_positions[size_t(corner)]; }

    // Queues the edge with the cheapest of four positions. Run and Join pass the lower number
    // first, so the lower corner is the one that survives.
    void Consider(int a, int b)
    {
        TQuadric sum = m_quadrics[size_t(a)];
        sum += m_quadrics[size_t(b)];
        const TPoint3 middle = (Position(a) + Position(b)) * 0.5f;
        TPoint3 best = middle;
        const float edge = VgArt::Length(Position(a) - Position(b));
        TPoint3 minimum;
        // On nearly flat ground the minimum can lie far along the surface; beyond one edge length
        // from the middle it is replaced by the middle.
        if (!sum.Minimum(minimum) || VgArt::Length(minimum - middle) > edge)
            minimum = middle;
        double cost = 1e300;
        for (const TPoint3& p : {minimum, middle, Position(a), Position(b)}) {
            const double error = sum.Error(p);
            if (error < cost) {
                cost = error;
                best = p;
            }
        }
        m_queue.push({std::max(cost, 0.0), a, b, m_versions[size_t(a)], m_versions[size_t(b)], best});
    }

    bool HasCorner(int triangle, int corner) const
    {
        const std::array<int, 3>& tri = m_triangles[size_t(triangle)];
        return tri[0] == corner || tri[1] == corner || tri[2] == corner;
    }

    std::vector<int> Neighbours(int corner) const
    {
        std::vector<int> result;
        for (int t : m_around[size_t(corner)]) {
            for (int other : m_triangles[size_t(t)]) {
                if (other != corner)
                    result.push_back(other);
            }
        }
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }

    // The join keeps the surface one closed sheet (the edge has two triangles and the two
    // corners no other common neighbour) and turns no remaining triangle over.
    bool CanJoin(int keep, int drop, const TPoint3& placed) const
    {
        int shared = 0;
        for (int t : m_around[size_t(keep)])
            shared += HasCorner(t, drop) ? 1 : 0;
        if (shared != 2)
            return false;
        const std::vector<int> a = Neighbours(keep);
        const std::vector<int> b = Neighbours(drop);
        std::vector<int> common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        // The two expected common neighbours are the far corners of the edge's two triangles. With
        // a third, the join would lay two separate edges on top of each other, leaving one edge
        // with more than two triangles.
        if (common.size() != 2)
            return false;
        for (int corner : {keep, drop}) {
            for (int t : m_around[size_t(corner)]) {
                if (HasCorner(t, keep) && HasCorner(t, drop))
                    continue;
                std::array<TPoint3, 3> before, after;
                for (int k = 0; k < 3; ++k) {
                    const int c = m_triangles[size_t(t)][size_t(k)];
                    before[size_t(k)] = Position(c);
                    after[size_t(k)] = c == corner ? placed : Position(c);
                }
                const TPoint3 oldNormal = VgArt::Normalized(FaceNormal(before[0], before[1], before[2]));
                const TPoint3 newNormal = FaceNormal(after[0], after[1], after[2]);
                const float newArea = VgArt::Length(newNormal);
                // Written as a negation so that a NaN area is refused too. A dot product of 0.35
                // lets a triangle tilt by about 69.5 degrees.
                if (!(newArea > 1e-12f) || VgArt::Dot(oldNormal, newNormal * (1.0f / newArea)) < 0.35f)
                    return false;
            }
        }
        return true;
    }

    void Join(int keep, int drop, const TPoint3& placed, bool reconsider)
    {
        m_positions[size_t(keep)] = placed;
        m_quadrics[size_t(keep)] += m_quadrics[size_t(drop)];
        for (int t : m_around[size_t(drop)]) {
            if (HasCorner(t, keep)) {
                m_alive[size_t(t)] = false;
                --m_liveTriangles;
                // The list of drop is being walked here, so it is left alone and cleared after the
                // loop.
                for (int corner : m_triangles[size_t(t)]) {
                    if (corner != drop) {
                        std::vector<int>& list = m_around[size_t(corner)];
                        list.erase(std::remove(list.begin(), list.end(), t), list.end());
                    }
                }
            } else {
                for (int& corner : m_triangles[size_t(t)]) {
                    if (corner == drop)
                        corner = keep;
                }
                m_around[size_t(keep)].push_back(t);
            }
        }
        m_around[size_t(drop)].clear();
        // Outdates every queued edge that touches either corner; edges between other corners keep
        // their quadrics and their place in the queue.
        ++m_versions[size_t(keep)];
        ++m_versions[size_t(drop)];
        if (!reconsider)
            return;
        for (int neighbour : Neighbours(keep))
            Consider(std::min(keep, neighbour), std::max(keep, neighbour));
    }

    // A first pass without the queue: edges far shorter than is usual are joined at their
    // middles, shortest first. Fine surfaces cut from a grid have many such slivers, and
    // this leaves the queue a fraction of them to order.
    void JoinShortEdges()
    {
        std::vector<std::pair<float, std::pair<int, int>>> edges;
        for (const std::array<int, 3>& tri : m_triangles) {
            for (int k = 0; k < 3; ++k) {
                const int a = tri[size_t(k)], b = tri[size_t((k + 1) % 3)];
                if (a < b)
                    edges.push_back({VgArt::Length(Position(a) - Position(b)), {a, b}});
            }
        }
        if (edges.empty())
            return;
        std::sort(edges.begin(), edges.end());
        // Four fifths of the median length: with lengths 1, 2, 5 and 6 the element at index 2 is
        // 5, the limit is 4, and the edges of 1 and 2 are tried.
        const float shortest = 0.8f * edges[edges.size() / 2].first;
        for (const auto& edge : edges) {
            if (edge.first >= shortest)
                break;
            const int a = edge.second.first, b = edge.second.second;
            // Either end may have been joined into another corner since.
            if (m_around[size_t(a)].empty() || m_around[size_t(b)].empty())
                continue;
            const TPoint3 middle = (Position(a) + Position(b)) * 0.5f;
            // Earlier joins may have moved the ends, so the length is measured again instead of
            // relying on the sorted one.
            if (VgArt::Length(Position(a) - Position(b)) < shortest && CanJoin(a, b, middle))
                Join(a, b, middle, false);
        }
    }

    TTriangleMesh Compacted() const
    {
        TTriangleMesh mesh;
        std::vector<int> renumbered(m_positions.size(), -1);
        for (size_t t = 0; t < m_triangles.size(); ++t) {
            if (!m_alive[t])
                continue;
            std::array<int, 3> tri{};
            for (int k = 0; k < 3; ++k) {
                const int corner = m_triangles[t][size_t(k)];
                if (renumbered[size_t(corner)] < 0) {
                    renumbered[size_t(corner)] = int(mesh.positions.size());
                    mesh.positions.push_back(m_positions[size_t(corner)]);
                }
                tri[size_t(k)] = renumbered[size_t(corner)];
            }
            mesh.triangles.push_back(tri);
        }
        return mesh;
    }

    std::vector<TPoint3> m_positions;
    // Indices stay fixed during the joins: dead triangles keep their slot and are marked in
    // m_alive.
    std::vector<std::array<int, 3>> m_triangles;
    // A reference, so the function must outlive this object; Decimate builds, runs and discards it
    // within one expression.
    const TMeshDecimator::TPlace& m_place;
    std::vector<TQuadric> m_quadrics;
    // Live triangles round each corner; the list is empty once the corner has been joined away.
    std::vector<std::vector<int>> m_around;
    std::vector<int> m_versions;
    std::vector<bool> m_alive;
    size_t m_liveTriangles = 0;
    std::priority_queue<TCandidate> m_queue;
};

} // namespace

TTriangleMesh TMeshDecimator::Decimate(const TTriangleMesh& mesh, size_t targetTriangles, const TPlace& place)
{
    return TDecimation(mesh, place).Run(targetTriangles);
}

} // namespace VeltTools
