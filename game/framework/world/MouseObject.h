#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <cstdint>
#include <memory>

namespace Velt {
class TAnimatedSprite;
class TDrawSpec;
} // namespace Velt

class MouseObjectNames;

// The base of every 2D thing of a game window that is drawn as a sprite and may answer the
// mouse. It owns one animated sprite (layer 0) and keeps the sprite's translation equal to
// an anchor position plus an offset (the offset is never stored apart: moving the anchor
// moves the sprite with it). Scale and rotation are composed into the sprite's linear part
// lazily, at the next draw. The window draws the object; the window's registry decides the
// hover and calls the mouse handlers, which do nothing here.
//
// Always held by a shared pointer. The hover flag and the name are written by the registry
// only. Inactive objects are neither drawn nor hovered. Main thread only.
class MouseObject : public std::enable_shared_from_this<MouseObject> {
public:
    VG_DECLARE_ROOT_CLASS(MouseObject);

    static const std::uint32_t kDefaultPriority = 10;

    MouseObject();
    MouseObject(const MouseObject&) = delete;
    MouseObject& operator=(const MouseObject&) = delete;
    virtual ~MouseObject();

    // Called after the sprite's placement changed, for values derived from it.
    virtual void Invalidate();
    virtual bool IsActive() const;
    // Nothing while inactive or outside a renderer draw block; otherwise composes the
    // transform and draws the sprite under spec.
    virtual void Draw(const Velt::TDrawSpec& spec);
    // Whether the registry may hover the object: IsActive.
    virtual bool IsMouseEnabled();
    // An object that answers true keeps the mouse while the button is down after a press.
    virtual bool CapturesMouse();
    virtual void OnMouseEnter(bool buttonDown);
    virtual void OnMouseMove(const Velt::TVec2& localPoint);
    virtual void OnMouseLeave();
    virtual void OnMouseDown(const Velt::TVec2& localPoint);
    virtual void OnMouseUp();
    // The sprite's hit test under spec with the object's own alpha threshold when it has one
    // (0 or more), else alphaThreshold. layer limits the sprite generations tested.
    virtual bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer);

    // ---- placement ----
    // z is stored as 0; the sprite keeps its offset from the anchor. Invalidate is not called.
    void SetPosition(const Velt::TVec3& position);
    Velt::TVec3 GetPosition() const { return m_position; }
    // The sprite's translation becomes the anchor plus the offset; then Invalidate.
    void SetSpriteOffset(const Velt::TVec2& offset);
    void OffsetSpriteX(float dx);
    void OffsetSpriteY(float dy);
    // The sprite's translation: anchor plus offset.
    Velt::TVec2 GetSpritePosition() const;
    float GetSpriteX() const;
    float GetSpriteY() const;

    // ---- transform and look ----
    void SetScale(const Velt::TVec2& scale);
    void SetScaleXY(float sx, float sy) { SetScale(Velt::TVec2(sx, sy)); }
    void SetUniformScale(float scale) { SetScaleXY(scale, scale); }
    Velt::TVec2 GetScale() const { return m_scale; }
    void SetRotation(float radians);
    float GetRotation() const { return m_rotation; }
    bool IsTransformDirty() const { return m_transformDirty; }
    // Writes scale then rotation into the sprite's linear part when they changed; the
    // translation is left alone.
    void ApplyTransform();
    void SetAlpha(float alpha);
    float GetAlpha() const;

    // ---- mouse state ----
    void SetActive(bool active) { m_active = active; }
    std::uint32_t GetPriority() const { return m_priority; }
    // Of two overlapping objects the smaller value is hovered.
    void SetPriority(std::uint32_t priority) { m_priority = priority; }
    int GetHitThreshold() const { return m_hitThreshold; }
    // -1 uses the caller's threshold.
    void SetHitThreshold(int threshold) { m_hitThreshold = threshold; }
    bool IsHovered() const { return m_hovered; }
    // For the registry.
    void SetHovered(bool hovered) { m_hovered = hovered; }

    // ---- name ----
    Velt::TString GetName() const { return m_name; }
    // The name becomes the first name under which the registry holds this object; unchanged
    // without a registry or when it holds the object under no non-empty name.
    void UpdateNameFromRegistry(const MouseObjectNames* registry);

    const std::shared_ptr<Velt::TAnimatedSprite>& GetSprite() const { return m_sprite; }

protected:
    void SetName(const Velt::TString& name) { m_name = name; }

private:
    void SetTranslation(float x, float y);

    Velt::TVec3 m_position;
    float m_rotation = 0.0f;
    Velt::TVec2 m_scale = Velt::TVec2(1.0f, 1.0f);
    bool m_transformDirty = true;
    Velt::TString m_name;
    bool m_hovered = false;
    bool m_active = true;
    std::uint32_t m_priority = kDefaultPriority;
    int m_hitThreshold = -1;
    std::shared_ptr<Velt::TAnimatedSprite> m_sprite;
};
