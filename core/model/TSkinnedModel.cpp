/*
 * Builds a model from a model-file message and draws it part by part under a posed skeleton.
 * BuildModelFromP3d gathers the skeleton, the parts and the transform, constructs a TSkinnedModel
 * from them and registers it. Draw then poses the model's skeleton before any part is drawn, since
 * the parts take their placement from the bones as they stand at that moment. A model constructed
 * without a skeleton leaves drawing to TModelImpl.
 */
#include "core/model/TSkinnedModel.h"

#include "core/foundation/TVgLinkList.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/effects/TEffect.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/P3dValues.h"
#include "core/model/TMesh.h"
#include "core/model/TSkeleton.h"
#include "core/model/proto/model.pb.h"

namespace Velt {

VG_DEFINE_CLASS(TSkinnedModel, TModelImpl);

TSkinnedModel::TSkinnedModel(const TString& name, const TMeshDataList& parts,
    const std::shared_ptr<TSkeleton>& skeleton, const TMat4& transform)
    : TModelImpl(name, parts, transform),
      m_skeleton(skeleton != nullptr ? std::make_shared<TSkeleton>(*skeleton) : nullptr)
{
    SetLoadState(kLoaded);
}

void TSkinnedModel::Draw(TMeshDataList& parts, TAnimationList& animations, const TMat4& world)
{
    LoadWhenNotLoaded();
    if (m_skeleton == nullptr) {
        TModelImpl::Draw(parts, animations, world);
        return;
    }
    m_skeleton->PoseFromAnimations(animations);
    TRenderer& renderer = *TRenderer::GetInstance();
    // The world transform is renderer state that outlives this call, so it is saved here and put
    // back after the loop; otherwise whatever is drawn next would inherit this model's placement.
    // The return above happens before anything is changed and needs no restore.
    TMat4 kept;
    renderer.GetWorldTransform(kept);
    renderer.SetWorldTransform(world);
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        if (it->mesh == nullptr)
            continue;
        renderer.SetEffect(it->effect);
        m_skeleton->DrawMesh(it->mesh, it->attachBone);
    }
    renderer.SetWorldTransform(kept);
}

void TSkinnedModel::GetBoneTransform(TMat4& result, const TString& name, TAnimationList& animations)
{
    LoadWhenNotLoaded();
    TModelImpl::GetBoneTransform(result, name, animations);
}

void TSkinnedModel::WriteToProtobuf(VgProtoBuf::Model& message)
{
    // mutable_skeleton() creates the field when it is absent, so it is called only for a real
    // skeleton; has_skeleton() then stays false for the others, which BuildModelFromP3d relies on.
    if (m_skeleton != nullptr)
        m_skeleton->WriteToProtobuf(*message.mutable_skeleton());
    TModelImpl::WriteToProtobuf(message);
}

std::unique_ptr<TModel::TMeshDataList> BuildMeshDataList(
    const TString& containerBaseName, const VgProtoBuf::Model& message)
{
    auto parts = std::make_unique<TVgLinkList<TModel::TModelMeshData>>();
    for (const VgProtoBuf::Model_MeshData& data : message.mesh_data()) {
        TModel::TModelMeshData part;
        part.mesh = FindContainedMesh(
            containerBaseName, TString(data.mesh_name().data(), int(data.mesh_name().size())));
        // Skipping closes the gap: of three entries whose second mesh is not found, the list holds
        // two parts, so a part's position need not match its message index.
        if (part.mesh == nullptr)
            continue;
        if (data.has_effect())
            part.effect = TEffect::CreateFromProtobuf(data.effect(), containerBaseName);
        part.flag = data.flag();
        parts->PushBack(part);
    }
    return parts;
}

std::shared_ptr<TModel> BuildUnskinnedModelFromP3d(const TString&, const VgProtoBuf::Model&)
{
    return nullptr;
}

std::shared_ptr<TModel> BuildModelFromP3d(const TString& containerBaseName, const VgProtoBuf::Model& message)
{
    if (!message.has_skeleton())
        return BuildUnskinnedModelFromP3d(containerBaseName, message);
    const std::shared_ptr<TSkeleton> skeleton = BuildSkeletonFromP3d(message.skeleton());
    const std::unique_ptr<TModel::TMeshDataList> parts = BuildMeshDataList(containerBaseName, message);
    TMat4 transform;
    Mat4FromProto(message.transform(), transform);
    const TString name(message.name().data(), int(message.name().size()));
    auto model = std::make_shared<TSkinnedModel>(name, *parts, skeleton, transform);
    RegisterContainedAsset(containerBaseName, name, model);
    return model;
}

} // namespace Velt
