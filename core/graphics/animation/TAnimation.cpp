#include "core/graphics/animation/TAnimation.h"

namespace Velt {

void TAnimation::ClassId()
{
}

TAnimation::TAnimation(const TString& name) : m_name(name)
{
}

const char* TAnimation::GetClassName() const
{
    return "TAnimation";
}

bool TAnimation::IsKindOf(void (*classId)()) const
{
    if (TAnimation::IsA(classId))
        return true;
    const std::shared_ptr<TAnimation> target = GetTarget();
    return target != nullptr && target->IsKindOf(classId);
}

bool TAnimation::IsA(void (*classId)()) const
{
    return classId == &TAnimation::ClassId || classId == &TAsset::ClassId;
}

std::shared_ptr<TAnimation> TAnimation::GetTarget() const
{
    return nullptr;
}

} // namespace Velt
