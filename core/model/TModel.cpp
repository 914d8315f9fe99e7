/*
 * Gives models their default behaviour and supplies the cast that tells them from other assets. A
 * static initialiser registers that cast with TAssetMap, and the cast relies on IsKindOf, which
 * asks the model itself and then its target.
 */
#include "core/model/TModel.h"

#include "core/graphics/assets/TAssetMap.h"

namespace Velt {

VG_DEFINE_CLASS_ID_AND_NAME(TModel);

namespace {

// Every program that has models lets its asset maps hand them out.
const bool kModelTypeInstalled = (TAssetMap::SetModelType(&TModel::ClassId, &CastToModel), true);

} // namespace

TModel::TModel(const TString& name) : m_name(name)
{}

bool TModel::IsKindOf(TClassId classId) const
{
    // The model's own classes are checked first, so asking for TModel or TAsset never calls
    // GetTarget.
    if (TModel::IsA(classId))
        return true;
    const std::shared_ptr<TModel> target = GetTarget();
    return target != nullptr && target->IsKindOf(classId);
}

bool TModel::IsA(TClassId classId) const
{
    return classId == &TModel::ClassId || classId == &TAsset::ClassId;
}

std::shared_ptr<TModel> TModel::GetTarget() const
{
    return nullptr;
}

void TModel::GetBoneTransform(TMat4& result, const TString&, TAnimationList&)
{
    result.SetIdentity();
}

std::shared_ptr<TModel> CastToModel(const std::shared_ptr<TAsset>& asset)
{
    if (asset == nullptr || !asset->IsKindOf(&TModel::ClassId))
        return nullptr;
    // The result shares ownership with the asset passed in.
    return std::static_pointer_cast<TModel>(asset);
}

} // namespace Velt
