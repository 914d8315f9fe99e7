#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TVec3.h"
#include "game/framework/effects/TransitionParticle.h"

#include <memory>
#include <vector>

namespace Velt {
class TTexture;
} // namespace Velt

// A full-screen cover or uncover effect over the 800 x 600 logical screen. Types come in
// pairs, an even one covering and the odd one after it uncovering:
//   0/1   fade to and from black;
//   2/3   a black panel covering from the right / uncovering to the left,
//   4/5   from the left / to the right, 6/7 from below / upward, 8/9 from above /
//         downward, each with a line of sparkles running across the screen (ahead of a
//         covering panel's leading edge, on an uncovering panel's trailing edge), which
//         bursts at every 100th column or row it passes;
//   10/11 a panel as 8/9 with a burst of falling stars instead of the sparkle line;
//   12    none (the initial type).
// Sparkles and stars need images (SetTextures); without them only the panel shows. A
// finished cover keeps the screen black until its uncover starts. Draw belongs inside a
// 2D draw block. Main thread.
class ScreenTransition {
public:
    static constexpr int kNone = 12;
    static constexpr float kScreenWidth = 800.0f;
    static constexpr float kScreenHeight = 600.0f;
    static constexpr int kStarCount = 50;

    ScreenTransition();
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    // The game's one transition, null while there is none; the pointer is not owned.
    static ScreenTransition* GetCurrent();
    static void SetCurrent(ScreenTransition* transition);
    // Whether the current transition has not finished yet; false without one.
    static bool IsCurrentRunning();
    // Whether the type is the first of a pair: an even type from 0 below kNone.
    static bool IsCoveringType(int type);
    // Starts the uncover that follows the current transition's cover over the seconds; nothing
    // without a transition or when it is no cover.
    static void UncoverCurrent(float seconds);

    // Stores type and duration (seconds) and restarts; types 10 and 11 add their stars.
    void Start(int type, float duration);
    // Time 0, no particles, then an update of 0 seconds.
    void Restart();
    // A random cover type 2k and its uncover 2k + 1 (k 0 to 5, from the engine's 15-bit
    // generator).
    void PickTypePair();
    // Fifty stars of random sizes, each with its own fall through the screen, smallest
    // first; nothing without images.
    void SpawnStarBurst();
    bool IsFinished() const;
    void Update(float elapsed);
    void Draw();

    void SetTextures(std::vector<std::shared_ptr<Velt::TTexture>> textures) { m_textures = std::move(textures); }
    void SetSpin(float radiansPerSecond) { m_spin = radiansPerSecond; }

    // The value at position of the line through (p0, v0) and (p1, v1); v0 when p0 == p1.
    static float EdgeValue(float position, float p0, float v0, float p1, float v1);

    int GetType() const { return m_type; }
    int GetCoverType() const { return m_coverType; }
    int GetUncoverType() const { return m_uncoverType; }
    float GetTime() const { return m_time; }
    float GetDuration() const { return m_duration; }
    const Velt::TVec3* GetPanel() const { return m_panel; }
    const Velt::TColor& GetPanelColor() const { return m_panelColor; }
    const Velt::TColor& GetOverlayColor() const { return m_overlayColor; }
    float GetLinePosition() const { return m_linePosition; }
    const std::vector<TransitionParticle>& GetParticles() const { return m_particles; }

private:
    float Progress() const;
    void PlacePanel(float p);
    void BurstCrossedPositions(float previousTime, float line);
    void AddEdgeBurstH(float x, bool even, float age);
    void AddEdgeBurstV(float y, bool even, float age);
    void AddEdgeParticle(float x, float y, float age);
    void AgeSparkles(float elapsed);
    void MoveStars(float elapsed, float p);

    int m_coverType = 2;
    int m_uncoverType = 3;
    int m_type = kNone;
    float m_time = 0.0f;
    float m_duration = 0.0f;
    Velt::TVec3 m_overlay[4];
    Velt::TColor m_overlayColor = Velt::TColor(0, 0, 0, 0);
    Velt::TVec3 m_panel[4];
    Velt::TColor m_panelColor = Velt::TColor(0, 0, 0, 1);
    std::vector<std::shared_ptr<Velt::TTexture>> m_textures;
    std::vector<TransitionParticle> m_particles;
    float m_linePosition = 0.0f;
    float m_spin = 3.0f;
};
