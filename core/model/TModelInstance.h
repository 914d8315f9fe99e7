#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"
#include "core/model/TModel.h"

#include <memory>

namespace Velt {

// What the game places on screen: a shared model with this instance's own world
// transform, playing animations and copy of the parts (with private copies of their
// effects, so one instance can change a texture, light or material without touching the
// model or any other instance). Main thread only.
class TModelInstance : public std::enable_shared_from_this<TModelInstance> {
public:
    TModelInstance() = default;
    TModelInstance(const TModelInstance&) = delete;
    TModelInstance& operator=(const TModelInstance&) = delete;

    // The model's name; only for an instance that has a model.
    virtual const TString& GetName() = 0;
    // The playing animations; callers clear it and push instances onto it.
    virtual TModel::TAnimationList& GetAnimations() = 0;
    // The world transform (row vectors); callers assign it before drawing.
    virtual TMat4& GetTransform() = 0;
    // The model's answer with this instance's animations; the identity without a model.
    virtual void GetBoneTransform(TMat4& result, const TString& name) = 0;
    // Nothing without a model.
    virtual void Draw() = 0;
    // Appends a copy of the part unless a part of that mesh name is there already.
    virtual bool AddMeshData(const TModel::TModelMeshData& part) = 0;
    // Removes the first part of that mesh name; false when there is none.
    virtual bool RemoveMeshData(const TString& meshName) = 0;
    virtual TModel::TMeshDataList& GetMeshData() = 0;
    virtual TModel::TModelMeshData* FindMeshData(const TString& meshName) = 0;
    virtual ~TModelInstance() = default;
};

// A new instance of the model (null allowed: an instance that draws nothing).
std::shared_ptr<TModelInstance> CreateModelInstance(const std::shared_ptr<TModel>& model);

} // namespace Velt
