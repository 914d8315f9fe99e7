#pragma once

#include "core/model/TModelImpl.h"

namespace Velt {

class TSkeleton;

// A model with a skeleton (which may be absent): every draw poses the skeleton from the
// animations passed in, skins the skinned parts on the processor and draws attached parts
// under their bones. The model owns its own copy of the skeleton, because posing writes
// into the bones; the skeleton holds the pose of the last draw only. Complete (load state
// 1) when constructed.
class TSkinnedModel : public TModelImpl {
public:
    VG_DECLARE_CLASS(TSkinnedModel);

    TSkinnedModel(const TString& name, const TMeshDataList& parts, const std::shared_ptr<TSkeleton>& skeleton,
        const TMat4& transform);

    void Draw(TMeshDataList& parts, TAnimationList& animations, const TMat4& world) override;
    void GetBoneTransform(TMat4& result, const TString& name, TAnimationList& animations) override;
    void WriteToProtobuf(VgProtoBuf::Model& message) override;

    const std::shared_ptr<TSkeleton>& GetSkeleton() const { return m_skeleton; }

private:
    std::shared_ptr<TSkeleton> m_skeleton;
};

// The model of a model-file Model message, registered with the asset manager (when there
// is one) as containerBaseName + "<" + name + ">". Its parts are the meshes of the same file
// that BuildMeshDataList finds; a message without a skeleton gives no model (null).
std::shared_ptr<TModel> BuildModelFromP3d(const TString& containerBaseName, const VgProtoBuf::Model& message);
// Null: a model file's models without a skeleton yield no model.
std::shared_ptr<TModel> BuildUnskinnedModelFromP3d(
    const TString& containerBaseName, const VgProtoBuf::Model& message);
// One part per MeshData whose mesh (or skinned mesh) is registered under the container's
// base name, in order; a part whose mesh is missing is left out. Effects are made from
// their messages with textures beside containerBaseName; attachment bones are not read.
std::unique_ptr<TModel::TMeshDataList> BuildMeshDataList(
    const TString& containerBaseName, const VgProtoBuf::Model& message);

} // namespace Velt
