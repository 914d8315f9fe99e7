#pragma once

#include "core/graphics/effects/TBasicEffect.h"

namespace Velt {

// The renderer's default 2D effect, reset to the 2D values by every 2D block.
class T2dEffect : public TBasicEffect {
public:
    VG_DECLARE_CLASS(T2dEffect);
    static std::shared_ptr<TEffect> Create();

    std::shared_ptr<TEffect> Clone() const override;
    void WriteToProtobuf(VgProtoBuf::Effect& message) const override;

protected:
    T2dEffect() = default;
    T2dEffect(const T2dEffect& other) = default;
};

} // namespace Velt
