/*
 * Runs a timed on-screen message from one countdown, m_displayTime, which also decides which way
 * the label's scale moves. Show loads the countdown, the text and the emitters' rate. Each Update
 * then spends the time, writes the scale into the label's sprite and, on reaching 0, calls Hide
 * before the emitters get their own update. The label and emitters are reused from one message to
 * the next, so Show has to undo what the last one left behind.
 */
#include "game/framework/effects/MessageBanner.h"

#include "core/foundation/TVec3.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/widgets/TextSpritePackage.h"

#include <cmath>
#include <vector>

using namespace Velt;

namespace {

const TVec2 kScreenCentre(400.0f, 300.0f);

struct EmitterPlace {
    float x;
    std::vector<TVec3> velocities;
};

// Six sparkles up, down and along the diagonals; the outer emitters turn one diagonal pair
// outwards into a sideways sparkle and two slower diagonals.
std::vector<TVec3> CentreVelocities()
{
    return {TVec3(0, -60, 0), TVec3(0, 60, 0), TVec3(-60, 60, 0), TVec3(-60, -60, 0), TVec3(60, 60, 0),
        TVec3(60, -60, 0)};
}

// SetUpEmitters reads entry i for emitter i without a check, so the list needs at least
// kEmitterCount entries.
std::vector<EmitterPlace> EmitterPlaces()
{
    return {
        {400.0f, CentreVelocities()},
        {150.0f,
            {TVec3(0, -60, 0), TVec3(0, 60, 0), TVec3(-60, 0, 0), TVec3(-48, 48, 0), TVec3(-48, -48, 0),
                TVec3(60, 60, 0), TVec3(60, -60, 0)}},
        {650.0f,
            {TVec3(0, -60, 0), TVec3(0, 60, 0), TVec3(-60, 60, 0), TVec3(-60, -60, 0), TVec3(60, 0, 0),
                TVec3(48, 48, 0), TVec3(48, -48, 0)}},
        {275.0f, CentreVelocities()},
        {525.0f, CentreVelocities()},
    };
}

} // namespace

MessageBanner::MessageBanner()
{
    SetUpEmitters();
    m_showParticles = true;
    CreateLabel();
}

MessageBanner::~MessageBanner() = default;

void MessageBanner::SetUpEmitters()
{
    const std::vector<EmitterPlace> places = EmitterPlaces();
    for (int i = 0; i < kEmitterCount; ++i) {
        auto emitter = std::make_shared<ParticleEffect>();
        emitter->SetTexture("particles/shiny.png");
        emitter->lifeTime = 1.0f;
        emitter->spawnRate = 0.0f;
        emitter->SetOrigin(TDrawSpec(TVec2(places[i].x, kScreenCentre.y), 1.0f, 0.5f, 0));
        // With randomVelocity left off, a burst hands out the velocities in order, so this count
        // gives one sparkle per direction: 6 for the emitters using CentreVelocities, 7 for those
        // at x 150 and 650.
        emitter->numberToSpawn = unsigned(places[i].velocities.size());
        emitter->SetVelocities(places[i].velocities);
        m_emitters[i] = std::move(emitter);
    }
}

void MessageBanner::CreateLabel()
{
    m_bannerScale = kStartScale;
    m_pulseRate = 1.0f;
    m_displayTime = 0.0f;

    m_label = std::make_shared<TextSpritePackage>();
    TextPackage& text = *m_label->GetPackage();
    text.SetText("");
    m_label->GetSprite()->GetSpec() = TDrawSpec(kScreenCentre, 1.0f, kStartScale, 0);
    text.SetColorBytes(90, 233, 34);
    text.SetOutlineColorHex("ffc800");
    text.SetOutlineWidth(10);
    text.SetSize(90);
    text.SetWidth(800);
    text.SetFont("fonts/keepontruckin.mvec");
    m_label->SetFill(TTexture::Get("misc/color_border.png"));
    m_label->GetSprite()->SetVisible(false);
}

void MessageBanner::Show(const TString& text, float spawnRate, bool particles)
{
    m_displayTime = kShowSeconds;
    m_label->GetPackage()->SetText(text);
    m_label->GetSprite()->SetVisible(true);
    m_bannerScale = kStartScale;
    // The last message ended while shrinking, with a negative rate. Kept, that rate would take the
    // scale below 0 in the first update: 0.01 - 0.016 = -0.006, a mirrored label.
    m_pulseRate = std::fabs(m_pulseRate);
    SetSpawnRate(spawnRate);
    m_showParticles = particles;
}

void MessageBanner::Update(float seconds)
{
    if (m_displayTime > 0.0f) {
        m_displayTime -= seconds;
        m_bannerScale += seconds * m_pulseRate;
        ApplyScale();
        SteerPulse();
        if (m_displayTime <= 0.0f) {
            Hide();
        }
    }
    for (const auto& emitter : m_emitters) {
        emitter->Update(seconds);
    }
    m_label->Refresh();
}

void MessageBanner::Draw(const TDrawSpec& /*spec*/)
{
    const TDrawSpec identity = IdentitySpec();
    if (m_showParticles) {
        for (const auto& emitter : m_emitters) {
            emitter->Draw(identity);
        }
    }
    m_label->GetSprite()->Draw(identity, -1);
}

void MessageBanner::SetSpawnRate(float spawnRate)
{
    for (const auto& emitter : m_emitters) {
        emitter->spawnRate = spawnRate;
    }
}

void MessageBanner::ApplyScale()
{
    // The two rows are overwritten, not multiplied, so the scale does not compound from update to
    // update; row 2, the translation, is left alone.
    TMat3& transform = m_label->GetSprite()->GetSpec().transform;
    transform.m[0] = TVec3(m_bannerScale, 0, 0);
    transform.m[1] = TVec3(0, m_bannerScale, 0);
}

void MessageBanner::SteerPulse()
{
    const bool growing = m_displayTime >= 1.0f;
    // With 1.5 s left and a rate of -1 both sides are true and the rate becomes 1; with 0.5 s left
    // and a rate of 1 both are false and it becomes -1. Otherwise the sign already fits and stays.
    if (growing == (m_pulseRate < 0.0f)) {
        m_pulseRate = -m_pulseRate;
    }
}

void MessageBanner::Hide()
{
    SetSpawnRate(0.0f);
    // Sparkles live for a second, so those already born would outlast the label if only the rate
    // were cleared.
    for (const auto& emitter : m_emitters) {
        emitter->RemoveParticles();
    }
    m_label->GetPackage()->SetText("");
    m_label->GetSprite()->SetVisible(false);
}
