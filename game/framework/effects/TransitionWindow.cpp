/*
 * Animates one panel sprite by a clock that is read once per UpdateTweens. That call updates the
 * sparkle emitters, then moves the tweens, the sparkle anchors and the bounce on by the same frame
 * time and writes the result into the sprite. The setters for position, scale, rotation and alpha
 * change only member values; the sprite receives them in UpdatePanelTransform, which the drawing
 * methods call again before they use it. The anchors run in panel space, so the sparkles are drawn
 * with the panel's own spec.
 */
#include "game/framework/effects/TransitionWindow.h"

#include "core/foundation/TMat3.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/world/MouseObject.h"

#include <cmath>
#include <vector>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS(TransitionWindow, BaseWindow);

namespace {

constexpr int kSides = 4;
constexpr int kColoursPerSide = 3;
// Used as the step of the first update, which has no earlier tick to subtract.
constexpr float kFirstFrameTime = 0.02f;
// A bounce is two hops long.
constexpr int kBounceHops = 2;
constexpr float kAnchorScale = 0.5f;
// Each sparkle emitter: bursts of four, living two seconds, flying out at 25 pixels a second
// in one of 32 directions.
constexpr int kSparkleDirections = 32;
constexpr double kSparkleSpeed = 25.0;
constexpr unsigned kSparklesPerBurst = 4;
constexpr float kSparkleLife = 2.0f;

// The panel corners in panel space (origin at the centre, y down), clockwise from the
// bottom left: the start of side s is corner s, its end corner s + 1.
TVec2 PanelCorner(int corner, float width, float height)
{
    // The modulo lets the last side ask for its end corner: 3 + 1 wraps to corner 0.
    switch (corner % kSides) {
    case 0:
        return TVec2(-width / 2, height / 2);
    case 1:
        return TVec2(-width / 2, -height / 2);
    case 2:
        return TVec2(width / 2, -height / 2);
    default:
        return TVec2(width / 2, height / 2);
    }
}

} // namespace

template <typename Value>
void TransitionWindow::Tween<Value>::Start(const Value& current, const Value& to, float seconds)
{
    target = to;
    // For 0 seconds this is infinite or not a number, but the first Advance replaces the value by
    // the target before anyone reads it.
    velocity = (to - current) * (1.0f / seconds);
    duration = seconds;
    elapsed = 0.0f;
    running = true;
}

template <typename Value>
void TransitionWindow::Tween<Value>::Advance(Value& value, float frameTime)
{
    if (!running) {
        return;
    }
    elapsed += frameTime;
    value += velocity * frameTime;
    if (elapsed >= duration) {
        // Assigning the target removes rounding and overshoot. From 0 to 100 in 0.5 s the velocity
        // is 200; a step to 0.52 s gives 104, which becomes 100 here.
        value = target;
        running = false;
    }
}

TransitionWindow::TransitionWindow() : m_panel(TSprite::Create(0, nullptr))
{
    static const char* const kSparkleTextures[kColoursPerSide]
        = {"particles/shiny_red.png", "particles/shiny_blue.png", "particles/shiny2.png"};
    std::vector<TVec3> burst;
    // Builds 32 velocities of equal length, 11.25 degrees apart, starting with (25, 0).
    for (int j = 0; j < kSparkleDirections; ++j) {
        const double angle = -double(j) * 2.0 * kPi / double(kSparkleDirections);
        burst.emplace_back(float(kSparkleSpeed * std::cos(angle)), float(kSparkleSpeed * std::sin(angle)), 0.0f);
    }
    for (std::size_t index = 0; index < m_anchors.size(); ++index) {
        auto anchor = std::make_shared<MouseObject>();
        anchor->SetScaleXY(kAnchorScale, kAnchorScale);
        auto emitter = std::make_shared<ParticleEffect>();
        emitter->SetFollow2D(anchor->GetSprite());
        emitter->numberToSpawn = kSparklesPerBurst;
        emitter->lifeTime = kSparkleLife;
        // Nothing spawns until StartSparkleRun sets a rate.
        emitter->spawnRate = 0.0f;
        emitter->randomVelocity = true;
        // Agrees with the index side * 3 + colour in StartSparkleRun, so that each side has one
        // anchor per texture.
        emitter->SetTexture(kSparkleTextures[index % kColoursPerSide]);
        emitter->alphaCurve.AddKey(0.0f, 0.5f);
        emitter->alphaCurve.AddKey(0.5f, 0.5f);
        emitter->alphaCurve.AddKey(1.0f, 0.0f);
        emitter->SetVelocities(burst);
        m_anchors[index] = std::move(anchor);
        m_emitters[index] = std::move(emitter);
    }
}

// The emitters follow the anchors' sprites, so they go first; the panel they circle goes last.
TransitionWindow::~TransitionWindow()
{
    for (std::shared_ptr<ParticleEffect>& emitter : m_emitters) {
        emitter.reset();
    }
    for (std::shared_ptr<MouseObject>& anchor : m_anchors) {
        anchor.reset();
    }
    m_panel.reset();
}

