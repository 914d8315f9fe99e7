#include "core/graphics/effects/T2dEffect.h"

#include "core/model/proto/effect.pb.h"

namespace Velt {

void T2dEffect::ClassId()
{
}

std::shared_ptr<TEffect> T2dEffect::Create()
{
    return std::shared_ptr<TEffect>(new T2dEffect());
}

const char* T2dEffect::GetClassName() const
{
    return "T2dEffect";
}

bool T2dEffect::IsKindOf(void (*classId)()) const
{
    return classId == &T2dEffect::ClassId || TBasicEffect::IsKindOf(classId);
}

bool T2dEffect::IsA(void (*classId)()) const
{
    return classId == &T2dEffect::ClassId;
}

std::shared_ptr<TEffect> T2dEffect::Clone() const
{
    return std::shared_ptr<TEffect>(new T2dEffect(*this));
}

void T2dEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    TBasicEffect::WriteToProtobuf(message);
    message.mutable_effect2d();  // its presence marks a 2D effect
}

} // namespace Velt
