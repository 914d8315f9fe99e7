/*
 * Turns a Skin message into a skinned mesh and converts single influence records both ways. The
 * inner mesh is built first because the influence lists are checked against its vertex count.
 * Influences, bone names and matrices are checked before they are copied, and the skin is
 * registered last, once it is complete.
 */
#include "core/model/SkinMeshFromP3d.h"

#include "core/foundation/Log.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/P3dValues.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkinMesh.h"
#include "core/model/proto/skin.pb.h"

#include <vector>

namespace Velt {

namespace {

// Null when the influences fit the mesh and the bone list, else what is wrong.
const char* FindSkinFault(const VgProtoBuf::Skin& message, uint32_t vertexCount)
{
    if (uint32_t(message.vertex_skin_data_size()) != vertexCount)
        return "has not one influence list per vertex";
    if (message.bone_matrices_size() != message.bone_names_size())
        return "has not one bind matrix per bone";
    const uint32_t boneCount = uint32_t(message.bone_names_size());
    for (const VgProtoBuf::Skin_VertexSkinData& data : message.vertex_skin_data()) {
        if (data.bone_indices_size() > TSkinVertex::kMaxInfluences)
            return "has a vertex with more than four influences";
        if (data.weights_size() != data.bone_indices_size())
            return "has a vertex with not one weight per bone";
        for (uint32_t bone : data.bone_indices()) {
            // Compared at full 32 bits, before ReadSkinVertex narrows the index to 16.
            if (bone >= boneCount && bone != TSkinVertex::kNoBone)
                return "has an influence on a bone it does not name";
        }
    }
    return nullptr;
}

} // namespace

void ReadSkinVertex(TSkinVertex& vertex, const VgProtoBuf::Skin_VertexSkinData& message)
{
    // Bones and weights run in separate loops, each bounded by its own count, so uneven lists are
    // not read past their end.
    for (int k = 0; k < message.bone_indices_size() && k < TSkinVertex::kMaxInfluences; ++k)
        vertex.bones[k] = uint16_t(message.bone_indices(k));
    for (int k = 0; k < message.weights_size() && k < TSkinVertex::kMaxInfluences; ++k)
        vertex.weights[k] = message.weights(k);
}

void WriteSkinVertex(VgProtoBuf::Skin_VertexSkinData& message, const TSkinVertex& vertex)
{
    // Used influences must be packed at the front: weights 0.6, 0.4, 0, 0 write two entries. The
    // bound is tested first, so a full record does not read a fifth weight.
    for (int k = 0; k < TSkinVertex::kMaxInfluences && vertex.weights[k] != 0.0f; ++k) {
        message.add_bone_indices(vertex.bones[k]);
        message.add_weights(vertex.weights[k]);
    }
}

std::shared_ptr<TMesh> BuildSkinMeshFromP3d(const TString& containerBaseName, const VgProtoBuf::Skin& message)
{
    const TString name(message.name().data(), int(message.name().size()));
    const std::shared_ptr<TMesh> mesh = BuildMeshFromP3d(containerBaseName, message.mesh());
    if (mesh == nullptr) {
        LogMessage(TString::Format("TSkinMesh : Skin %s has no usable mesh", name));
        return nullptr;
    }
    // The cast is unchecked and relies on BuildMeshFromP3d returning a TMeshImpl.
    const std::shared_ptr<TMeshImpl> inner = std::static_pointer_cast<TMeshImpl>(mesh);
    // By now BuildMeshFromP3d has registered the inner mesh (given an asset manager), so a refusal
    // here withholds the skin but not that mesh.
    if (const char* fault = FindSkinFault(message, inner->GetVertexCount())) {
        LogMessage(TString::Format("TSkinMesh : Skin %s %s", name, fault));
        return nullptr;
    }

    // Slots beyond a vertex's own influences keep the values of a default-constructed TSkinVertex.
    std::vector<TSkinVertex> skinVertices(size_t(message.vertex_skin_data_size()));
    for (size_t i = 0; i < skinVertices.size(); ++i)
        ReadSkinVertex(skinVertices[i], message.vertex_skin_data(int(i)));
    std::vector<TString> boneNames;
    boneNames.reserve(size_t(message.bone_names_size()));
    for (const std::string& boneName : message.bone_names())
        boneNames.emplace_back(boneName.data(), int(boneName.size()));
    // Matrix k belongs to bone name k; FindSkinFault has made sure the counts match.
    std::vector<TMat4> bindMatrices(size_t(message.bone_matrices_size()));
    for (size_t k = 0; k < bindMatrices.size(); ++k)
        Mat4FromProto(message.bone_matrices(int(k)), bindMatrices[k]);

    auto skin = std::make_shared<TSkinMesh>(name, inner, skinVertices, bindMatrices, boneNames);
    RegisterContainedAsset(containerBaseName, name, skin);
    return skin;
}

} // namespace Velt
