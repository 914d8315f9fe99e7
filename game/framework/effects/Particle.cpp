#include "game/framework/effects/Particle.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"

#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Particle);

Particle::Particle(float life, const TVec3& velocity, float startAge, const TVec3& gravity,
    std::shared_ptr<TTexture> texture, const TDrawSpec& spec, const TColor& colour)
    : m_life(life), m_gravity(gravity), m_velocity(velocity), m_spec(spec), m_texture(std::move(texture))
{
    m_spec.color = colour;
    Update(startAge);
}

bool Particle::Update(float elapsed)
{
    m_age += elapsed;
    if (m_age >= m_life) {
        return false;
    }
    m_velocity += m_gravity;
    TMat3& transform = m_spec.transform;
    const TVec3 translation = transform.m[2];
    transform.SetIdentity();
    transform.Scale(m_scale);
    transform.Rotate(m_rotation);
    // Only x and y move: the row's third component is the homogeneous 1 that draws multiply by.
    transform.m[2] = TVec3(
        translation.x + m_velocity.x * elapsed, translation.y + m_velocity.y * elapsed, translation.z);
    return true;
}

void Particle::Draw(const TDrawSpec& parent) const
{
    if (m_texture != nullptr) {
        m_texture->DrawSprite(m_spec.Concat(parent));
    }
}

TVec2 Particle::GetPosition() const
{
    const TVec3& translation = m_spec.transform.m[2];
    return TVec2(translation.x, translation.y);
}
