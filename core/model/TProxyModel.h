#pragma once

#include "core/model/TModel.h"

#include <memory>

namespace Velt {

class TContainerFile;

// Stands for a model inside a container file that was still loading when the model was
// asked for. Its name is the full name ("file<model>"). The first use resolves it: the
// container is loaded (waiting for it), the model looked up by the name between the
// brackets, and kept. Resolved (state 1) it forwards to that model and answers IsKindOf
// for it too; a placeholder whose container failed or holds no such model is failed for
// good (state 2): it draws nothing, has the identity transform and no parts. It keeps its
// container alive. Never loaded by the loader: a queued placeholder fails. Main thread.
class TProxyModel : public TModel {
public:
    VG_DECLARE_CLASS(TProxyModel);

    TProxyModel(const std::shared_ptr<TContainerFile>& container, const TString& name);

    bool Process() override;
    std::shared_ptr<TModel> GetTarget() const override;
    const TMat4& GetTransform() override;
    void Draw(TMeshDataList& parts, TAnimationList& animations, const TMat4& world) override;
    const TMeshDataList& GetMeshData() override;
    const TModelMeshData* FindMeshData(const TString& meshName) override;
    void WriteToProtobuf(VgProtoBuf::Model& message) override;

private:
    std::shared_ptr<TModel> Resolve() const;

    std::shared_ptr<TContainerFile> m_container;
    mutable std::shared_ptr<TModel> m_target;
};

// The model named "file<model>": the container's own model when the container is loaded
// (with wait it is loaded first), a TProxyModel while it is still loading (without wait);
// null for a name without a "<" and a later ">", a container that cannot be had, a failed
// container, and a loaded container without that model. The name is split at its last
// "<" and its last ">"; what follows the ">" is ignored.
std::shared_ptr<TModel> GetContainerModel(const TString& name, bool wait);

} // namespace Velt
