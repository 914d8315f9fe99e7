#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"

#include <memory>

namespace Velt {
class T3dEffect;
}

// The camera of a 3D draw manager: an orthographic box (left, right, bottom, top) seen
// from an eye point towards a target, and the 3D effect its objects are drawn with. As
// made, it maps world x and y one to one onto the 800 x 600 logical screen (y down) and
// sees view depths 1 to 1500 looking along +z from z = 1. The matrices are rebuilt only
// after a setter changed them. Main thread only.
class Draw3DCamera {
public:
    static constexpr int kOrthographic = 1;
    // The projection stays as it is.
    static constexpr int kNoProjection = 2;

    Draw3DCamera();

    Velt::TMat4 GetProjection();
    Velt::TMat4 GetView();
    const std::shared_ptr<Velt::T3dEffect>& GetEffect() const { return m_effect; }

    void SetUp(const Velt::TVec3& up);
    void SetEye(const Velt::TVec3& eye);
    void SetTarget(const Velt::TVec3& target);
    void SetOrthographic();
    // left, right, bottom, top.
    void SetVolume(const Velt::TVec4& volume);
    void SetNearFar(const Velt::TVec2& nearFar);

private:
    void UpdateMatrices();

    Velt::TMat4 m_projection;
    bool m_projectionDirty = true;
    Velt::TMat4 m_view;
    bool m_viewDirty = true;
    Velt::TVec2 m_nearFar = Velt::TVec2(1.0f, 1500.0f);
    Velt::TVec4 m_volume = Velt::TVec4(0.0f, 800.0f, 600.0f, 0.0f);
    int m_projectionMode = kOrthographic;
    Velt::TVec3 m_target = Velt::TVec3(0.0f, 0.0f, 1000.0f);
    Velt::TVec3 m_eye = Velt::TVec3(0.0f, 0.0f, 1.0f);
    Velt::TVec3 m_up = Velt::TVec3(0.0f, 1.0f, 0.0f);
    std::shared_ptr<Velt::T3dEffect> m_effect;
};
