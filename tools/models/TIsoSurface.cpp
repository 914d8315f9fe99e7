#include "tools/models/TIsoSurface.h"

#include "tools/models/TPetField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace VeltTools {

using VgArt::TPoint3;

namespace {

// The six tetrahedra of a cube round its diagonal from corner 0 to corner 7 (corner bits:
// 1 along x, 2 along y, 4 along z).
const int kTetrahedra[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};

class TGrid {
public:
    TGrid(const TPetField& field, float step) : m_field(field), m_step(step)
    {
        TPoint3 high;
        field.Bounds(m_low, high);
        const float margin = 3.0f * step + 0.02f;
        m_low = m_low - TPoint3{margin, margin, margin};
        high = high + TPoint3{margin, margin, margin};
        m_size[0] = int(std::ceil((high.x - m_low.x) / step)) + 1;
        m_size[1] = int(std::ceil((high.y - m_low.y) / step)) + 1;
        m_size[2] = int(std::ceil((high.z - m_low.z) / step)) + 1;
        m_values.resize(size_t(m_size[0]) * size_t(m_size[1]) * size_t(m_size[2]));
        SampleField();
    }

    TTriangleMesh Build()
    {
        for (int k = 0; k + 1 < m_size[2]; ++k)
            for (int j = 0; j + 1 < m_size[1]; ++j)
                for (int i = 0; i + 1 < m_size[0]; ++i)
                    CutCube(i, j, k);
        return m_mesh;
    }

private:
    // A coarse grid first: inside a coarse cell whose corners all lie far from the surface
    // on one side, the fine samples only need that side, not the field's exact value.
    void SampleField()
    {
        constexpr int kCoarse = 4;
        int coarse[3];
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

    TPoint3 Point(int i, int j, int k) const
    {
        return {m_low.x + float(i) * m_step, m_low.y + float(j) * m_step, m_low.z + float(k) * m_step};
    }

    TPoint3 Point(size_t index) const
    {
        const size_t i = index % size_t(m_size[0]);
        const size_t j = (index / size_t(m_size[0])) % size_t(m_size[1]);
        const size_t k = index / (size_t(m_size[0]) * size_t(m_size[1]));
        return Point(int(i), int(j), int(k));
    }

    bool Inside(size_t index) const { return m_values[index] < 0.0f; }

    // The corner where the surface crosses the grid edge between two samples, made once for
    // all the tetrahedra that share the edge.
    int Crossing(size_t a, size_t b)
    {
        const uint64_t key = uint64_t(std::min(a, b)) << 32 | uint64_t(std::max(a, b));
        const auto found = m_crossings.find(key);
        if (found != m_crossings.end())
            return found->second;
        const float va = m_values[a], vb = m_values[b];
        const TPoint3 pa = Point(a), pb = Point(b);
        const int corner = int(m_mesh.positions.size());
        m_mesh.positions.push_back(pa + (pb - pa) * (va / (va - vb)));
        m_crossings.emplace(key, corner);
        return corner;
    }

    void CutCube(int i, int j, int k)
    {
        size_t corners[8];
        int inside = 0;
        for (int c = 0; c < 8; ++c) {
            corners[c] = Index(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1));
            inside += Inside(corners[c]) ? 1 : 0;
        }
        if (inside == 0 || inside == 8)
            return;
        for (const auto& tetrahedron : kTetrahedra) {
            size_t in[4], out[4];
            int ins = 0, outs = 0;
            for (int c : tetrahedron) {
                if (Inside(corners[c]))
                    in[ins++] = corners[c];
                else
                    out[outs++] = corners[c];
            }
            if (ins == 1) {
                AddFacing({{{in[0], out[0]}, {in[0], out[1]}, {in[0], out[2]}}}, in, ins, out, outs);
            } else if (ins == 3) {
                AddFacing({{{out[0], in[0]}, {out[0], in[1]}, {out[0], in[2]}}}, in, ins, out, outs);
            } else if (ins == 2) {
                // A quad round the four crossings, in order round it.
                AddFacing({{{in[0], out[0]}, {in[0], out[1]}, {in[1], out[1]}}}, in, ins, out, outs);
                AddFacing({{{in[0], out[0]}, {in[1], out[1]}, {in[1], out[0]}}}, in, ins, out, outs);
            }
        }
    }

    using TEdge = std::pair<size_t, size_t>;

    // The triangle of the crossings on three grid edges, wound so that it faces from the
    // inside samples to the outside ones. The winding is read off the edges' middles, which
    // never coincide, even where crossings do.
    void AddFacing(std::array<TEdge, 3> edges, const size_t* in, int ins, const size_t* out, int outs)
    {
        TPoint3 inward = {0, 0, 0};
        for (int n = 0; n < ins; ++n)
            inward = inward + Point(in[n]) * (1.0f / float(ins));
        TPoint3 outward = {0, 0, 0};
        for (int n = 0; n < outs; ++n)
            outward = outward + Point(out[n]) * (1.0f / float(outs));
        TPoint3 middles[3];
        for (int k = 0; k < 3; ++k)
            middles[k] = (Point(edges[size_t(k)].first) + Point(edges[size_t(k)].second)) * 0.5f;
        const TPoint3 normal = VgArt::Cross(middles[1] - middles[0], middles[2] - middles[0]);
        if (VgArt::Dot(normal, outward - inward) < 0.0f)
            std::swap(edges[1], edges[2]);
        m_mesh.triangles.push_back({Crossing(edges[0].first, edges[0].second),
            Crossing(edges[1].first, edges[1].second), Crossing(edges[2].first, edges[2].second)});
    }

    const TPetField& m_field;
    float m_step;
    TPoint3 m_low;
    int m_size[3];
    std::vector<float> m_values;
    std::unordered_map<uint64_t, int> m_crossings;
    TTriangleMesh m_mesh;
};

} // namespace

TTriangleMesh TIsoSurface::Build(const TPetField& field, float step)
{
    return TGrid(field, step).Build();
}

} // namespace VeltTools