// A move under way carries on from here at its old velocity and still jumps to its own target when
// its time is up, which overrides this position.
void TransitionWindow::SetPosition(const TVec2& position)
{
    m_position = position;
    m_transformDirty = true;
}

void TransitionWindow::SetScale(float scale)
{
    SetScaleVec(TVec2(scale, scale));
}

void TransitionWindow::SetScaleVec(const TVec2& scale)
{
    m_scale = scale;
    m_transformDirty = true;
}

void TransitionWindow::SetRotation(float radians)
{
    m_rotation = radians;
    m_transformDirty = true;
}

void TransitionWindow::SetAlpha(float alpha)
{
    m_alpha = alpha;
    m_transformDirty = true;
}

void TransitionWindow::MoveTo(const TVec2& target, float seconds)
{
    m_move.Start(m_position, target, seconds);
}

void TransitionWindow::ScaleToVec(const TVec2& target, float seconds)
{
    m_scaling.Start(m_scale, target, seconds);
}

void TransitionWindow::ScaleTo(float scale, float seconds)
{
    ScaleToVec(TVec2(scale, scale), seconds);
}

void TransitionWindow::RotateTo(float radians, float seconds)
{
    m_rotate.Start(m_rotation, radians, seconds);
}

void TransitionWindow::FadeTo(float alpha, float seconds)
{
    m_fade.Start(m_alpha, alpha, seconds);
}

void TransitionWindow::StartBounce(float height, float seconds)
{
    // A hop of no time has no shape to show.
    if (!(seconds > 0.0f)) {
        return;
    }
    m_bounceHeight = height;
    // Both hops take equal time: 0.6 s gives two hops of 0.3 s.
    m_hopTime = seconds * 0.5f;
    m_bounceTotal = seconds;
    m_bounceElapsed = 0.0f;
    m_hopsDone = 0;
    m_bouncing = true;
}

void TransitionWindow::StartBounceDecay(float height, float seconds, float factor)
{
    // Tested here as well as in StartBounce, so that an ignored bounce does not switch the decay
    // on.
    if (!(seconds > 0.0f)) {
        return;
    }
    StartBounce(height, seconds);
    m_decay = true;
    m_decayFactor = factor;
}

void TransitionWindow::StartSparkleRun(float rate, float seconds)
{
    const std::shared_ptr<TTexture>& texture = m_panel->GetTexture();
    if (texture == nullptr) {
        return;
    }
    const float width = float(texture->GetWidth());
    const float height = float(texture->GetHeight());
    // Every side is covered in the full time, so the speed depends on its length. On a 400 x 200
    // panel in 2 s the left anchors climb at 100 pixels a second (y points down, hence the minus)
    // and the top ones go right at 200.
    const std::array<TVec2, kSides> sideVelocities{TVec2(0.0f, -height / seconds), TVec2(width / seconds, 0.0f),
        TVec2(0.0f, height / seconds), TVec2(-width / seconds, 0.0f)};
    for (int side = 0; side < kSides; ++side) {
        // The three anchors of a side share start, velocity and end; only their sparkle textures
        // differ.
        for (int colour = 0; colour < kColoursPerSide; ++colour) {
            const auto index = std::size_t(side * kColoursPerSide + colour);
            m_anchors[index]->SetSpriteOffset(PanelCorner(side, width, height));
            m_anchorVelocities[index] = sideVelocities[std::size_t(side)];
            m_anchorEnds[index] = PanelCorner(side + 1, width, height);
            m_emitters[index]->spawnRate = rate;
        }
    }
    m_sparkleDuration = seconds;
    m_sparkleElapsed = 0.0f;
    m_sparkling = true;
}

void TransitionWindow::SetPanelTexture(const std::shared_ptr<TTexture>& texture)
{
    m_panel->SetTexture(texture);
}

void TransitionWindow::SetPanelImage(const TString& name)
{
    SetPanelTexture(TTexture::Get(name));
}

TDrawSpec TransitionWindow::UpdatedPanelSpec()
{
    UpdatePanelTransform();
    // Returned by value, so a caller can change the result without touching the sprite.
    return m_panel->GetSpec().Concat(IdentitySpec());
}

void TransitionWindow::UpdatePanelTransform()
{
    // Once anything changed the transform is rebuilt on every call: cheap, and it keeps the
    // sprite right when its spec is changed from outside.
    if (!m_transformDirty) {
        return;
    }
    TMat3 matrix;
    matrix.Scale(m_scale.x, m_scale.y);
    matrix.Rotate(m_rotation);
    TDrawSpec& spec = m_panel->GetSpec();
    spec.transform.m[0] = matrix.m[0];
    spec.transform.m[1] = matrix.m[1];
    // The matrix supplies only the two axes; the translation is set directly. Subtracting the
    // offset lifts the panel, as y points down: 386 with an offset of 30 gives 356.
    spec.transform.m[2] = TVec3(m_position.x, m_position.y - m_bounceOffset, 1.0f);
    spec.alpha = m_alpha;
}

