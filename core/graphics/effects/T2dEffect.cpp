/*
 * Adds no state to TBasicEffect, only creation, cloning and the file part by which
 * TEffect::CreateFromProtobuf picks this class.
 */
#include "core/graphics/effects/T2dEffect.h"

#include "core/model/proto/effect.pb.h"

namespace Velt {

VG_DEFINE_CLASS_EXACT_ISA(T2dEffect, TBasicEffect);

std::shared_ptr<TEffect> T2dEffect::Create()
{
    // std::make_shared could not reach the protected constructor.
    return std::shared_ptr<TEffect>(new T2dEffect());
}

std::shared_ptr<TEffect> T2dEffect::Clone() const
{
    return std::shared_ptr<TEffect>(new T2dEffect(*this));
}

void T2dEffect::WriteToProtobuf(VgProtoBuf::Effect& message) const
{
    TBasicEffect::WriteToProtobuf(message);
    message.mutable_effect2d(); // its presence marks a 2D effect
}

} // namespace Velt
