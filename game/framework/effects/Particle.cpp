/*
 * Starts, ages and moves one particle with its sprite. The constructor and Reborn share one path,
 * which ends in an Update by the start age. The position is held nowhere but in the sprite's
 * transform, so each Update reads it back from there before rebuilding the matrix.
 */
#include "game/framework/effects/Particle.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"

#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Particle);

Particle::Particle(float life, const TVec3& velocity, float startAge, const TVec3& gravity,
    std::shared_ptr<TTexture> texture, const TDrawSpec& spec, const TColor& colour)
    : m_life(life)
{
    Reborn(life, velocity, startAge, gravity, std::move(texture), spec, colour);
}

void Particle::Reborn(float life, const TVec3& velocity, float startAge, const TVec3& gravity,
    std::shared_ptr<TTexture> texture, const TDrawSpec& spec, const TColor& colour)
{
    m_life = life;
    m_age = 0.0f;
    m_scale = 1.0f;
    m_rotation = 0.0f;
    m_gravity = gravity;
    m_velocity = velocity;
    if (m_sprite != nullptr && m_sprite.use_count() == 1) {
        // Whatever a former holder did to the sprite goes with its former life.
        m_sprite->RemoveAllChildren();
        m_sprite->SetVisible(true);
        m_sprite->SetTexture(std::move(texture));
    } else {
        m_sprite = TSprite::Create(0, std::move(texture));
    }
    TDrawSpec& own = m_sprite->GetSpec();
    own = spec;
    own.color = colour;
    // The result is ignored: a start age at or past the life leaves the sprite at the spec's
    // place, and the next Update reports the particle dead.
    Update(startAge);
}

bool Particle::Update(float elapsed)
{
    m_age += elapsed;
    if (m_age >= m_life) {
        return false;
    }
    // Gravity joins before the move: velocity y 10, gravity y 2 and 0.5 s give velocity 12 and a
    // step of 6.
    m_velocity += m_gravity;
    TMat3& transform = m_sprite->GetSpec().transform;
    // Saved first, because SetIdentity wipes the translation row.
    const TVec3 translation = transform.m[2];
    transform.SetIdentity();
    transform.Scale(m_scale);
    transform.Rotate(m_rotation);
    // Only x and y move: the row's third component is the homogeneous 1 that draws multiply by.
    transform.m[2] = TVec3(
        translation.x + m_velocity.x * elapsed, translation.y + m_velocity.y * elapsed, translation.z);
    return true;
}

TVec2 Particle::GetPosition() const
{
    const TVec3& translation = m_sprite->GetSpec().transform.m[2];
    return TVec2(translation.x, translation.y);
}
