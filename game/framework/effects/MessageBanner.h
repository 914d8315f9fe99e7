#pragma once

#include "core/foundation/TString.h"

#include <array>
#include <memory>

namespace Velt {
class TDrawSpec;
} // namespace Velt

class ParticleEffect;
class TextSpritePackage;

// The large pulsing text with sparkles that the shop level's HUD shows for a few seconds
// ("hurry up", a goal reached). Show puts a text up for two seconds: the label grows from
// almost nothing for the first second and shrinks again during the last, while five sparkle
// emitters along the middle of the screen burst at the given rate. When the time is up the
// emitters stop, their particles go and the label is emptied and hidden. A second Show while
// one is visible starts the two seconds and the growth again.
//
// Embedded in its window, which calls Update from its tick and Draw from its draw; all drawing
// is in screen coordinates. Missing art leaves the sparkles or the fill out, nothing more.
// Main thread only.
class MessageBanner {
public:
    static constexpr int kEmitterCount = 5;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kStartScale = 0.01f;

    // Sets up the emitters and the hidden, empty label.
    MessageBanner();
    ~MessageBanner();
    MessageBanner(const MessageBanner&) = delete;
    MessageBanner& operator=(const MessageBanner&) = delete;

    // Makes a new label in the banner's font and colours, hidden, and resets the pulse.
    void CreateLabel();
    // Shows text for two seconds; spawnRate becomes every emitter's rate and particles says
    // whether the sparkles are drawn.
    void Show(const Velt::TString& text, float spawnRate, bool particles);
    // Counts the time down, pulses the label and ends the banner at 0; then moves the
    // sparkles and refreshes the label's render.
    void Update(float seconds);
    // The spec is not used.
    void Draw(const Velt::TDrawSpec& spec);
    bool IsShowing() const { return m_displayTime > 0.0f; }

    float GetScale() const { return m_bannerScale; }
    float GetPulseRate() const { return m_pulseRate; }
    float GetDisplayTime() const { return m_displayTime; }
    bool ShowsParticles() const { return m_showParticles; }
    const std::shared_ptr<TextSpritePackage>& GetLabel() const { return m_label; }
    const std::array<std::shared_ptr<ParticleEffect>, kEmitterCount>& GetEmitters() const
    {
        return m_emitters;
    }

private:
    void SetUpEmitters();
    void SetSpawnRate(float spawnRate);
    // The label's scale becomes the banner scale, keeping its place.
    void ApplyScale();
    // Grows while a second or more is left, shrinks during the last second.
    void SteerPulse();
    void Hide();

    std::array<std::shared_ptr<ParticleEffect>, kEmitterCount> m_emitters;
    std::shared_ptr<TextSpritePackage> m_label;
    float m_bannerScale = kStartScale;
    float m_pulseRate = 1.0f;
    float m_displayTime = 0.0f;
    bool m_showParticles = true;
};
