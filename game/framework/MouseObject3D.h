#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/TileFootprint.h"

#include <cstdint>
#include <memory>

namespace Velt {
class TDrawSpec;
}

class MouseObjectRegistry;

// A clickable 3D object as the mouse sees it: a screen position (the anchor plus an
// offset) with a fixed hit rectangle around it, a hover flag and priority, an active flag
// and the mouse handlers, which do nothing here. It is not a MouseObject: the registry keeps
// it in a map of its own. Subclasses add the model they draw.
//
// Always held by a shared pointer. The hover flag and the name are written by the registry
// only. Main thread only.
class MouseObject3D : public std::enable_shared_from_this<MouseObject3D> {
public:
    VG_DECLARE_ROOT_CLASS(MouseObject3D);

    static const std::uint32_t kDefaultPriority = 10;

    MouseObject3D() = default;
    MouseObject3D(const MouseObject3D&) = delete;
    MouseObject3D& operator=(const MouseObject3D&) = delete;
    virtual ~MouseObject3D() = default;

    virtual bool IsActive() const;
    // IsActive.
    virtual bool IsMouseEnabled();
    virtual bool CapturesMouse();
    virtual void OnMouseEnter(bool buttonDown);
    virtual void OnMouseMove(const Velt::TPoint& point);
    virtual void OnMouseLeave();
    virtual void OnMouseDown(const Velt::TPoint& point);
    virtual void OnMouseUp();
    // Only the point counts: it hits when it lies in the hit rectangle around the draw
    // position truncated to whole pixels (left and top inside, right and bottom outside).
    virtual bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer);

    // Moves the anchor and keeps the offset of the draw position.
    void SetPosition(const Velt::TVec3& position);
    // x and y of the draw position = those of the anchor plus (dx, dy); z kept.
    void SetOffset2D(float dx, float dy);
    Velt::TVec2 GetDrawPositionXY() const { return Velt::TVec2(m_drawPosition.x, m_drawPosition.y); }
    // Pixels relative to the draw position.
    void SetHitArea(int left, int top, int right, int bottom)
    {
        m_hitArea = Velt::TRect(left, top, right, bottom);
    }

    void SetActive(bool active) { m_active = active; }
    std::uint32_t GetPriority() const { return m_priority; }
    void SetPriority(std::uint32_t priority) { m_priority = priority; }
    bool IsHovered() const { return m_hovered; }
    // For the registry.
    void SetHovered(bool hovered) { m_hovered = hovered; }

    int GetGroup() const { return m_footprint.group; }

    Velt::TString GetName() const { return m_name; }
    // The name becomes the first name under which the registry holds this object, unless
    // that is empty.
    void UpdateNameFromRegistry(const MouseObjectRegistry* registry);

private:
    Velt::TVec3 m_drawPosition = Velt::TVec3(0.0f, 0.0f, 500.0f);
    Velt::TVec3 m_position;
    Velt::TRect m_hitArea = Velt::TRect(-27, -70, 27, 30);
    TileFootprint m_footprint;
    Velt::TString m_name;
    bool m_hovered = false;
    bool m_active = true;
    std::uint32_t m_priority = kDefaultPriority;
};
