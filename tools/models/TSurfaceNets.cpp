/*
 * Samples a field on a grid, treats negative samples as inside and the rest as outside, and builds
 * a mesh from the sign changes. The constructor sizes the grid and fills in the samples. Build
 * then passes over the cells to make corners, over the grid edges to make triangles, and over the
 * corners to settle them on the surface. The passes share the samples and a table from cell to
 * corner, so their order is fixed. A grid serves for one mesh, since Build appends to the mesh it
 * holds.
 */
#include "tools/models/TSurfaceNets.h"

#include "tools/models/TPetField.h"

#include <algorithm>
#include <cmath>

namespace VeltTools {

using VgArt::TPoint3;

namespace {

// The grid's samples and the corner made in each cell the surface passes through.
class TGrid {
public:
    TGrid(const TPetField& field, float step) : m_field(field), m_step(step)
    {
        TPoint3 high;
        field.Bounds(m_low, high);
        // Keeps the surface clear of the grid's rim. Build joins only edges that start at index 1
        // or more, so that the cells before them exist; a surface reaching the rim would be left
        // with holes.
        const float margin = 3.0f * step + 0.02f;
        m_low = m_low - TPoint3{margin, margin, margin};
        high = high + TPoint3{margin, margin, margin};
        m_size[0] = int(std::ceil((high.x - m_low.x) / step)) + 1;
        m_size[1] = int(std::ceil((high.y - m_low.y) / step)) + 1;
        m_size[2] = int(std::ceil((high.z - m_low.z) / step)) + 1;
        m_values.resize(size_t(m_size[0]) * size_t(m_size[1]) * size_t(m_size[2]));
        SampleField();
        // A cell keeps -1 unless the surface passes through it.
        m_corners.assign(size_t(m_size[0] - 1) * size_t(m_size[1] - 1) * size_t(m_size[2] - 1), -1);
    }

    TTriangleMesh Build()
    {
        for (int k = 0; k + 1 < m_size[2]; ++k)
            for (int j = 0; j + 1 < m_size[1]; ++j)
                for (int i = 0; i + 1 < m_size[0]; ++i)
                    MakeCorner(i, j, k);
        for (int axis = 0; axis < 3; ++axis)
            for (int k = 1; k + 1 < m_size[2]; ++k)
                for (int j = 1; j + 1 < m_size[1]; ++j)
                    for (int i = 1; i + 1 < m_size[0]; ++i)
                        JoinAroundEdge(axis, i, j, k);
        // Comes last because the joining judges facing and diagonals with the corners still inside
        // their cells. Moving them changes no index.
        for (TPoint3& p : m_mesh.positions)
            MoveOntoSurface(p);
        return m_mesh;
    }

private:
    // A coarse grid first: inside a coarse cell whose corners all lie far from the surface
    // on one side, the fine samples only need that side, not the field's exact value.
    void SampleField()
    {
        constexpr int kCoarse = 4;
        int coarse[3];
        // For 10 samples this gives 9 / 4 + 2 = 4 coarse points, at 0, 4, 8 and 12, so the lookup
        // of ci + 1 below stays in range even for the last sample.
        for (int axis = 0; axis < 3; ++axis)
            coarse[axis] = (m_size[axis] - 1) / kCoarse + 2;
        std::vector<float> values(size_t(coarse[0]) * size_t(coarse[1]) * size_t(coarse[2]));
        const auto at = [&](int i, int j, int k) -> float& {
            return values[(size_t(k) * size_t(coarse[1]) + size_t(j)) * size_t(coarse[0]) + size_t(i)];
        };
        for (int k = 0; k < coarse[2]; ++k)
            for (int j = 0; j < coarse[1]; ++j)
                for (int i = 0; i < coarse[0]; ++i)
                    at(i, j, k) = m_field.Value(Point(i * kCoarse, j * kCoarse, k * kCoarse));
        // The field never changes faster than the distance; half as much again for safety.
        const float far = 1.5f * std::sqrt(3.0f) * float(kCoarse) * m_step;
        for (int k = 0; k < m_size[2]; ++k) {
            for (int j = 0; j < m_size[1]; ++j) {
                for (int i = 0; i < m_size[0]; ++i) {
                    const int ci = i / kCoarse, cj = j / kCoarse, ck = k / kCoarse;
                    float nearest = 1e9f;
                    bool inside = false, outside = false;
                    for (int c = 0; c < 8; ++c) {
                        const float v = at(ci + (c & 1), cj + ((c >> 1) & 1), ck + ((c >> 2) & 1));
                        nearest = std::min(nearest, std::fabs(v));
                        (v < 0.0f ? inside : outside) = true;
                    }
                    // The limit is about 10.4 steps and a coarse cell's diagonal about 6.9, so a
                    // sample filled in this way is still over 3 steps from the surface. Its
                    // neighbours share its sign, and its rough value does not enter the
                    // interpolation in MakeCorner.
                    if (inside != outside && nearest > far)
                        m_values[Index(i, j, k)] = inside ? -nearest : nearest;
                    else
                        m_values[Index(i, j, k)] = m_field.Value(Point(i, j, k));
                }
            }
        }
    }

    size_t Index(int i, int j, int k) const
    {
        return (size_t(k) * size_t(m_size[1]) + size_t(j)) * size_t(m_size[0]) + size_t(i);
    }

    // A cell goes by its lowest sample. Each axis has one cell fewer than samples, so this index
    // and Index are not interchangeable.
    size_t CellIndex(int i, int j, int k) const
    {
        return (size_t(k) * size_t(m_size[1] - 1) + size_t(j)) * size_t(m_size[0] - 1) + size_t(i);
    }

