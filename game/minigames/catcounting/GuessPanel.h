#pragma once

#include "core/foundation/TVec2.h"

#include <memory>

namespace Velt {
class TDrawSpec;
}

class Cat;
class MouseObject;
class MouseObjectRegistry;
class SpriteButton;
class SpriteScrollbar;
class TextPackage;

// The sliding panel of the cat-counting game: it shows a sample cat of the kind to count
// and, in its guess mode, a horizontal scroll bar to choose the number (0 up to the most
// set by SetMaxGuess), with a confirm button labelled "ok". It slides between the centre of
// the screen and a parking place below it, easing in and out; a slide runs from where the
// previous one ended. After construction it stands hidden at the centre, laid out there,
// with no slide running.
//
// Held by value in its window, which owns the panel's parts through it, registers the
// scroll bar ("mScrollbar") and the confirm button ("mConfirm") in its mouse registry while
// the panel stands at the centre and draws the sample cat itself in 3D (Draw draws the 2D
// parts only). The accessors hand out new shared handles. Main thread.
class GuessPanel {
public:
    static constexpr Velt::TVec2 kCentre = Velt::TVec2(400.0f, 300.0f);
    static constexpr Velt::TVec2 kParking = Velt::TVec2(400.0f, 850.0f);
    static constexpr const char* kPicture = "backgrounds/change_play_background.png";
    static constexpr const char* kScrollbarName = "mScrollbar";
    static constexpr const char* kConfirmName = "mConfirm";
    // The depth at which the sample cat stands in front of the panel.
    static constexpr float kSampleCatDepth = 500.0f;
    // How much higher the sample cat stands while the scroll bar shows.
    static constexpr float kSampleCatLift = 50.0f;
    static constexpr float kStartModeCatScale = 200.0f;
    static constexpr float kGuessModeCatScale = 100.0f;

    GuessPanel();
    ~GuessPanel();
    GuessPanel(const GuessPanel&) = delete;
    GuessPanel& operator=(const GuessPanel&) = delete;

    // A slide of duration seconds from the end of the current slide to target; the
    // visible flag is left as it is.
    void SlideTo(const Velt::TVec2& target, float duration);
    // Advances a running slide by dt, easing with 6t^5 - 15t^4 + 10t^3, and lays the panel
    // out where the slide has got to (at its end once it is over). Nothing once the slide
    // is over.
    void Animate(float dt);
    // The current slide has not reached its duration yet.
    bool IsSliding() const { return m_time < m_duration; }
    // The current (or last) slide ends exactly at the centre: both coordinates compared
    // as they are, without tolerance.
    bool IsAtCentre() const;

    // Places every part around the point; the sample cat's origin stands at the point, or
    // kSampleCatLift higher while the scroll bar is active.
    void Layout(const Velt::TVec2& centre);
    // The start panel: no number, no scroll bar, the "minigame_count_start" text, a large
    // sample cat; laid out again where the panel stands.
    void SetStartMode();
    // The guess panel: the number and the scroll bar show, the "minigame_count_guess" text,
    // a smaller sample cat; laid out again where the panel stands.
    void SetGuessMode();
    void RegisterControls(MouseObjectRegistry& registry);
    void UnregisterControls(MouseObjectRegistry& registry);

    // The scroll bar's step.
    int GetGuess() const;
    // The number text shows the guess.
    void UpdateNumber();
    // Guesses from 0 to most; the guess goes back to 0 (to the last step when the count is
    // not above 0).
    void SetMaxGuess(int most);

    // The picture, the text, the number, the scroll bar and the confirm button, each only
    // while it is shown; the caller checks the visible flag.
    void Draw(const Velt::TDrawSpec& spec);

    std::shared_ptr<SpriteScrollbar> GetScrollbar() const { return m_scrollbar; }
    std::shared_ptr<SpriteButton> GetConfirm() const { return m_confirm; }
    std::shared_ptr<Cat> GetSampleCat() const { return m_sampleCat; }
    std::shared_ptr<MouseObject> GetBackground() const { return m_background; }
    std::shared_ptr<TextPackage> GetText() const { return m_text; }
    std::shared_ptr<TextPackage> GetNumber() const { return m_number; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    Velt::TVec2 GetSlideFrom() const { return m_from; }
    Velt::TVec2 GetSlideTo() const { return m_to; }
    float GetSlideTime() const { return m_time; }
    float GetSlideDuration() const { return m_duration; }

private:
    // Shows or hides the number and the scroll bar, sets the text of the label and the
    // sample cat's size, and lays the panel out where it stands.
    void SetMode(bool guessing, const char* label, float catScale);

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
