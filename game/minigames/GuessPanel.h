#pragma once

#include "core/foundation/TVec2.h"

#include <memory>

class Cat;
class MouseObject;
class SpriteButton;
class SpriteScrollbar;
class TextPackage;

// The sliding panel of the cat-counting game: it shows a sample cat of the kind to count
// and, in its guess mode, a scroll bar to choose the number, with a confirm button. It
// slides between the centre of the screen and a parking place below it; a slide runs from
// where the previous one ended. After construction it stands at the centre with no slide
// running and is hidden.
//
// Held by value in its window, which owns the panel's parts through it and registers the
// scroll bar and the confirm button in its mouse registry while the panel stands at the
// centre. The accessors hand out new shared handles. Main thread.
class GuessPanel {
public:
    static constexpr Velt::TVec2 kCentre = Velt::TVec2(400.0f, 300.0f);
    static constexpr Velt::TVec2 kParking = Velt::TVec2(400.0f, 850.0f);

    GuessPanel();

    // A slide of duration seconds from the end of the current slide to target; the
    // visible flag is left as it is.
    void SlideTo(const Velt::TVec2& target, float duration);
    // The current (or last) slide ends exactly at the centre: both coordinates compared
    // as they are, without tolerance.
    bool IsAtCentre() const;

    std::shared_ptr<SpriteScrollbar> GetScrollbar() const { return m_scrollbar; }
    std::shared_ptr<SpriteButton> GetConfirm() const { return m_confirm; }
    std::shared_ptr<Cat> GetSampleCat() const { return m_sampleCat; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    Velt::TVec2 GetSlideFrom() const { return m_from; }
    Velt::TVec2 GetSlideTo() const { return m_to; }
    float GetSlideTime() const { return m_time; }
    float GetSlideDuration() const { return m_duration; }

private:
    bool m_visible = false;
    std::shared_ptr<MouseObject> m_background;
    std::shared_ptr<TextPackage> m_text;
    std::shared_ptr<Cat> m_sampleCat;
    std::shared_ptr<TextPackage> m_number;
    std::shared_ptr<SpriteScrollbar> m_scrollbar;
    std::shared_ptr<SpriteButton> m_confirm;
    Velt::TVec2 m_from = kParking;
    Velt::TVec2 m_to = kCentre;
    // A finished slide of one second: the panel stands at m_to.
    float m_time = 1.0f;
    float m_duration = 1.0f;
};
