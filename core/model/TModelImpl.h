#pragma once

#include "core/foundation/TVgLinkList.h"
#include "core/model/TModel.h"

namespace Velt {

// A model made of its parts and its own transform. Draw applies the caller's world
// transform, not the model's own; the model's transform is only handed out and written.
class TModelImpl : public TModel {
public:
    VG_DECLARE_CLASS(TModelImpl);

    // Copies every part (sharing meshes and effects). Leaves the load state at 0.
    TModelImpl(const TString& name, const TMeshDataList& parts, const TMat4& transform);

    bool Process() override;
    const TMat4& GetTransform() override;
    // Each part with its effect set on the renderer; attachment bones are not followed.
    void Draw(TMeshDataList& parts, TAnimationList& animations, const TMat4& world) override;
    const TMeshDataList& GetMeshData() override;
    const TModelMeshData* FindMeshData(const TString& meshName) override;
    void WriteToProtobuf(VgProtoBuf::Model& message) override;

protected:
    void LoadWhenNotLoaded();

private:
    TVgLinkList<TModelMeshData> m_parts;
    TMat4 m_transform;
};

// The first part of the list whose mesh has that name (exact), null when none.
TModel::TModelMeshData* FindMeshDataIn(TModel::TMeshDataList& parts, const TString& meshName);

} // namespace Velt
