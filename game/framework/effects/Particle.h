#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <memory>

namespace Velt {
class TDrawSpec;
class TSprite;
class TTexture;
} // namespace Velt

// One live particle of an emitter: a sprite that flies with its own velocity, which gains
// the particle's gravity once per update whatever the update's length. Its position is the
// translation row of its sprite's transform; every update rebuilds the transform's linear
// part from the particle's scale and rotation (radians), which the emitter sets from its
// curves. It lives until its age (seconds) reaches its life.
//
// Stored by value in the emitter's list: a copy has the same fields and shares the sprite.
// Main thread only.
class Particle : public std::enable_shared_from_this<Particle> {
public:
    VG_DECLARE_ROOT_CLASS(Particle);

    // A new sprite showing the texture (null draws nothing) with the spec recoloured by
    // colour, then one update by startAge, which places the sprite while the particle lives.
    Particle(float life, const Velt::TVec3& velocity, float startAge, const Velt::TVec3& gravity,
        std::shared_ptr<Velt::TTexture> texture, const Velt::TDrawSpec& spec, const Velt::TColor& colour);
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;
    virtual ~Particle() = default;

    // Makes this particle a newborn one, as the constructor does with the same arguments. The
    // sprite is kept for it when no copy shares it (an emitter reuses its dead particles, so
    // that a steady stream of them makes no sprites); a shared one is left to its other
    // holders and a new one is made.
    void Reborn(float life, const Velt::TVec3& velocity, float startAge, const Velt::TVec3& gravity,
        std::shared_ptr<Velt::TTexture> texture, const Velt::TDrawSpec& spec, const Velt::TColor& colour);

    // Ages the particle by elapsed seconds. False once the age reaches the life; the particle
    // is then left as it was. Otherwise the velocity gains the gravity and the sprite moves
    // by velocity x elapsed in x and y (z has no place on the screen).
    bool Update(float elapsed);

    float GetLife() const { return m_life; }
    float GetAge() const { return m_age; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float rotation) { m_rotation = rotation; }
    const Velt::TVec3& GetVelocity() const { return m_velocity; }
    const Velt::TVec3& GetGravity() const { return m_gravity; }
    const std::shared_ptr<Velt::TSprite>& GetSprite() const { return m_sprite; }
    // The sprite's position: the first two components of its translation row.
    Velt::TVec2 GetPosition() const;

private:
    float m_life;
    float m_age = 0.0f;
    float m_scale = 1.0f;
    float m_rotation = 0.0f;
    Velt::TVec3 m_gravity;
    std::shared_ptr<Velt::TSprite> m_sprite;
    Velt::TVec3 m_velocity;
};
