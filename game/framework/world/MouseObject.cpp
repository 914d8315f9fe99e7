/*
 * Wraps one sprite and passes drawing, hit testing and alpha on to it. Placement reaches the
 * sprite's transform by two routes: the position and offset setters write row 2 at once through
 * SetTranslation, while SetScale and SetRotation only store their values and set m_transformDirty,
 * which ApplyTransform turns into rows 0 and 1 at the next Draw. The mouse handlers are empty
 * defaults for subclasses to override.
 */
#include "game/framework/world/MouseObject.h"

#include "core/foundation/TMat3.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/MouseObjectNames.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(MouseObject);

namespace {

// Where the sprite is drawn inside its window: row 2 of its own transform.
TVec3& Translation(TAnimatedSprite& sprite)
{
    return sprite.GetSpec().transform.m[2];
}

} // namespace

MouseObject::MouseObject() : m_sprite(TAnimatedSprite::Create(0))
{}

MouseObject::~MouseObject() = default;

void MouseObject::Invalidate()
{}

bool MouseObject::IsActive() const
{
    return m_active;
}

void MouseObject::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    ApplyTransform();
    m_sprite->Draw(spec, -1);
}

bool MouseObject::IsMouseEnabled()
{
    return IsActive();
}

bool MouseObject::CapturesMouse()
{
    return false;
}

void MouseObject::OnMouseEnter(bool /*buttonDown*/)
{}

void MouseObject::OnMouseMove(const TVec2& /*localPoint*/)
{}

void MouseObject::OnMouseLeave()
{}

void MouseObject::OnMouseDown(const TVec2& /*localPoint*/)
{}

void MouseObject::OnMouseUp()
{}

bool MouseObject::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    // Zero counts as a threshold of the object's own: with m_hitThreshold 0 and alphaThreshold 1
    // the sprite is tested with 0, while -1 lets the 1 through.
    const int threshold = m_hitThreshold >= 0 ? m_hitThreshold : alphaThreshold;
    return m_sprite->HitTest(point, spec, threshold, layer);
}

void MouseObject::SetPosition(const TVec3& position)
{
    // The offset exists only as the sprite's translation minus the old anchor, so the old anchor
    // must be kept before m_position changes. With the anchor at (10, 20) and the sprite at (15,
    // 22), moving to (100, 50) puts the sprite at (105, 52).
    const TVec3 previous = m_position;
    m_position = TVec3(position.x, position.y, 0.0f);
    const TVec3& translation = Translation(*m_sprite);
    SetTranslation(translation.x - previous.x + m_position.x, translation.y - previous.y + m_position.y);
}

void MouseObject::SetSpriteOffset(const TVec2& offset)
{
    SetTranslation(offset.x + m_position.x, offset.y + m_position.y);
    Invalidate();
}

void MouseObject::OffsetSpriteX(float dx)
{
    // dx replaces the x offset and does not add to it: two calls with 5 leave the sprite 5 from
    // the anchor.
    SetTranslation(m_position.x + dx, GetSpriteY());
    Invalidate();
}

void MouseObject::OffsetSpriteY(float dy)
{
    SetTranslation(GetSpriteX(), m_position.y + dy);
    Invalidate();
}

TVec2 MouseObject::GetSpritePosition() const
{
    return TVec2(GetSpriteX(), GetSpriteY());
}

float MouseObject::GetSpriteX() const
{
    return Translation(*m_sprite).x;
}

float MouseObject::GetSpriteY() const
{
    return Translation(*m_sprite).y;
}

void MouseObject::SetScale(const TVec2& scale)
{
    m_scale = scale;
    m_transformDirty = true;
}

void MouseObject::SetRotation(float radians)
{
    m_rotation = radians;
    m_transformDirty = true;
}

void MouseObject::ApplyTransform()
{
    if (!m_transformDirty) {
        return;
    }
    TMat3 linear;
    linear.Scale(m_scale.x, m_scale.y);
    linear.Rotate(m_rotation);
    TMat3& transform = m_sprite->GetSpec().transform;
    // Row 2 is left out because it holds the translation, which the placement setters have already
    // written.
    transform.m[0] = linear.m[0];
    transform.m[1] = linear.m[1];
    m_transformDirty = false;
}

void MouseObject::SetAlpha(float alpha)
{
    m_sprite->GetSpec().alpha = alpha;
}

float MouseObject::GetAlpha() const
{
    return m_sprite->GetSpec().alpha;
}

void MouseObject::UpdateNameFromRegistry(const MouseObjectNames* registry)
{
    if (registry == nullptr) {
        return;
    }
    const TString name = registry->FindName(this);
    if (!name.IsEmpty()) {
        m_name = name;
    }
}

void MouseObject::SetTranslation(float x, float y)
{
    TVec3& translation = Translation(*m_sprite);
    translation = TVec3(x, y, 1.0f);
}
