/*
 * Lets an animation that stands for another pass as it: a class query is tried on the animation's
 * own ids first, then handed to its target.
 */
#include "core/graphics/animation/TAnimation.h"

namespace Velt {

VG_DEFINE_CLASS_ID_AND_NAME(TAnimation);

TAnimation::TAnimation(const TString& name) : m_name(name)
{}

bool TAnimation::IsKindOf(TClassId classId) const
{
    if (TAnimation::IsA(classId))
        return true;
    // The target answers through its own virtual IsKindOf.
    const std::shared_ptr<TAnimation> target = GetTarget();
    return target != nullptr && target->IsKindOf(classId);
}

bool TAnimation::IsA(TClassId classId) const
{
    return classId == &TAnimation::ClassId || classId == &TAsset::ClassId;
}

std::shared_ptr<TAnimation> TAnimation::GetTarget() const
{
    return nullptr;
}

} // namespace Velt
