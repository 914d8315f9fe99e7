/*
 * Runs a timed full-screen effect: Start sets type and duration, Update turns the clamped time
 * into a progress p from 0 to 1, and Draw paints the state Update left behind. Fades only recolour
 * the overlay quad, while wipes slide a panel along one axis as kWipes tells. Sparkles are born
 * where the moving line crosses a burst position and die of age; stars are all spawned by Start
 * and travel with p. The effect is finished only when the time is up and no particle is left, so
 * sparkles can outlast the panel's motion.
 */
#include "game/framework/effects/ScreenTransition.h"

#include "core/foundation/TMat3.h"
#include "core/foundation/TRand15.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

namespace {

ScreenTransition* g_current = nullptr;

// The panel of a wipe and its sparkle line, at progress p: the panel spans lo + speed p
// to hi + speed p along the wipe's axis (and the whole other axis), the line lies at
// line + speed p.
struct Wipe {
    bool horizontal;
    float lo;
    float hi;
    float line;
    // Pixels travelled over the whole transition, not per second; negative runs left or up. Type 2
    // goes from 1200..2000 at p = 0 to 0..800 at p = 1, the full screen width.
    float speed;
};

// Types 2 to 11 by type - 2.
const Wipe kWipes[10] = {
    {true, 1200, 2000, 800, -1200},  // 2 cover from the right
    {true, 0, 800, 800, -1200},      // 3 uncover to the left
    {true, -1200, -400, 0, 1200},    // 4 cover from the left
    {true, 0, 800, 0, 1200},         // 5 uncover to the right
    {false, 900, 1500, 600, -900},   // 6 cover from below
    {false, 0, 600, 600, -900},      // 7 uncover upward
    {false, -900, -300, 0, 900},     // 8 cover from above
    {false, 0, 600, 0, 900},         // 9 uncover downward
    {false, -900, -300, 0, 900},     // 10 stars, cover as 8
    {false, 0, 600, 0, 900},         // 11 stars, uncover as 9
};

// Sparkles live for this share of the transition's duration.
constexpr float kSparkleLifeShare = 0.35f;
// Pixels between burst positions: 9 of them (0 to 800) across the screen, 7 (0 to 600) down it.
constexpr float kBurstSpacing = 100.0f;

bool IsFade(int type)
{
    return type == 0 || type == 1;
}

// Takes in the star types 10 and 11, which slide a panel too and have their own rows in kWipes.
bool IsWipe(int type)
{
    return type >= 2 && type <= 11;
}

bool HasSparkleLine(int type)
{
    return type >= 2 && type <= 9;
}

bool IsStarBurst(int type)
{
    return type == 10 || type == 11;
}

// Scale, then turn, then move to (x, y).
TMat3 PlacedTransform(float scale, float rotation, float x, float y)
{
    TMat3 transform = TMat3::MakeRotation(rotation);
    transform.Scale(scale);
    // The translation is written last, so neither the turn nor the scale affects it.
    transform.m[2] = TVec3(x, y, 1.0f);
    return transform;
}

} // namespace

ScreenTransition::ScreenTransition()
{
    m_overlay[0] = TVec3(0, 0, 1);
    m_overlay[1] = TVec3(kScreenWidth, 0, 1);
    m_overlay[2] = TVec3(kScreenWidth, kScreenHeight, 1);
    m_overlay[3] = TVec3(0, kScreenHeight, 1);
    // All corners coincide, so the panel has no area until PlacePanel first sets it.
    for (TVec3& corner : m_panel) {
        corner = TVec3(0, 0, 1);
    }
}

ScreenTransition* ScreenTransition::GetCurrent()
{
    return g_current;
}

void ScreenTransition::SetCurrent(ScreenTransition* transition)
{
    g_current = transition;
}

bool ScreenTransition::IsCurrentRunning()
{
    return g_current != nullptr && !g_current->IsFinished();
}

bool ScreenTransition::IsCoveringType(int type)
{
    // kNone is 12 and so even; the upper bound keeps it out.
    return type >= 0 && type < kNone && type % 2 == 0;
}

// Does not wait for the cover to end: type 4 at any progress becomes type 5 at time 0. A second
// call does nothing, since the type is odd by then.
void ScreenTransition::UncoverCurrent(float seconds)
{
    if (g_current != nullptr && IsCoveringType(g_current->GetType())) {
        g_current->Start(g_current->GetType() + 1, seconds);
    }
}

void ScreenTransition::Start(int type, float duration)
{
    m_type = type;
    m_duration = duration;
    Restart();
    // Must come after Restart, which clears the particles. Restart alone on a star type therefore
    // replays the panel without stars.
    if (IsStarBurst(type)) {
        SpawnStarBurst();
    }
}

