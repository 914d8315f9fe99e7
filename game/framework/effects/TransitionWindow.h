#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/BaseWindow.h"

#include <array>
#include <cstdint>
#include <memory>

class ParticleEffect;

namespace Velt {
class TSprite;
class TTexture;
}

class MouseObject;

// The base of the game's animated dialogs. It owns one panel sprite (the dialog's
// background) and animates it: position, scale, rotation and opacity are set at once or
// moved linearly to a target, each channel on its own and each ending exactly on its
// target; the panel can hop ("bounce") twice over a given time, optionally lower on the
// second hop, and a sparkle run sends twelve anchor points clockwise around the panel's
// edges, three per side, each stopping exactly on the next corner.
//
// The window does not tick by itself: a subclass sets its animation interval, calls
// UpdateTweens from its Animate and polls IsAnimating to pass from one phase to the next.
// The frame time is the platform clock's step between two UpdateTweens (0.02 s on the
// first), uncapped, so a long pause finishes every running tween in one step. The bounce
// only advances on frames on which another channel runs; a bounce of 0 s or less is
// ignored. A duration of 0 ends its channel on the next update. Main thread only; destroyed
// by the window manager's deferred destruction.
class TransitionWindow : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TransitionWindow);

    static constexpr int kSparkleAnchorCount = 12;

    TransitionWindow();
    // Releases the sparkle emitters, then the anchors they follow, then the panel.
    ~TransitionWindow() override;

    void DrawAfterChildren() override;

    // Immediate setters; they leave a running tween of the same quantity running.
    using Velt::TWindow::SetPosition;
    using Velt::TWindow::SetScale;
    void SetPosition(const Velt::TVec2& position);
    void SetScale(float scale);
    void SetScaleVec(const Velt::TVec2& scale);
    void SetRotation(float radians);
    void SetAlpha(float alpha);

    // Linear tweens; each replaces a running tween of its channel and starts from the
    // current value.
    void MoveTo(const Velt::TVec2& target, float seconds);
    void ScaleToVec(const Velt::TVec2& target, float seconds);
    void ScaleTo(float scale, float seconds);
    void RotateTo(float radians, float seconds);
    void FadeTo(float alpha, float seconds);

    // Two hops of the given height over the given time; StartBounceDecay also multiplies the
    // height by the factor after every hop, and the decay stays on for later bounces.
    void StartBounce(float height, float seconds);
    void StartBounceDecay(float height, float seconds, float factor);
    // Sends the anchors around the panel's edges in the given time, spawning at the rate;
    // the panel must have a texture (without one nothing starts).
    void StartSparkleRun(float rate, float seconds);

    void SetPanelTexture(const std::shared_ptr<Velt::TTexture>& texture);
    void SetPanelImage(const Velt::TString& name);

    // Writes the panel's scale, rotation, position (less the bounce) and alpha into the
    // panel sprite once anything changed.
    void UpdatePanelTransform();
    // Brings the panel up to date and answers the transform and alpha that the panel's
    // buttons and texts are drawn with (they are placed relative to its centre).
    Velt::TDrawSpec UpdatedPanelSpec();
    void DrawPanel();
    // One animation step; false (and no tween advanced) when no channel but the bounce runs.
    bool UpdateTweens();
    // A move, scale, fade, rotation or sparkle run is under way; the bounce does not count.
    bool IsAnimating() const;

    const std::shared_ptr<Velt::TSprite>& GetPanel() const { return m_panel; }
    float GetFrameTime() const { return m_frameTime; }
    Velt::TVec2 GetPanelPosition() const { return m_position; }
    Velt::TVec2 GetPanelScale() const { return m_scale; }
    float GetPanelAlpha() const { return m_alpha; }
    float GetPanelRotation() const { return m_rotation; }
    float GetBounceOffset() const { return m_bounceOffset; }
    bool IsBouncing() const { return m_bouncing; }
    const std::shared_ptr<MouseObject>& GetSparkleAnchor(int index) const;
    // Particles per second the anchor's sparkles spawn at; 0 when off.
    float GetSparkleRate(int index) const;
    // The sparkle emitter that follows anchor index.
    const ParticleEffect& GetSparkleEmitter(int index) const;

private:
    // A linear tween of one value (float or TVec2).
    template <typename Value>
    struct Tween {
        Value target{};
        Value velocity{};
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool running = false;

        void Start(const Value& current, const Value& to, float seconds);
        // Advances the value; true while it still runs.
        void Advance(Value& value, float frameTime);
    };

    void UpdateFrameTime();
    void AdvanceSparkles();
    void AdvanceBounce();

    std::shared_ptr<Velt::TSprite> m_panel;
    bool m_transformDirty = false;
    std::uint32_t m_lastTick = 0;
    bool m_haveLastTick = false;
    float m_frameTime = 0.0f;

    Velt::TVec2 m_position = Velt::TVec2(512.0f, 386.0f);
    Tween<Velt::TVec2> m_move;
    Velt::TVec2 m_scale = Velt::TVec2(1.0f, 1.0f);
    Tween<Velt::TVec2> m_scaling;
    float m_alpha = 1.0f;
    Tween<float> m_fade;
    float m_rotation = 0.0f;
    Tween<float> m_rotate;

    std::array<std::shared_ptr<MouseObject>, kSparkleAnchorCount> m_anchors;
    std::array<Velt::TVec2, kSparkleAnchorCount> m_anchorEnds{};
    std::array<Velt::TVec2, kSparkleAnchorCount> m_anchorVelocities{};
    std::array<std::shared_ptr<ParticleEffect>, kSparkleAnchorCount> m_emitters;
    float m_sparkleDuration = 0.0f;
    float m_sparkleElapsed = 0.0f;
    bool m_sparkling = false;

    float m_bounceOffset = 0.0f;
    float m_bounceHeight = 0.0f;
    float m_hopTime = 0.0f;
    float m_bounceTotal = 0.0f;
    float m_bounceElapsed = 0.0f;
    bool m_bouncing = false;
    int m_hopsDone = 0;
    float m_decayFactor = 1.0f;
    bool m_decay = false;
};
