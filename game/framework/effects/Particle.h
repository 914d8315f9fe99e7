#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TDrawSpec.h"

#include <memory>
#include <utility>

namespace Velt {
class TTexture;
} // namespace Velt

// One live particle of an emitter: a picture drawn with its own spec, which flies with its
// own velocity, which gains the particle's gravity once per update whatever the update's
// length. Its position is the translation row of its spec's transform; every update rebuilds
// the transform's linear part from the particle's scale and rotation (radians), which the
// emitter sets from its curves. It lives until its age (seconds) reaches its life.
//
// Stored by value, side by side, in the emitter: the spec is held inline rather than in a
// sprite of its own, so drawing an emitter's particles walks one block of memory. A copy has
// the same fields and shares the picture. Main thread only.
class Particle {
public:
    VG_DECLARE_ROOT_CLASS(Particle);

    // Shows the texture (null draws nothing) with the spec recoloured by colour, then one
    // update by startAge, which places the particle while it lives.
    Particle(float life, const Velt::TVec3& velocity, float startAge, const Velt::TVec3& gravity,
        std::shared_ptr<Velt::TTexture> texture, const Velt::TDrawSpec& spec, const Velt::TColor& colour);
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;
    Particle(Particle&&) = default;
    Particle& operator=(Particle&&) = default;
    virtual ~Particle() = default;

    // Ages the particle by elapsed seconds. False once the age reaches the life; the particle
    // is then left as it was. Otherwise the velocity gains the gravity and the particle moves
    // by velocity x elapsed in x and y (z has no place on the screen).
    bool Update(float elapsed);
    // The texture with the particle's spec under the parent spec; nothing without a texture.
    void Draw(const Velt::TDrawSpec& parent) const;

    float GetLife() const { return m_life; }
    float GetAge() const { return m_age; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float rotation) { m_rotation = rotation; }
    const Velt::TVec3& GetVelocity() const { return m_velocity; }
    const Velt::TVec3& GetGravity() const { return m_gravity; }
    const Velt::TDrawSpec& GetSpec() const { return m_spec; }
    Velt::TDrawSpec& GetSpec() { return m_spec; }
    const std::shared_ptr<Velt::TTexture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Velt::TTexture> texture) { m_texture = std::move(texture); }
    // The particle's position: the first two components of its translation row.
    Velt::TVec2 GetPosition() const;

private:
    float m_life;
    float m_age = 0.0f;
    float m_scale = 1.0f;
    float m_rotation = 0.0f;
    Velt::TVec3 m_gravity;
    Velt::TVec3 m_velocity;
    Velt::TDrawSpec m_spec;
    std::shared_ptr<Velt::TTexture> m_texture;
};
