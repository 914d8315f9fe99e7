/*
 * Gives the 3D mouse object its default behaviour: handlers that do nothing, a rectangle hit test
 * and a name taken from the registry. The anchor and the draw position are stored separately, and
 * their difference is the offset; hit tests use the draw position alone.
 */
#include "game/framework/MouseObject3D.h"

#include "game/framework/MouseObjectRegistry.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(MouseObject3D);

bool MouseObject3D::IsActive() const
{
    return m_active;
}

bool MouseObject3D::IsMouseEnabled()
{
    return IsActive();
}

bool MouseObject3D::CapturesMouse()
{
    return false;
}

void MouseObject3D::OnMouseEnter(bool /*buttonDown*/)
{}

void MouseObject3D::OnMouseMove(const TPoint& /*point*/)
{}

void MouseObject3D::OnMouseLeave()
{}

void MouseObject3D::OnMouseDown(const TPoint& /*point*/)
{}

void MouseObject3D::OnMouseUp()
{}

bool MouseObject3D::HitTest(
    const TPoint& point, const TDrawSpec& /*spec*/, int /*alphaThreshold*/, int /*layer*/)
{
    // With the default area, a draw position of (300.6, 300.2) becomes (300, 300) and is hit for x
    // from 273 to 326 and y from 230 to 329.
    const int x = static_cast<int>(m_drawPosition.x);
    const int y = static_cast<int>(m_drawPosition.y);
    return x + m_hitArea.left <= point.x && point.x < x + m_hitArea.right && y + m_hitArea.top <= point.y
        && point.y < y + m_hitArea.bottom;
}

void MouseObject3D::SetPosition(const TVec3& position)
{
    // Adds the anchor's movement, so the offset survives: anchor x 100 drawn at 105 and moved to
    // 200 is drawn at 205. The old anchor is needed here, so it is overwritten last.
    m_drawPosition.x += position.x - m_position.x;
    m_drawPosition.y += position.y - m_position.y;
    m_drawPosition.z += position.z - m_position.z;
    m_position = position;
}

void MouseObject3D::SetOffset2D(float dx, float dy)
{
    // Measured from the anchor, so repeated calls replace the offset and do not add up.
    m_drawPosition.x = m_position.x + dx;
    m_drawPosition.y = m_position.y + dy;
}

void MouseObject3D::UpdateNameFromRegistry(const MouseObjectRegistry* registry)
{
    if (registry == nullptr) {
        return;
    }
    const TString name = registry->FindName3D(this);
    if (!name.IsEmpty()) {
        m_name = name;
    }
}