void ScreenTransition::Restart()
{
    m_time = 0.0f;
    m_linePosition = 0.0f;
    m_particles.clear();
    // Puts the overlay, panel and line in their p = 0 state, so that a Draw before the first tick
    // shows the right start. With a duration of 0 the effect already counts as finished and Update
    // returns at once.
    Update(0.0f);
}

// Only records the pair; Start takes its type from the caller and does not read these fields.
void ScreenTransition::PickTypePair()
{
    const int k = TRand15::GetInstance().Next() % 6;
    m_coverType = 2 * k;
    m_uncoverType = 2 * k + 1;
}

// Also true for a fresh object, whose time and duration are both 0.
bool ScreenTransition::IsFinished() const
{
    return m_time >= m_duration && m_particles.empty();
}

float ScreenTransition::EdgeValue(float position, float p0, float v0, float p1, float v1)
{
    if (p1 == p0) {
        return v0;
    }
    return v0 + (position - p0) / (p1 - p0) * (v1 - v0);
}

float ScreenTransition::Progress() const
{
    // A transition without duration is over at once.
    return m_duration > 0.0f ? m_time / m_duration : 1.0f;
}

void ScreenTransition::Update(float elapsed)
{
    if (IsFinished()) {
        return;
    }
    const float previousTime = m_time;
    // The clamp holds p at 1 at most, so the panel stops on its end position however long the last
    // frame was.
    m_time = std::min(std::max(m_time + elapsed, 0.0f), m_duration);
    const float p = Progress();
    // Existing sparkles age before new ones are added, because a new burst gets its age from its
    // crossing time and must not have this frame counted twice.
    if (HasSparkleLine(m_type)) {
        for (TransitionParticle& particle : m_particles) {
            particle.age += elapsed;
        }
    }
    if (IsFade(m_type)) {
        m_overlayColor = TColor(0, 0, 0, m_type == 0 ? p : 1.0f - p);
    } else if (IsWipe(m_type)) {
        PlacePanel(p);
    }
    if (HasSparkleLine(m_type)) {
        const Wipe& wipe = kWipes[m_type - 2];
        const float line = wipe.line + wipe.speed * p;
        if (elapsed > 0.0f) {
            BurstCrossedPositions(previousTime, line);
        }
        // Kept also after the update of 0 seconds that starts the effect, so that the
        // first real update bursts every position the line passed since the start.
        m_linePosition = line;
        AgeSparkles(elapsed);
    } else if (IsStarBurst(m_type)) {
        MoveStars(elapsed, p);
    }
}

void ScreenTransition::PlacePanel(float p)
{
    const Wipe& wipe = kWipes[m_type - 2];
    const float lo = wipe.lo + wipe.speed * p;
    const float hi = wipe.hi + wipe.speed * p;
    if (wipe.horizontal) {
        m_panel[0] = TVec3(lo, 0, 1);
        m_panel[1] = TVec3(hi, 0, 1);
        m_panel[2] = TVec3(hi, kScreenHeight, 1);
        m_panel[3] = TVec3(lo, kScreenHeight, 1);
    } else {
        m_panel[0] = TVec3(0, lo, 1);
        m_panel[1] = TVec3(kScreenWidth, lo, 1);
        m_panel[2] = TVec3(kScreenWidth, hi, 1);
        m_panel[3] = TVec3(0, hi, 1);
    }
}

void ScreenTransition::BurstCrossedPositions(float previousTime, float line)
{
    const Wipe& wipe = kWipes[m_type - 2];
    const float extent = wipe.horizontal ? kScreenWidth : kScreenHeight;
    const int count = int(extent / kBurstSpacing) + 1;
    const float previousLine = m_linePosition;
    for (int index = 0; index < count; ++index) {
        // The exclusive bound also means that the line's starting position never bursts: type 2
        // starts at 800 and bursts from 700 down to 0.
        const float position = float(index) * kBurstSpacing;
        // Passed during this update: after the previous line (exclusive) up to the current
        // one (inclusive), in the direction of motion.
        const bool crossed = wipe.speed < 0.0f ? (position >= line && position < previousLine)
                                               : (position > previousLine && position <= line);
        if (!crossed) {
            continue;
        }
        const float crossingTime = EdgeValue(position, previousLine, previousTime, line, m_time);
        const float age = m_time - crossingTime;
        const bool even = index % 2 == 0;
        if (wipe.horizontal) {
            AddEdgeBurstH(position, even, age);
        } else {
            AddEdgeBurstV(position, even, age);
        }
    }
}

void ScreenTransition::AddEdgeBurstH(float x, bool even, float age)
{
    // Neighbouring columns are staggered: even ones take y = 0, 200, 400, 600 and odd ones 100,
    // 300, 500.
    for (float y = even ? 0.0f : kBurstSpacing; y <= kScreenHeight; y += 2 * kBurstSpacing) {
        AddEdgeParticle(x, y, age);
    }
}

