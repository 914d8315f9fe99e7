#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAsset.h"

#include <memory>

namespace Velt {

// A named animation asset with a duration, played over time by animation instances: the
// timelines of animated textures and the skeletal animations of model files.
class TAnimation : public TAsset {
public:
    // IsKindOf also answers for the animation this one stands for, so that a proxy is
    // taken for what it resolves to; IsA answers for TAnimation and TAsset only.
    VG_DECLARE_CLASS(TAnimation);

    explicit TAnimation(const TString& name);

    // The animation this one stands for; null for every animation but a proxy.
    virtual std::shared_ptr<TAnimation> GetTarget() const;
    // Seconds.
    virtual float GetDuration() = 0;

    const TString& GetName() const { return m_name; }

private:
    TString m_name;
};

} // namespace Velt
