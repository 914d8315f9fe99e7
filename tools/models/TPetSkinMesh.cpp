#include "tools/models/TPetSkinMesh.h"

#include "tools/models/TMeshDecimator.h"
#include "tools/models/TPetField.h"
#include "tools/models/TIsoSurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace VeltTools {

using VgArt::TPoint3;

namespace {

constexpr int kMostInfluences = 3;

// A point moved onto the field's zero surface along the field's slope.
TPoint3 OntoSurface(const TPetField& field, TPoint3 p, float longestMove)
{
    for (int iteration = 0; iteration < 2; ++iteration) {
        const TPoint3 gradient = field.Gradient(p);
        const float slope = VgArt::Dot(gradient, gradient);
        if (!(slope > 1e-8f))
            break;
        TPoint3 move = gradient * (field.Value(p) / slope);
        const float length = VgArt::Length(move);
        if (length > longestMove)
            move = move * (longestMove / length);
        p = p - move;
    }
    return p;
}

// Each blob pulls the corner with its bone by how close the corner is to it, falling off
// over the given softness; the strongest bones are kept and their pulls made to sum to 1.
std::vector<TPetSkinMesh::TInfluence> InfluencesAt(const TPetField& field, const TPoint3& p, float softness)
{
    std::vector<float> values(field.BlobCount());
    float nearest = 1e9f;
    for (size_t blob = 0; blob < field.BlobCount(); ++blob) {
        values[blob] = field.BlobValue(blob, p);
        nearest = std::min(nearest, values[blob]);
    }
    std::array<float, VgArt::kPetBoneCount> pull{};
    for (size_t blob = 0; blob < field.BlobCount(); ++blob)
        pull[size_t(field.Blob(blob).bone)] += std::exp(-(values[blob] - nearest) / softness);
    std::vector<TPetSkinMesh::TInfluence> strongest;
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone) {
        if (pull[size_t(bone)] > 0.0f)
            strongest.push_back({bone, pull[size_t(bone)]});
    }
    std::sort(strongest.begin(), strongest.end(), [](const auto& a, const auto& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.bone < b.bone;
    });
    if (strongest.size() > size_t(kMostInfluences))
        strongest.resize(size_t(kMostInfluences));
    float sum = 0.0f;
    for (const auto& influence : strongest)
        sum += influence.weight;
    std::vector<TPetSkinMesh::TInfluence> kept;
    for (const auto& influence : strongest) {
        // Rounded so that the documents stay short; tiny pulls are dropped.
        const float weight = std::round(100.0f * influence.weight / sum) / 100.0f;
        if (weight > 0.0f)
            kept.push_back({influence.bone, weight});
    }
    float keptSum = 0.0f;
    for (const auto& influence : kept)
        keptSum += influence.weight;
    kept.front().weight += 1.0f - keptSum;
    return kept;
}

// Which picture of the skin a point takes its texel from: a towel's part (kTowel or
// kTowelHem) when the blob nearest it is one, else the coat's own side view (kBody).
VgArt::TBlobRole SkinPart(const TPetField& field, const TPoint3& p)
{
    size_t nearest = 0;
    float nearestValue = 1e9f;
    for (size_t blob = 0; blob < field.BlobCount(); ++blob) {
        const float value = field.BlobValue(blob, p);
        if (value < nearestValue) {
            nearestValue = value;
            nearest = blob;
        }
    }
    const VgArt::TBlobRole role = field.Blob(nearest).role;
    return role == VgArt::TBlobRole::kTowel || role == VgArt::TBlobRole::kTowelHem ? role
                                                                                   : VgArt::TBlobRole::kBody;
}

std::array<float, 2> TexcoordIn(const VgArt::TPetAnatomy& anatomy, VgArt::TBlobRole part, const TPoint3& p)
{
    const TPoint3 texel = part == VgArt::TBlobRole::kBody ? p : anatomy.TowelTexel(part, p);
    return {anatomy.Frame().U(texel.x), anatomy.Frame().V(texel.y)};
}

} // namespace

TPetSkinMesh TPetSkinMesh::Build(const VgArt::TPetAnatomy& anatomy, size_t targetTriangles)
{
    const float step = anatomy.DetailSize() / 4.0f;
    const TPetField field(anatomy, 1.2f * step);
    const TTriangleMesh fine = TIsoSurface::Build(field, step);
    const TTriangleMesh coarse = TMeshDecimator::Decimate(
        fine, targetTriangles, [&field, step](const TPoint3& p) { return OntoSurface(field, p, 2.0f * step); });

    TPetSkinMesh mesh;
    for (const TPoint3& p : coarse.positions)
        mesh.positions.push_back(OntoSurface(field, p, step));
    mesh.triangles = coarse.triangles;
    const float softness = 0.3f * anatomy.DetailSize();
    std::vector<VgArt::TBlobRole> parts;
    for (const TPoint3& p : mesh.positions) {
        mesh.normals.push_back(field.Normal(p));
        parts.push_back(SkinPart(field, p));
        mesh.texcoords.push_back(TexcoordIn(anatomy, parts.back(), p));
        mesh.influences.push_back(InfluencesAt(field, p, softness));
    }
    // A triangle where two parts meet takes the texels of the part at its middle at all its
    // corners, so that none stretches across the picture from one part's area to the other's.
    std::map<std::pair<int, VgArt::TBlobRole>, int> seamTexcoords;
    for (const std::array<int, 3>& triangle : mesh.triangles) {
        const TPoint3 middle = (mesh.positions[size_t(triangle[0])] + mesh.positions[size_t(triangle[1])]
                                   + mesh.positions[size_t(triangle[2])])
            * (1.0f / 3.0f);
        const VgArt::TBlobRole part = SkinPart(field, middle);
        std::array<int, 3> corners = triangle;
        for (int& corner : corners) {
            if (parts[size_t(corner)] == part)
                continue;
            const auto found
                = seamTexcoords.emplace(std::make_pair(corner, part), int(mesh.texcoords.size()));
            if (found.second)
                mesh.texcoords.push_back(TexcoordIn(anatomy, part, mesh.positions[size_t(corner)]));
            corner = found.first->second;
        }
        mesh.texcoordCorners.push_back(corners);
    }
    return mesh;
}

} // namespace VeltTools
