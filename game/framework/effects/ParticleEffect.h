#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/effects/Particle.h"
#include "game/framework/effects/ParticleCurve.h"

#include <list>
#include <memory>
#include <vector>

namespace Velt {
class TSprite;
class TTexture;
} // namespace Velt

class MouseObject3D;

// The game's 2D particle emitter: sparkles around panels and banners, bubbles around
// stations and pets. Particles are born at the origin (spread by the variances), each with
// one of the start velocities (in order, or picked at random), a texture picked from the
// emitter's, the tint, the emitter's scale, gravity and start age; they then fly, fade,
// scale and turn along the emitter's curves until their life time is over.
//
// Spawning: with a spawn rate above 0 every update may make one burst of "number to spawn"
// particles (capped at the number of velocities) and schedules the next one number / rate
// seconds later; when an update is long the timer stays below zero and later updates catch
// up, still one burst each. Spawn makes a burst on demand.
//
// Following: each update the origin is copied from the follow sprite, or else placed at the
// follow object's draw position, plus the follow offset. The targets are held weakly: when
// they go away the origin simply stays where it was last.
//
// Random draws come from the engine's shared 15-bit generator. The emitter owns its
// particles and their sprites. A particle whose life is over keeps its place in a list of
// spares, sprite and all, and the next one born takes it over (unless a copy of it still
// shares its sprite): a steady stream of particles then makes and frees no sprites and no
// list entries. Held by shared pointers; main thread only; Draw inside a renderer 2D block.
// Tuning fields are public: owners set them directly.
class ParticleEffect : public std::enable_shared_from_this<ParticleEffect> {
public:
    VG_DECLARE_ROOT_CLASS(ParticleEffect);

    // No particles, textures or velocities; origin at (0, 0); nothing spawns by itself.
    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;
    virtual ~ParticleEffect() = default;

    // Ignores an empty name; else adds the name with the texture the loader gives for it.
    void AddTexture(const Velt::TString& name);
    void ClearTextures();
    // ClearTextures, then AddTexture.
    void SetTexture(const Velt::TString& name);
    void AddVelocity(const Velt::TVec3& velocity);
    void SetVelocities(std::vector<Velt::TVec3> velocities);
    void SetOrigin(const Velt::TDrawSpec& origin) { m_origin = origin; }
    // Follows the sprite; a live sprite's spec becomes the origin at once (without the offset).
    void SetFollow2D(const std::shared_ptr<Velt::TSprite>& sprite);
    // Follows the object; a live object's draw position becomes the origin at once.
    void SetFollow3D(const std::shared_ptr<MouseObject3D>& object);
    // The amount added to the follow target's position: (x, y, 0). A depth would scale the
    // parent's translation in a draw rather than move the origin, so z is not kept.
    void SetFollowOffset(const Velt::TVec3& offset)
    {
        m_followOffset = Velt::TVec3(offset.x, offset.y, 0.0f);
    }
    const Velt::TVec3& GetFollowOffset() const { return m_followOffset; }

    // Makes count particles now; 0 stands for the number to spawn capped at the number of
    // velocities. Without velocities nothing is made; without random velocity at most one
    // particle per velocity.
    void Spawn(unsigned count);
    // Follows, spawns when due, then applies the curves to, ages and removes the particles.
    void Update(float elapsed);
    // Every particle's sprite in birth order, under the parent spec.
    void Draw(const Velt::TDrawSpec& parent);
    // Removes every live particle at once, sprites and all.
    void RemoveParticles();

    const std::list<Particle>& GetParticles() const { return m_particles; }
    const Velt::TDrawSpec& GetOrigin() const { return m_origin; }
    const std::vector<Velt::TString>& GetTextureNames() const { return m_textureNames; }
    const std::vector<std::shared_ptr<Velt::TTexture>>& GetTextures() const { return m_textures; }
    const std::vector<Velt::TVec3>& GetVelocities() const { return m_velocities; }
    float GetSpawnTimer() const { return m_spawnTimer; }

    // Average particles per second; 0 or less spawns only on demand.
    float spawnRate = 0.0f;
    // Seconds each particle lives.
    float lifeTime = 0.0f;
    // Particles per burst.
    unsigned numberToSpawn = 0;
    ParticleCurve alphaCurve;
    ParticleCurve scaleCurve;
    ParticleCurve rotationCurve;
    // Colour of every new particle's sprite.
    Velt::TColor tint = Velt::TColor(1, 1, 1, 1);
    // Uniform scale of new particles.
    float scale = 1.0f;
    // Seconds each new particle is advanced at birth.
    float startAge = 0.0f;
    // Half-widths of the random spread of birth positions around the origin.
    float xVariance = 0.0f;
    float yVariance = 0.0f;
    // Added to every new particle's velocity on each of its updates.
    Velt::TVec3 gravity = Velt::TVec3(0, 0, 0);
    // Pick each start velocity at random instead of in order.
    bool randomVelocity = false;

private:
    std::shared_ptr<Velt::TTexture> PickTexture() const;
    // The origin scaled by the emitter's scale and moved by a random spread.
    Velt::TDrawSpec BirthSpec() const;
    // The origin from the live follow target plus the offset; untouched without one.
    void Follow();
    // One burst when the timer has run out.
    void SpawnWhenDue(float elapsed);
    unsigned BurstSize() const;
    // A newborn particle at the end of the list, in a spare's place when there is one.
    void Bear(const Velt::TVec3& velocity, const Velt::TDrawSpec& spec);

    float m_spawnTimer = 0.0f;
    std::vector<Velt::TString> m_textureNames;
    std::vector<std::shared_ptr<Velt::TTexture>> m_textures;
    std::vector<Velt::TVec3> m_velocities;
    std::weak_ptr<Velt::TSprite> m_followSprite;
    std::weak_ptr<MouseObject3D> m_followObject;
    Velt::TVec3 m_followOffset = Velt::TVec3(0, 0, 0);
    std::list<Particle> m_particles;
    // Particles whose life is over, kept for the next ones born.
    std::list<Particle> m_spares;
    Velt::TDrawSpec m_origin{Velt::TVec2(0, 0), 1.0f, 1.0f, 0};
};