void TransitionWindow::DrawPanel()
{
    // Brings in values set since the last UpdateTweens, so that they show in this frame.
    UpdatePanelTransform();
    m_panel->Draw(IdentitySpec(), -1);
}

void TransitionWindow::UpdateFrameTime()
{
    const std::uint32_t now = GetTimer();
    // The unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ticks, or 0.032 s.
    m_frameTime = m_haveLastTick ? float(std::uint32_t(now - m_lastTick)) * 0.001f : kFirstFrameTime;
    m_lastTick = now;
    m_haveLastTick = true;
}

bool TransitionWindow::UpdateTweens()
{
    // Read even when nothing is animating, so that a tween started after idle updates does not get
    // the idle time as its first step.
    UpdateFrameTime();
    // Sparkles keep moving and fading after their run has ended.
    for (const auto& emitter : m_emitters) {
        emitter->Update(m_frameTime);
    }
    // Comes before the early return, because leftover sparkles still need redrawing when no
    // channel runs.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    // Tested before anything advances, so the step that ends the last channel still returns true
    // and the next call returns false.
    if (!IsAnimating()) {
        return false;
    }
    m_move.Advance(m_position, m_frameTime);
    m_scaling.Advance(m_scale, m_frameTime);
    m_fade.Advance(m_alpha, m_frameTime);
    m_rotate.Advance(m_rotation, m_frameTime);
    AdvanceSparkles();
    AdvanceBounce();
    m_transformDirty = true;
    UpdatePanelTransform();
    return true;
}

void TransitionWindow::AdvanceSparkles()
{
    if (!m_sparkling) {
        return;
    }
    m_sparkleElapsed += m_frameTime;
    for (std::size_t index = 0; index < m_anchors.size(); ++index) {
        MouseObject& anchor = *m_anchors[index];
        anchor.SetSpriteOffset(anchor.GetSpritePosition() + m_anchorVelocities[index] * m_frameTime);
        anchor.ApplyTransform();
    }
    if (m_sparkleElapsed >= m_sparkleDuration) {
        m_sparkling = false;
        // The last step may carry an anchor past its corner, so each is put exactly on its end.
        // Setting the rate to 0 stops new sparkles only.
        for (std::size_t index = 0; index < m_anchors.size(); ++index) {
            m_anchors[index]->SetSpriteOffset(m_anchorEnds[index]);
            m_emitters[index]->spawnRate = 0.0f;
        }
    }
}

void TransitionWindow::AdvanceBounce()
{
    if (!m_bouncing) {
        return;
    }
    m_bounceElapsed += m_frameTime;
    float local = m_bounceElapsed - float(m_hopsDone) * m_hopTime;
    // Counting beyond the last hop is pointless (the bounce ends below), and a hop time below
    // the float step of the elapsed time would leave local unchanged for ever.
    while (m_hopsDone < kBounceHops && local >= m_hopTime) {
        local -= m_hopTime;
        ++m_hopsDone;
        // The height shrinks as a hop ends: height 40 with factor 0.5 gives a first hop of 40 and
        // a second of 20.
        if (m_decay) {
            m_bounceHeight *= m_decayFactor;
        }
    }
    const float u = local / m_hopTime;
    // A parabola over the hop: offset 0 at u = 0 and u = 1, full height at 0.5. At u = 0.25
    // fromMiddle is -0.5, so a height of 40 gives 30.
    const float fromMiddle = 2.0f * u - 1.0f;
    m_bounceOffset = m_bounceHeight * (1.0f - fromMiddle * fromMiddle);
    // After a long frame u can exceed 1, which would make the offset negative and push the panel
    // below its position; the end therefore sets it to 0.
    if (m_bounceElapsed >= m_bounceTotal) {
        m_bounceOffset = 0.0f;
        m_bouncing = false;
    }
}

bool TransitionWindow::IsAnimating() const
{
    return m_move.running || m_scaling.running || m_fade.running || m_rotate.running || m_sparkling;
}

void TransitionWindow::DrawAfterChildren()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // Lives until the method returns, so all the emitters draw within the one block.
    Scoped2dBlock block(renderer);
    for (const auto& emitter : m_emitters) {
        // The sparkles follow the panel: placed, scaled, rotated and faded with it.
        UpdatePanelTransform();
        emitter->Draw(m_panel->GetSpec());
    }
}

const std::shared_ptr<MouseObject>& TransitionWindow::GetSparkleAnchor(int index) const
{
    // An index outside 0 to 11 throws std::out_of_range; a negative one becomes a huge unsigned
    // value and throws too. The two getters below behave alike.
    return m_anchors.at(std::size_t(index));
}

const ParticleEffect& TransitionWindow::GetSparkleEmitter(int index) const
{
    return *m_emitters.at(std::size_t(index));
}

float TransitionWindow::GetSparkleRate(int index) const
{
    return m_emitters.at(std::size_t(index))->spawnRate;
}
