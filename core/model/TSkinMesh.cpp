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

// m x p for a column-vector matrix, fourth column included, no division.
inline void TransformPoint(const TMat4& m, const TVec3& p, float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m.m[r].x * p.x + m.m[r].y * p.y + m.m[r].z * p.z + m.m[r].w;
}

inline void NormaliseInPlace(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

} // namespace

TSkinMesh::TSkinMesh(const TString& name, const std::shared_ptr<TMeshImpl>& inner,
    const std::vector<TSkinVertex>& skinVertices, const std::vector<TMat4>& bindMatrices,
    const std::vector<TString>& boneNames)
    : TMesh(name), m_inner(inner), m_skinVertices(skinVertices), m_boneNames(boneNames)
{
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

void TSkinMesh::EnsureSkinnedCopy()
{
    if (m_hasCopy)
        return;
    const uint32_t count = m_inner->GetVertexCount();
    if (m_inner->IsLit())
        m_litCopy.assign(m_inner->GetVertices(), m_inner->GetVertices() + count);
    else
        m_coloredCopy.assign(m_inner->GetColoredVertices(), m_inner->GetColoredVertices() + count);
    m_hasCopy = true;
}

const std::vector<int>& TSkinMesh::BoneMapping(const TSkeleton& skeleton)
{
    auto found = m_boneIndexCache.find(skeleton.GetName());
    if (found != m_boneIndexCache.end())
        return found->second;
    std::vector<int> mapping(m_boneNames.size());
    for (size_t k = 0; k < m_boneNames.size(); ++k)
        mapping[k] = skeleton.FindBoneByName(m_boneNames[k]);
    return m_boneIndexCache.emplace(skeleton.GetName(), std::move(mapping)).first->second;
}

void TSkinMesh::UpdateBoneMatrices(const TSkeleton& skeleton)
{
    const std::vector<int>& mapping = BoneMapping(skeleton);
    const std::vector<TBone>& bones = skeleton.GetBones();
    for (size_t k = 0; k < m_bones.size(); ++k) {
        TSkinBone& bone = m_bones[k];
        const int j = k < mapping.size() ? mapping[k] : -1;
        // A skeleton of the same name with fewer bones must not be read past its end.
        const bool known = j >= 0 && size_t(j) < bones.size();
        bone.skinMatrix = known ? bones[size_t(j)].matrix * bone.bindMatrix : bone.bindMatrix;
        bone.normalMatrix = bone.skinMatrix.Inverted().Transposed();
    }
}

void TSkinMesh::SkinLitVertices()
{
    const TMeshVertex* source = m_inner->GetVertices();
    const size_t boneCount = m_bones.size();
    const size_t count = m_litCopy.size();
    for (size_t i = 0; i < count; ++i) {
        const TSkinVertex& skin = m_skinVertices[i];
        const TMeshVertex& in = source[i];
        float position[3] = {0.0f, 0.0f, 0.0f};
        float normal[3] = {0.0f, 0.0f, 0.0f};
        float total = 0.0f;
        for (int k = 0; k < TSkinVertex::kMaxInfluences; ++k) {
            const float w = skin.weights[k];
            if (w == 0.0f)
                break;
            const size_t b = skin.bones[k];
            if (b >= boneCount)
                continue;
            const TSkinBone& bone = m_bones[b];
            float p[3];
            float n[3];
            TransformPoint(bone.skinMatrix, in.position, p);
            TransformPoint(bone.normalMatrix, in.normal, n);
            NormaliseInPlace(n);
            for (int c = 0; c < 3; ++c) {
                position[c] += w * p[c];
                normal[c] += w * n[c];
            }
            total += w;
        }
        TMeshVertex& out = m_litCopy[i];
        if (total == 0.0f) {
            out.position = in.position;
            out.normal = in.normal;
            continue;
        }
        NormaliseInPlace(normal);
        out.position = TVec3(position[0], position[1], position[2]);
        out.normal = TVec3(normal[0], normal[1], normal[2]);
    }
}

void TSkinMesh::SkinColoredVertices()
{
    const TColoredMeshVertex* source = m_inner->GetColoredVertices();
    const size_t boneCount = m_bones.size();
    for (size_t i = 0; i < m_coloredCopy.size(); ++i) {
        const TSkinVertex& skin = m_skinVertices[i];
        float position[3] = {0.0f, 0.0f, 0.0f};
        float total = 0.0f;
        for (int k = 0; k < TSkinVertex::kMaxInfluences; ++k) {
            const float w = skin.weights[k];
            if (w == 0.0f)
                break;
            const size_t b = skin.bones[k];
            if (b >= boneCount)
                continue;
            float p[3];
            TransformPoint(m_bones[b].skinMatrix, source[i].position, p);
            for (int c = 0; c < 3; ++c)
                position[c] += w * p[c];
            total += w;
        }
        m_coloredCopy[i].position
            = total == 0.0f ? source[i].position : TVec3(position[0], position[1], position[2]);
    }
}

void TSkinMesh::SkinVertices(const TSkeleton& skeleton)
{
    EnsureSkinnedCopy();
    UpdateBoneMatrices(skeleton);
    if (m_inner->IsLit())
        SkinLitVertices();
    else
        SkinColoredVertices();
}

void TSkinMesh::Draw()
{
    if (!m_hasCopy) {
        m_inner->Draw();
        return;
    }
    const uint32_t indexCount = m_inner->GetIndexCount();
    const uint32_t vertexCount = m_inner->GetVertexCount();
    if (indexCount == 0 || vertexCount == 0)
        return;
    const TVertexArray vertices = m_inner->IsLit()
        ? TVertexArray::FromMeshVertices(m_litCopy.data(), vertexCount)
        : TVertexArray::FromColoredMeshVertices(m_coloredCopy.data(), vertexCount);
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
    EnsureSkinnedCopy();
    return m_inner->IsLit() ? m_litCopy.data() : nullptr;
}

const TColoredMeshVertex* TSkinMesh::GetColoredVertices()
{
    EnsureSkinnedCopy();
    return m_inner->IsLit() ? nullptr : m_coloredCopy.data();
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
    m_inner->WriteToProtobuf(*message.mutable_mesh());
    for (const TString& name : m_boneNames)
        message.add_bone_names(name.c_str(), size_t(name.ByteLength()));
    for (const TSkinBone& bone : m_bones)
        Mat4ToProto(bone.bindMatrix, message.add_bone_matrices());
}

} // namespace Velt