    TPoint3 Point(int i, int j, int k) const
    {
        return {m_low.x + float(i) * m_step, m_low.y + float(j) * m_step, m_low.z + float(k) * m_step};
    }

    void MakeCorner(int i, int j, int k)
    {
        // Corner numbers hold their offsets as bits: 1 for x, 2 for y, 4 for z. Each pair differs
        // in one bit, which gives four edges per axis.
        static const int kEdges[12][2]
            = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        float values[8];
        TPoint3 points[8];
        int inside = 0;
        for (int c = 0; c < 8; ++c) {
            const int ci = i + (c & 1), cj = j + ((c >> 1) & 1), ck = k + ((c >> 2) & 1);
            values[c] = m_values[Index(ci, cj, ck)];
            points[c] = Point(ci, cj, ck);
            inside += values[c] < 0.0f ? 1 : 0;
        }
        if (inside == 0 || inside == 8)
            return;
        TPoint3 sum = {0, 0, 0};
        int crossings = 0;
        for (const auto& edge : kEdges) {
            const float a = values[edge[0]], b = values[edge[1]];
            if ((a < 0.0f) == (b < 0.0f))
                continue;
            // With a = -1 and b = 3 the crossing lies a quarter of the way along. The signs differ
            // here, so a - b is not zero.
            sum = sum + points[edge[0]] + (points[edge[1]] - points[edge[0]]) * (a / (a - b));
            ++crossings;
        }
        m_corners[CellIndex(i, j, k)] = int(m_mesh.positions.size());
        // Mixed signs guarantee a crossed edge, so the count is not zero. The mean of points on
        // the cell's edges lies within the cell.
        m_mesh.positions.push_back(sum * (1.0f / float(crossings)));
    }

    // The grid edge from (i, j, k) one step along the axis: where the surface crosses it,
    // the four cells around it make a quad facing from the inside end to the outside end.
    void JoinAroundEdge(int axis, int i, int j, int k)
    {
        const int next[3] = {i + (axis == 0), j + (axis == 1), k + (axis == 2)};
        if (next[axis] >= m_size[axis])
            return;
        const bool startInside = m_values[Index(i, j, k)] < 0.0f;
        if (startInside == (m_values[Index(next[0], next[1], next[2])] < 0.0f))
            return;
        // The two other axes, and the cells before and after the edge along them.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        int corners[4];
        // Goes round the edge in order, which makes corners 0 and 2 opposite, and 1 and 3.
        const int steps[4][2] = {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
        for (int c = 0; c < 4; ++c) {
            int cell[3] = {i, j, k};
            cell[u] += steps[c][0];
            cell[v] += steps[c][1];
            // Each of the four cells holds both ends of the crossed edge, so its signs are mixed
            // and MakeCorner gave it a corner.
            corners[c] = m_corners[CellIndex(cell[0], cell[1], cell[2])];
            if (corners[c] < 0)
                return;
        }
        TPoint3 outward = {float(axis == 0), float(axis == 1), float(axis == 2)};
        if (!startInside)
            outward = outward * -1.0f;
        const std::vector<TPoint3>& p = m_mesh.positions;
        // The cross product of the diagonals gives a facing even when the quad is not flat.
        // Swapping corners 1 and 3 reverses the winding but keeps both diagonals.
        const TPoint3 normal = VgArt::Cross(p[size_t(corners[2])] - p[size_t(corners[0])],
            p[size_t(corners[3])] - p[size_t(corners[1])]);
        if (VgArt::Dot(normal, outward) < 0.0f)
            std::swap(corners[1], corners[3]);
        // Split along the shorter diagonal.
        const float diagonal02 = VgArt::Length(p[size_t(corners[2])] - p[size_t(corners[0])]);
        const float diagonal13 = VgArt::Length(p[size_t(corners[3])] - p[size_t(corners[1])]);
        if (diagonal02 <= diagonal13) {
            m_mesh.triangles.push_back({corners[0], corners[1], corners[2]});
            m_mesh.triangles.push_back({corners[0], corners[2], corners[3]});
        } else {
            m_mesh.triangles.push_back({corners[0], corners[1], corners[3]});
            m_mesh.triangles.push_back({corners[1], corners[2], corners[3]});
        }
    }

    void MoveOntoSurface(TPoint3& p) const
    {
        for (int iteration = 0; iteration < 3; ++iteration) {
            const float value = m_field.Value(p);
            const TPoint3 gradient = m_field.Gradient(p);
            const float slope = VgArt::Dot(gradient, gradient);
            // Stops where the field is too flat to give a direction; written as a negation so that
            // NaN stops it too.
            if (!(slope > 1e-8f))
                return;
            // A Newton step along the gradient: a value of 0.2 with a gradient of length 2 moves
            // the point by 0.1.
            TPoint3 move = gradient * (value / slope);
            const float length = VgArt::Length(move);
            // A weak gradient makes the step long, so each is capped at one grid step to keep the
            // corner near its cell.
            if (length > m_step)
                move = move * (m_step / length);
            p = p - move;
        }
    }

    const TPetField& m_field;
    float m_step;
    TPoint3 m_low;
    int m_size[3];
    std::vector<float> m_values;
    std::vector<int> m_corners;
    TTriangleMesh m_mesh;
};

} // namespace

TTriangleMesh TSurfaceNets::Build(const TPetField& field, float step)
{
    // The step must be above zero, as the grid's extent is divided by it. Halving it takes about
    // eight times the samples.
    return TGrid(field, step).Build();
}

} // namespace VeltTools
