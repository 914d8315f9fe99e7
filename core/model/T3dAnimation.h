#pragma once

#include "core/graphics/animation/TAnimation.h"

namespace Velt {

// The family of animations that pose 3D models; it adds only a class identity.
class T3dAnimation : public TAnimation {
public:
    VG_DECLARE_CLASS(T3dAnimation);

    explicit T3dAnimation(const TString& name) : TAnimation(name) {}
};

} // namespace Velt
