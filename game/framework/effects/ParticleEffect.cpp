/*
 * Keeps live particles in one list and spent ones in another, and moves list nodes between the two
 * instead of freeing them. Update refreshes the origin, lets the spawn timer make a burst there,
 * then runs the curves and the motion over the live particles, newborn ones included. Timed and
 * on-demand bursts both go through Spawn and Bear, which read the public tuning fields at that
 * moment, so changing a field such as gravity or lifeTime affects later births only.
 */
#include "game/framework/effects/ParticleEffect.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/world/MouseObject3D.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ParticleEffect);

namespace {

// A plain spec at the 3D object's screen position.
TDrawSpec SpecAt(const MouseObject3D& object)
{
    return TDrawSpec(object.GetDrawPositionXY(), 1.0f, 1.0f, 0);
}

std::size_t RandomIndex(std::size_t count)
{
    // The count is the divisor and must not be 0; the callers rule out an empty list first.
    return std::size_t(TRand15::GetInstance().Next()) % count;
}

} // namespace

void ParticleEffect::AddTexture(const TString& name)
{
    if (name.IsEmpty()) {
        return;
    }
    m_textureNames.push_back(name);
    m_textures.push_back(TTexture::Get(name));
}

void ParticleEffect::ClearTextures()
{
    m_textureNames.clear();
    m_textures.clear();
}

void ParticleEffect::SetTexture(const TString& name)
{
    ClearTextures();
    AddTexture(name);
}

void ParticleEffect::AddVelocity(const TVec3& velocity)
{
    m_velocities.push_back(velocity);
}

void ParticleEffect::SetVelocities(std::vector<TVec3> velocities)
{
    m_velocities = std::move(velocities);
}

void ParticleEffect::SetFollow2D(const std::shared_ptr<TSprite>& sprite)
{
    m_followSprite = sprite;
    if (sprite) {
        m_origin = sprite->GetSpec();
    }
}

void ParticleEffect::SetFollow3D(const std::shared_ptr<MouseObject3D>& object)
{
    m_followObject = object;
    if (object) {
        m_origin = SpecAt(*object);
    }
}

std::shared_ptr<TTexture> ParticleEffect::PickTexture() const
{
    if (m_textures.empty()) {
        return nullptr;
    }
    if (m_textures.size() == 1) {
        return m_textures.front();
    }
    return m_textures[RandomIndex(m_textures.size())];
}

TDrawSpec ParticleEffect::BirthSpec() const
{
    TDrawSpec spec = m_origin;
    spec.transform.Scale(scale);
    // A draw of 0.75 becomes 0.5, which a variance of 20 turns into a shift of 10.
    const float spreadX = xVariance * (2.0f * RandomUnit() - 1.0f);
    const float spreadY = yVariance * (2.0f * RandomUnit() - 1.0f);
    spec.transform.m[2].x += spreadX;
    spec.transform.m[2].y += spreadY;
    return spec;
}

unsigned ParticleEffect::BurstSize() const
{
    return unsigned(std::min<std::size_t>(numberToSpawn, m_velocities.size()));
}

void ParticleEffect::Spawn(unsigned count)
{
    if (count == 0) {
        count = BurstSize();
    }
    if (m_velocities.empty()) {
        return;
    }
    // Taken in order, i indexes m_velocities directly, so the count must not pass its size; random
    // picks may repeat and need no cap.
    if (!randomVelocity) {
        count = unsigned(std::min<std::size_t>(count, m_velocities.size()));
    }
    for (unsigned i = 0; i < count; ++i) {
        const TDrawSpec spec = BirthSpec();
        const TVec3& velocity
            = randomVelocity ? m_velocities[RandomIndex(m_velocities.size())] : m_velocities[i];
        Bear(velocity, spec);
        // Birth resets the particle's scale to 1, so this has to come after Bear. It reaches the
        // sprite at the particle's next update.
        m_particles.back().SetScale(scale);
    }
}

void ParticleEffect::Bear(const TVec3& velocity, const TDrawSpec& spec)
{
    if (m_spares.empty()) {
        m_particles.emplace_back(lifeTime, velocity, startAge, gravity, PickTexture(), spec, tint);
        return;
    }
    m_particles.splice(m_particles.end(), m_spares, m_spares.begin());
    m_particles.back().Reborn(lifeTime, velocity, startAge, gravity, PickTexture(), spec, tint);
}

void ParticleEffect::RemoveParticles()
{
    m_particles.clear();
    m_spares.clear();
}

void ParticleEffect::Follow()
{
    if (const std::shared_ptr<TSprite> sprite = m_followSprite.lock()) {
        m_origin = sprite->GetSpec();
    } else if (const std::shared_ptr<MouseObject3D> object = m_followObject.lock()) {
        m_origin = SpecAt(*object);
    } else {
        // Returning here keeps the offset from being added again to an origin that was not freshly
        // copied, which would make it drift with every update.
        return;
    }
    m_origin.transform.m[2].x += m_followOffset.x;
    m_origin.transform.m[2].y += m_followOffset.y;
}

void ParticleEffect::SpawnWhenDue(float elapsed)
{
    m_spawnTimer -= elapsed;
    if (m_spawnTimer >= 0.0f) {
        return;
    }
    const unsigned burst = BurstSize();
    Spawn(burst);
    // Adding to the timer instead of setting it keeps the overshoot: with a burst of 6 at rate 12,
    // -0.1 becomes 0.4. The division relies on Update calling this only for a rate above 0.
    m_spawnTimer += float(burst) / spawnRate;
}

void ParticleEffect::Update(float elapsed)
{
    if (spawnRate <= 0.0f && m_particles.empty()) {
        return;
    }
    Follow();
    if (spawnRate > 0.0f) {
        SpawnWhenDue(elapsed);
    }
    for (auto it = m_particles.begin(); it != m_particles.end();) {
        Particle& particle = *it;
        // Scale and rotation use the age before this step, because the particle's update builds
        // them into the transform; alpha is set afterwards from the new age.
        if (scaleCurve.HasKeys()) {
            particle.SetScale(scaleCurve.Evaluate(particle.GetAge(), particle.GetLife()));
        }
        if (rotationCurve.HasKeys()) {
            particle.SetRotation(rotationCurve.Evaluate(particle.GetAge(), particle.GetLife()));
        }
        if (!particle.Update(elapsed)) {
            // Step past the node before splicing: afterwards its iterator belongs to m_spares, and
            // advancing it would leave the live list.
            const auto dead = it++;
            m_spares.splice(m_spares.begin(), m_particles, dead);
            continue;
        }
        // A curve without keys gives 1, which replaces the alpha that came with the origin's spec.
        particle.GetSprite()->GetSpec().alpha = alphaCurve.Evaluate(particle.GetAge(), particle.GetLife());
        ++it;
    }
}

void ParticleEffect::Draw(const TDrawSpec& parent)
{
    for (const Particle& particle : m_particles) {
        particle.GetSprite()->Draw(parent, -1);
    }
}