void ScreenTransition::AddEdgeBurstV(float y, bool even, float age)
{
    for (float x = even ? 0.0f : kBurstSpacing; x <= kScreenWidth; x += 2 * kBurstSpacing) {
        AddEdgeParticle(x, y, age);
    }
}

void ScreenTransition::AddEdgeParticle(float x, float y, float age)
{
    if (m_textures.empty()) {
        return;
    }
    TransitionParticle particle;
    particle.texture = m_textures[std::size_t(TRand15::GetInstance().Next()) % m_textures.size()];
    // Starts invisible and at scale 0; AgeSparkles, which runs next in the same Update, gives it
    // its real look or drops it if a long frame made it too old.
    particle.spec.alpha = 0.0f;
    particle.age = age;
    particle.start = TVec3(x, y, 1);
    particle.end = particle.start;
    particle.spec.transform = PlacedTransform(0.0f, 0.0f, x, y);
    m_particles.push_back(particle);
}

void ScreenTransition::AgeSparkles(float elapsed)
{
    const float life = kSparkleLifeShare * m_duration;
    std::vector<TransitionParticle> living;
    living.reserve(m_particles.size());
    for (TransitionParticle& particle : m_particles) {
        // A life of 0 counts as used up, which avoids the division by zero.
        const float u = life > 0.0f ? particle.age / life : 1.0f;
        if (u >= 1.0f) {
            continue;
        }
        particle.rotation += m_spin * elapsed;
        // Grows to scale 1 at full alpha in the first half of its life, then on to 2 while fading
        // out. With a duration of 2 s the life is 0.7 s; at age 0.525 s u is 0.75, the scale 1.5
        // and the alpha 0.5.
        particle.spec.transform = PlacedTransform(2.0f * u, particle.rotation, particle.start.x, particle.start.y);
        particle.spec.alpha = u < 0.5f ? 1.0f : 2.0f - 2.0f * u;
        living.push_back(std::move(particle));
    }
    m_particles.swap(living);
}

void ScreenTransition::MoveStars(float elapsed, float p)
{
    // Stars have no life of their own, so they are removed here when the time is up; otherwise
    // IsFinished would never become true.
    if (m_time >= m_duration) {
        m_particles.clear();
        return;
    }
    for (TransitionParticle& star : m_particles) {
        star.rotation += m_spin * elapsed;
        const float x = star.start.x * (1.0f - p) + star.end.x * p;
        const float y = star.start.y * (1.0f - p) + star.end.y * p;
        star.spec.transform = PlacedTransform(star.scale, star.rotation, x, y);
    }
}

void ScreenTransition::SpawnStarBurst()
{
    if (m_textures.empty()) {
        return;
    }
    for (int i = 0; i < kStarCount; ++i) {
        const float r1 = RandomUnit();
        const float r2 = RandomUnit();
        const float r3 = RandomUnit();
        const float r4 = RandomUnit();
        TransitionParticle star;
        star.scale = 0.5f + 0.5f * r1;
        const float x = kScreenWidth * (1.0f - r2);
        // The factor 1 + scale gives larger stars a longer path in the same time, so for equal
        // random values they fall faster. With r1, r3 and r4 all 0 the scale is 0.5 and y runs
        // from -12.5 to 812.5, off screen at both ends.
        star.start = TVec3(x, 400.0f - (275.0f + 400.0f * r3) * (1.0f + star.scale), 1);
        star.end = TVec3(x, 400.0f + (275.0f + 400.0f * r4) * (1.0f + star.scale), 1);
        star.texture = m_textures[std::size_t(TRand15::GetInstance().Next()) % m_textures.size()];
        star.spec.transform = PlacedTransform(star.scale, 0.0f, star.start.x, star.start.y);
        m_particles.push_back(star);
    }
    // Draw goes through the list in order, so larger stars end up in front of smaller ones.
    std::stable_sort(m_particles.begin(), m_particles.end(),
        [](const TransitionParticle& a, const TransitionParticle& b) { return a.scale < b.scale; });
}

void ScreenTransition::Draw()
{
    // A finished uncover goes on to the code below, but after its full run the panel lies off
    // screen (type 3 at -1200 to -400) or the overlay has alpha 0.
    if (IsFinished() && IsCoveringType(m_type)) {
        if (TRenderer* renderer = TRenderer::GetInstance()) {
            renderer->FillRect(TRect(0, 0, int(kScreenWidth), int(kScreenHeight)), TColor(0, 0, 0, 1), nullptr);
        }
        return;
    }
    if (IsFade(m_type)) {
        DrawColoredPolygon(m_overlay, 4, m_overlayColor);
    } else if (IsWipe(m_type)) {
        DrawColoredPolygon(m_panel, 4, m_panelColor);
        // Drawn after the panel, so that the particles show on top of the black.
        for (const TransitionParticle& particle : m_particles) {
            if (particle.texture != nullptr) {
                particle.texture->DrawSprite(particle.spec);
            }
        }
    }
}
