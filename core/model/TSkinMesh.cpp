/*
 * Deforms a mesh on the CPU to follow a skeleton and keeps the resulting vertices by pose.
 * SkinVertices computes one skin matrix per mesh bone and looks the whole set up in the pose
 * cache. On a miss it copies the inner mesh's vertices into a new entry and rewrites their
 * positions and normals. Draw shows the cache's current pose, so SkinVertices has to run first
 * whenever the skeleton has moved. The inner mesh stays in its bind pose and is the source for
 * each skinning, so rounding errors do not build up.
 */
#include "core/model/TSkinMesh.h"

#include "core/graphics/TRenderer.h"
#include "core/model/P3dValues.h"
#include "core/model/SkinMeshFromP3d.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeleton.h"
#include "core/model/proto/skin.pb.h"

#include <cmath>

namespace Velt {

VG_DEFINE_CLASS(TSkinMesh, TMesh);

namespace {

// m x p for a column-vector matrix, fourth column included, no division (the inline form
// of operator*(const TMat4&, const TVec3&), for the per-vertex loops).
inline TVec3 Transform(const TMat4& m, const TVec3& p)
{
    return TVec3(m.m[0].x * p.x + m.m[0].y * p.y + m.m[0].z * p.z + m.m[0].w,
        m.m[1].x * p.x + m.m[1].y * p.y + m.m[1].z * p.z + m.m[1].w,
        m.m[2].x * p.x + m.m[2].y * p.y + m.m[2].z * p.z + m.m[2].w);
}

// v / |v|; a zero vector stays zero.
inline TVec3 Normalised(const TVec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length != 0.0f ? TVec3(v.x / length, v.y / length, v.z / length) : v;
}

} // namespace

TSkinMesh::TSkinMesh(const TString& name, const std::shared_ptr<TMeshImpl>& inner,
    const std::vector<TSkinVertex>& skinVertices, const std::vector<TMat4>& bindMatrices,
    const std::vector<TString>& boneNames)
    : TMesh(name), m_inner(inner), m_skinVertices(skinVertices), m_boneNames(boneNames)
{
    // The skinning loops index this list by vertex number, so it must be exactly as long as the
    // inner mesh's vertex list. The inner mesh must not be null.
    m_skinVertices.resize(m_inner->GetVertexCount());
    m_bones.resize(bindMatrices.size());
    for (size_t k = 0; k < bindMatrices.size(); ++k)
        m_bones[k].bindMatrix = bindMatrices[k];
    SetLoadState(kLoaded);
}

bool TSkinMesh::Process()
{
    return GetLoadState() == kLoaded;
}

void TSkinMesh::FillCopy(TSkinPoseCache::TPose& pose) const
{
    // An entry that already holds vertices is left as it is.
    if (!pose.lit.empty() || !pose.colored.empty())
        return;
    // Texture coordinates and colours are never written again: every skinning rewrites
    // only positions and normals.
    const uint32_t count = m_inner->GetVertexCount();
    if (m_inner->IsLit())
        pose.lit.assign(m_inner->GetVertices(), m_inner->GetVertices() + count);
    else
        pose.colored.assign(m_inner->GetColoredVertices(), m_inner->GetColoredVertices() + count);
}

const std::vector<int>& TSkinMesh::BoneMapping(const TSkeleton& skeleton)
{
    auto found = m_boneIndexCache.find(skeleton.GetName());
    if (found != m_boneIndexCache.end())
        return found->second;
    std::vector<int> mapping(m_boneNames.size());
    // A bone that the skeleton lacks is stored as -1, so the failed search is not repeated either.
    // The result is kept under the skeleton's name, so skeletons that share a name must have their
    // bones in the same order.
    for (size_t k = 0; k < m_boneNames.size(); ++k)
        mapping[k] = skeleton.FindBoneByName(m_boneNames[k]);
    return m_boneIndexCache.emplace(skeleton.GetName(), std::move(mapping)).first->second;
}

void TSkinMesh::UpdateSkinMatrices(const TSkeleton& skeleton)
{
    const std::vector<int>& mapping = BoneMapping(skeleton);
    const std::vector<TBone>& bones = skeleton.GetBones();
    m_skinMatrices.resize(m_bones.size());
    for (size_t k = 0; k < m_bones.size(); ++k) {
        const TMat4& bind = m_bones[k].bindMatrix;
        // There may be fewer bone names than bind matrices; a bone without a name counts as
        // unknown.
        const int j = k < mapping.size() ? mapping[k] : -1;
        // A skeleton of the same name with fewer bones must not be read past its end.
        const bool known = j >= 0 && size_t(j) < bones.size();
        // The bind matrix acts first and takes the vertex into bone space, then the bone's matrix
        // places it in the current pose. An unknown bone uses the bind matrix alone, as if its own
        // matrix were the identity.
        m_skinMatrices[k] = known ? bones[size_t(j)].matrix * bind : bind;
    }
}

// Called only for a pose that is not in the cache, which spares the matrix inversions when a kept
// pose is drawn again.
void TSkinMesh::UpdateBoneMatrices()
{
    for (size_t k = 0; k < m_bones.size(); ++k) {
        TSkinBone& bone = m_bones[k];
        bone.skinMatrix = m_skinMatrices[k];
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling:
        // where the skin matrix stretches x by 2, the normal matrix scales x by 0.5.
        bone.normalMatrix = bone.skinMatrix.Inverted().Transposed();
    }
}

void TSkinMesh::SkinLitVertices(TMeshVertex* out)
{
    const TMeshVertex* source = m_inner->GetVertices();
    const TSkinVertex* skins = m_skinVertices.data();
    const TSkinBone* bones = m_bones.data();
    const size_t boneCount = m_bones.size();
    const size_t count = m_inner->GetVertexCount();
    for (size_t i = 0; i < count; ++i) {
        const TSkinVertex& skin = skins[i];
        const TVec3 p = source[i].position;
        const TVec3 n = source[i].normal;
        TVec3 position;
        TVec3 normal;
        float total = 0.0f;
        for (int k = 0; k < TSkinVertex::kMaxInfluences; ++k) {
            const float w = skin.weights[k];
            // The first zero weight ends the list. With weights 0.7, 0 and 0.3 the third influence
            // is never read.
            if (w == 0.0f)
                break;
            const size_t b = skin.bones[k];
            if (b >= boneCount)
                continue;
            position += w * Transform(bones[b].skinMatrix, p);
            // For an affine skin matrix the inverse ends in the row 0 0 0 1, which the transpose
            // turns into the fourth column. Transform therefore adds no translation to a normal.
            // Normalising each term lets the weights alone decide its share, whatever the bone's
            // scale.
            normal += w * Normalised(Transform(bones[b].normalMatrix, n));
            total += w;
        }
        // The source values are written out even for a vertex without influences, because the
        // target entry may still hold positions from an earlier pose.
        if (total == 0.0f) {
            out[i].position = p;
            out[i].normal = n;
            continue;
        }
        // The sum is not divided by the total, so the weights of a vertex are expected to add up
        // to 1. Weights 0.75 and 0.25 with transformed x values 2 and 6 give 1.5 + 1.5 = 3.
        out[i].position = position;
        out[i].normal = Normalised(normal);
    }
}

void TSkinMesh::SkinColoredVertices(TColoredMeshVertex* out)
{
    const TColoredMeshVertex* source = m_inner->GetColoredVertices();
    const size_t boneCount = m_bones.size();
    const size_t count = m_inner->GetVertexCount();
    for (size_t i = 0; i < count; ++i) {
        const TSkinVertex& skin = m_skinVertices[i];
        TVec3 position;
        float total = 0.0f;
        for (int k = 0; k < TSkinVertex::kMaxInfluences; ++k) {
            const float w = skin.weights[k];
            if (w == 0.0f)
                break;
            const size_t b = skin.bones[k];
            if (b >= boneCount)
                continue;
            position += w * Transform(m_bones[b].skinMatrix, source[i].position);
            total += w;
        }
        // As for lit vertices, a vertex that no bone moves gets its bind position back.
        out[i].position = total == 0.0f ? source[i].position : position;
    }
}

void TSkinMesh::SkinVertices(const TSkeleton& skeleton)
{
    // The matrices come first because they are the cache key: two skeletons, or two animation
    // times, that yield the same matrices share one set of vertices.
    UpdateSkinMatrices(skeleton);
    const uint64_t hash = TSkinPoseCache::Hash(m_skinMatrices);
    if (m_poses.Find(m_skinMatrices, hash) != nullptr)
        return;
    TSkinPoseCache::TPose& pose = m_poses.Add(m_skinMatrices, hash);
    // The copy has to be filled before skinning, which writes through data() into existing
    // elements and adds none.
    FillCopy(pose);
    UpdateBoneMatrices();
    if (m_inner->IsLit())
        SkinLitVertices(pose.lit.data());
    else
        SkinColoredVertices(pose.colored.data());
}

void TSkinMesh::Draw()
{
    const TSkinPoseCache::TPose* pose = m_poses.GetCurrent();
    // Without a current pose the mesh has not been skinned yet, so it is drawn undeformed.
    if (pose == nullptr) {
        m_inner->Draw();
        return;
    }
    const uint32_t indexCount = m_inner->GetIndexCount();
    const uint32_t vertexCount = m_inner->GetVertexCount();
    if (indexCount == 0 || vertexCount == 0)
        return;
    const TVertexArray vertices = m_inner->IsLit()
        ? TVertexArray::FromMeshVertices(pose->lit.data(), vertexCount)
        : TVertexArray::FromColoredMeshVertices(pose->colored.data(), vertexCount);
    TRenderer::GetInstance()->DrawIndexedVertices(
        m_inner->GetPrimitiveType(), vertices, m_inner->GetIndices(), indexCount);
}

const uint16_t* TSkinMesh::GetIndices()
{
    return m_inner->GetIndices();
}

uint32_t TSkinMesh::GetIndexCount()
{
    return m_inner->GetIndexCount();
}

const TMeshVertex* TSkinMesh::GetVertices()
{
    // Asking for vertices before any skinning yields a copy of the undeformed ones. The pointer
    // leads into a cache entry whose contents change with the pose, so it should not be held
    // across a call to SkinVertices.
    TSkinPoseCache::TPose& pose = m_poses.EnsureCurrent();
    FillCopy(pose);
    return m_inner->IsLit() ? pose.lit.data() : nullptr;
}

const TColoredMeshVertex* TSkinMesh::GetColoredVertices()
{
    TSkinPoseCache::TPose& pose = m_poses.EnsureCurrent();
    FillCopy(pose);
    return m_inner->IsLit() ? nullptr : pose.colored.data();
}

uint32_t TSkinMesh::GetVertexCount()
{
    return m_inner->GetVertexCount();
}

void TSkinMesh::WriteSkinToProtobuf(VgProtoBuf::Skin& message) const
{
    message.set_name(GetName().c_str(), size_t(GetName().ByteLength()));
    for (const TSkinVertex& vertex : m_skinVertices) {
        WriteSkinVertex(*message.add_vertex_skin_data(), vertex);
    }
    // The undeformed inner mesh is written, not the current pose. Together with the weights, bone
    // names and bind matrices it is enough to skin the mesh again, so the skin and normal matrices
    // are left out.
    m_inner->WriteToProtobuf(*message.mutable_mesh());
    for (const TString& name : m_boneNames)
        message.add_bone_names(name.c_str(), size_t(name.ByteLength()));
    for (const TSkinBone& bone : m_bones)
        Mat4ToProto(bone.bindMatrix, message.add_bone_matrices());
}

} // namespace Velt
