#pragma once

#include "game/framework/world/MouseObject.h"

#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <array>
#include <memory>

namespace Velt {
class TSprite;
} // namespace Velt

// The game's slider: a rail of a top cap, a middle piece stretched and tiled along the rail
// and a bottom cap, with a knob (the object's own sprite) that the player drags or clicks
// into place. The value is a whole step from 0 to the step count - 1 and the knob sits on
// it; with fewer than two steps the knob follows the fraction continuously. Vertical by
// default. It sends no message: owners read the step or the fraction.
//
// The rail ends are in the coordinates of the sprites and of the registry's mouse points;
// the knob is placed as an offset from the object's position, so the two agree while the
// position is (0, 0). A press anywhere on the rail moves the knob there and starts a drag,
// which holds the mouse until the release. Held by shared pointers; main thread only.
class SpriteScrollbar : public MouseObject {
public:
    VG_DECLARE_CLASS(SpriteScrollbar);

    // The most copies of the middle image tiled along one rail.
    static constexpr int kMaxRepeats = 256;

    SpriteScrollbar();
    ~SpriteScrollbar() override;

    // Nothing while inactive or outside a draw block; the knob is drawn last, over the rail.
    void Draw(const Velt::TDrawSpec& spec) override;
    bool IsMouseEnabled() override;
    bool CapturesMouse() override;
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    void OnMouseUp() override;
    // Always true while dragging; otherwise the knob, the middle and the caps are tested.
    bool HitTest(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;

    // Switches to the horizontal rail pictures and the rail (350, 50) to (750, 50).
    void MakeHorizontal();
    // A vertical rail keeps the start's x, a horizontal one the start's y, for the end.
    void SetRail(const Velt::TVec2& start, const Velt::TVec2& end);
    // A step past the new count moves the knob to the rail's end.
    void SetStepCount(int count);
    int GetStepCount() const { return m_stepCount; }
    int GetStep() const { return m_step; }
    float GetFraction() const { return m_fraction; }
    // Clamped to at most 1; the step is left as it is.
    void SetFraction(float fraction);
    void ResetStep();
    // Puts the knob on the current step (or fraction, below two steps).
    void UpdateKnob();

    bool IsVertical() const { return m_orientation == kVertical; }
    bool IsDragging() const { return m_dragging; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    Velt::TVec2 GetRailStart() const { return m_railStart; }
    Velt::TVec2 GetRailEnd() const { return m_railEnd; }
    // How many times the middle image repeats along the rail.
    int GetRepeatCount() const { return m_repeatCount; }
    const std::array<Velt::TVec3, 4>& GetMiddleCorners() const { return m_middleCorners; }
    const std::array<Velt::TVec2, 4>& GetMiddleUvs() const { return m_middleUvs; }

    // The whole number of images that best fits a stretch factor: the n whose s / n is
    // closest to 1 (the smaller n on a tie), 1 for a factor of 1 or less, at most
    // kMaxRepeats.
    static int RepeatCountFor(float stretch);

private:
    enum Orientation { kVertical = 0, kHorizontal = 1 };

    void PlaceByPoint(const Velt::TVec2& point);
    void LayOutRail();
    void MakeRailSprites(const char* top, const char* middle, const char* bottom);

    int m_stepCount = 6;
    int m_step = 0;
    float m_fraction = 0.0f;
    int m_orientation = kVertical;
    std::shared_ptr<Velt::TSprite> m_railTop;
    std::shared_ptr<Velt::TSprite> m_railMiddle;
    std::shared_ptr<Velt::TSprite> m_railBottom;
    std::array<Velt::TVec3, 4> m_middleCorners;
    std::array<Velt::TVec2, 4> m_middleUvs;
    int m_repeatCount = 1;
    Velt::TVec2 m_railStart = Velt::TVec2(750.0f, 50.0f);
    Velt::TVec2 m_railEnd = Velt::TVec2(750.0f, 550.0f);
    bool m_dragging = false;
    bool m_enabled = true;
};
