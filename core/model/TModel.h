#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVgList.h"
#include "core/graphics/assets/TAsset.h"

#include <memory>

namespace VgProtoBuf {
class Model;
} // namespace VgProtoBuf

namespace Velt {

class T3dAnimationInstance;
class TEffect;
class TMesh;

// A 3D model asset: a list of parts, each a mesh drawn with its effect, that model
// instances draw posed by their own playing animations under their own world transform.
// Models are shared by every instance made from them and used on the main thread.
class TModel : public TAsset {
public:
    // IsKindOf also answers for the model this one stands for; IsA answers for TModel and
    // TAsset only.
    VG_DECLARE_CLASS(TModel);

    // One part of a model. Copying shares the mesh and the effect.
    struct TModelMeshData {
        std::shared_ptr<TMesh> mesh;
        // The second name of the skeleton bone the part follows; empty for none.
        TString attachBone;
        std::shared_ptr<TEffect> effect;
        // Carried through model files; no drawing reads it.
        bool flag = true;
    };
    using TMeshDataList = TVgList<TModelMeshData>;
    using TAnimationList = TVgList<std::shared_ptr<T3dAnimationInstance>>;

    explicit TModel(const TString& name);

    // The model this one stands for; null for every model but a proxy.
    virtual std::shared_ptr<TModel> GetTarget() const;
    // The model's own transform (row vectors), as read from its file.
    virtual const TMat4& GetTransform() = 0;
    // Draws parts (normally an instance's own copy) posed by animations under world (row
    // vectors). The renderer's world transform is the same afterwards.
    virtual void Draw(TMeshDataList& parts, TAnimationList& animations, const TMat4& world) = 0;
    // The identity for every model; neither argument is read.
    virtual void GetBoneTransform(TMat4& result, const TString& name, TAnimationList& animations);
    virtual const TMeshDataList& GetMeshData() = 0;
    // The first part whose mesh has that name (exact), null when none.
    virtual const TModelMeshData* FindMeshData(const TString& meshName) = 0;
    virtual void WriteToProtobuf(VgProtoBuf::Model& message) = 0;

    const TString& GetName() const { return m_name; }

private:
    TString m_name;
};

// The asset as a model: null for null and for an asset that is not a model. The asset
// map's GetModel uses it.
std::shared_ptr<TModel> CastToModel(const std::shared_ptr<TAsset>& asset);

// Parts sort by their meshes, like the shared pointers themselves.
template <>
struct TVgListLess<TModel::TModelMeshData> {
    bool operator()(const TModel::TModelMeshData& a, const TModel::TModelMeshData& b) const
    {
        return a.mesh.owner_before(b.mesh);
    }
};

} // namespace Velt
