#pragma once

#include "core/foundation/TVgLinkList.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/model/TModelImpl.h"
#include "core/model/TModelInstance.h"

#include <memory>

namespace ShopTest {

// A model instance that counts its draws, so a test sees whether a pet's model was drawn
// without loading model files.
class CountingInstance final : public Velt::TModelInstance {
public:
    const Velt::TString& GetName() override { return m_name; }
    Velt::TModel::TAnimationList& GetAnimations() override { return m_animations; }
    Velt::TMat4& GetTransform() override { return m_transform; }
    void GetBoneTransform(Velt::TMat4& result, const Velt::TString& /*name*/) override
    {
        result = Velt::TMat4();
    }
    void Draw() override { ++draws; }
    bool AddMeshData(const Velt::TModel::TModelMeshData& /*part*/) override { return false; }
    bool RemoveMeshData(const Velt::TString& /*meshName*/) override { return false; }
    Velt::TModel::TMeshDataList& GetMeshData() override { return m_parts; }
    Velt::TModel::TModelMeshData* FindMeshData(const Velt::TString& /*meshName*/) override { return nullptr; }

    int draws = 0;

private:
    Velt::TString m_name = "counting";
    Velt::TVgLinkList<std::shared_ptr<Velt::T3dAnimationInstance>> m_animations;
    Velt::TMat4 m_transform;
    Velt::TVgLinkList<Velt::TModel::TModelMeshData> m_parts;
};

} // namespace ShopTest
