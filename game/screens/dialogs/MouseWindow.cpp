/*
 * Draws a panel sprite with a list of children placed on it, tracks the pointer's last point and
 * drag state, and measures sprites for layout. Draw passes the children a spec that keeps the
 * panel's position but drops its scale and rotation. The static helpers work on any object that
 * has a sprite.
 */
#include "game/screens/dialogs/MouseWindow.h"

#include "core/foundation/TVec3.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"

#include <cstdint>

using namespace Velt;

VG_DEFINE_CLASS(MouseWindow, MouseObject);

namespace {

// The sprite picture's size as unsigned numbers; (0, 0) without a picture.
void GetPictureSize(const MouseObject& object, std::uint32_t& width, std::uint32_t& height)
{
    const std::shared_ptr<TTexture>& picture = object.GetSprite()->GetTexture();
    width = picture != nullptr ? picture->GetWidth() : 0u;
    height = picture != nullptr ? picture->GetHeight() : 0u;
}

} // namespace

MouseWindow::MouseWindow() = default;

MouseWindow::~MouseWindow() = default;

void MouseWindow::Draw(const TDrawSpec& spec)
{
    if (!IsRendererDrawing()) {
        return;
    }
    // The object's transform goes into the sprite first, because both the sprite's drawing and
    // GetChildTransform below read it from there.
    ApplyTransform();
    GetSprite()->Draw(spec, -1);
    const TDrawSpec childSpec = spec.Concat(GetChildTransform());
    for (const std::shared_ptr<MouseObject>& child : m_children) {
        if (child != nullptr) {
            child->Draw(childSpec);
        }
    }
}

void MouseWindow::OnMouseMove(const TVec2& localPoint)
{
    m_lastPoint = localPoint;
}

void MouseWindow::OnMouseDown(const TVec2& localPoint)
{
    m_lastPoint = localPoint;
    m_dragging = true;
}

void MouseWindow::OnMouseUp()
{
    m_dragging = false;
}

void MouseWindow::Update(float /*dt*/)
{}

bool MouseWindow::HandleCommand(TString /*command*/)
{
    return m_handled;
}

TPoint MouseWindow::ToLocal(const MouseObject& object, int x, int y)
{
    // The subtraction is done in floats and truncated last: x 10 with the sprite at 12.5 gives -2,
    // not -3.
    return TPoint(int(float(x) - object.GetSpriteX()), int(float(y) - object.GetSpriteY()));
}

TVec2 MouseWindow::GetHalfSize(const MouseObject& object)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    GetPictureSize(object, width, height);
    const TVec2 scale = object.GetScale();
    // Stays fractional, unlike the scaled width and height: a picture 101 wide at scale 0.5 gives
    // a half width of 25.25, while GetScaledWidth gives 50.
    return TVec2(float(width) * 0.5f * scale.x, float(height) * 0.5f * scale.y);
}

int MouseWindow::GetScaledWidth(const MouseObject& object)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    GetPictureSize(object, width, height);
    return int(float(width) * object.GetScale().x);
}

int MouseWindow::GetScaledHeight(const MouseObject& object)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    GetPictureSize(object, width, height);
    return int(float(height) * object.GetScale().y);
}

std::shared_ptr<MouseObject> MouseWindow::GetHoveredChild() const
{
    return m_registry.GetHovered();
}

TDrawSpec MouseWindow::GetChildTransform() const
{
    TDrawSpec transform = GetSprite()->GetSpec();
    // Only rows 0 and 1 are reset; row 2 keeps the position that the children follow.
    transform.transform.m[0] = TVec3(1.0f, 0.0f, 0.0f);
    transform.transform.m[1] = TVec3(0.0f, 1.0f, 0.0f);
    return transform;
}
