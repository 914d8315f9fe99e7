#pragma once

#include "core/foundation/TVgLinkList.h"
#include "core/model/TModelInstance.h"

namespace Velt {

class TModelInstanceImpl : public TModelInstance {
public:
    // Copies the model's parts, gives every part a private clone of each pass of its
    // effect chain and takes the model's transform; without a model: no parts, identity.
    explicit TModelInstanceImpl(const std::shared_ptr<TModel>& model);

    const TString& GetName() override;
    TModel::TAnimationList& GetAnimations() override { return m_animations; }
    TMat4& GetTransform() override { return m_transform; }
    void GetBoneTransform(TMat4& result, const TString& name) override;
    void Draw() override;
    bool AddMeshData(const TModel::TModelMeshData& part) override;
    bool RemoveMeshData(const TString& meshName) override;
    TModel::TMeshDataList& GetMeshData() override { return m_parts; }
    TModel::TModelMeshData* FindMeshData(const TString& meshName) override;

private:
    TVgLinkList<std::shared_ptr<T3dAnimationInstance>> m_animations;
    TMat4 m_transform;
    std::shared_ptr<TModel> m_model;
    TVgLinkList<TModel::TModelMeshData> m_parts;
};

} // namespace Velt
