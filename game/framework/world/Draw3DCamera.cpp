/*
 * Holds the view and projection settings and rebuilds each matrix lazily. Setters store a value
 * and raise a dirty flag; the getters go through UpdateMatrices, which recomputes what is flagged,
 * so several changes in a row cost one rebuild. The effect and its material are set up once, in
 * the constructor.
 */
#include "game/framework/world/Draw3DCamera.h"

#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/T3dEffect.h"

using namespace Velt;

Draw3DCamera::Draw3DCamera() : m_effect(std::static_pointer_cast<T3dEffect>(T3dEffect::Create()))
{
    m_effect->SetCullMode(kCullClockwise);
    TMaterial material;
    material.diffuse = TColor(0.5f, 0.5f, 0.5f, 1.0f);
    material.ambient = TColor(0.2f, 0.2f, 0.2f, 1.0f);
    material.specular = TColor(0.2f, 0.2f, 0.2f, 1.0f);
    material.emissive = TColor(0.0f, 0.0f, 0.0f, 0.75f);
    material.power = 0.01f;
    m_effect->SetMaterial(material);
}

TMat4 Draw3DCamera::GetProjection()
{
    UpdateMatrices();
    return m_projection;
}

TMat4 Draw3DCamera::GetView()
{
    UpdateMatrices();
    return m_view;
}

void Draw3DCamera::UpdateMatrices()
{
    if (m_projectionDirty) {
        if (m_projectionMode == kOrthographic) {
            m_projection.SetOrthoOffCenter(
                m_volume.x, m_volume.y, m_volume.z, m_volume.w, m_nearFar.x, m_nearFar.y);
        }
        // Cleared in every mode, so outside orthographic mode the matrix keeps its last value.
        m_projectionDirty = false;
    }
    if (m_viewDirty) {
        // The eye and target must differ, and up must not be parallel to the line between them, or
        // the view has no defined orientation.
        m_view.SetLookAt(m_eye, m_target, m_up);
        m_viewDirty = false;
    }
}

void Draw3DCamera::SetUp(const TVec3& up)
{
    m_up = up;
    m_viewDirty = true;
}

void Draw3DCamera::SetEye(const TVec3& eye)
{
    m_eye = eye;
    m_viewDirty = true;
}

void Draw3DCamera::SetTarget(const TVec3& target)
{
    m_target = target;
    m_viewDirty = true;
}

void Draw3DCamera::SetOrthographic()
{
    m_projectionMode = kOrthographic;
    m_projectionDirty = true;
}

void Draw3DCamera::SetVolume(const TVec4& volume)
{
    m_volume = volume;
    m_projectionDirty = true;
}

void Draw3DCamera::SetNearFar(const TVec2& nearFar)
{
    m_nearFar = nearFar;
    m_projectionDirty = true;
}
