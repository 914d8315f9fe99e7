#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"

#include <deque>
#include <memory>
#include <vector>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

class MouseObject;
class MouseObjectRegistry;

// The bouncing pointer of a tutorial pop-up: a pointer picture drawn above every object the
// pop-up points at (the objects of its registry other than its own two buttons, and those
// of its three target lists), hopping up and down and then squashing, once per second of
// its timer. A target near the top of the screen gets the pointer mirrored below it.
//
// The registry, the buttons and the targets are not owned; targets that have gone are
// skipped. A missing pointer texture draws nothing. Main thread only.
class HintPointer {
public:
    static constexpr int kTargetLists = 3;
    static constexpr float kHopPixels = 25.0f;
    // A target whose top is this close to the screen's top gets the pointer below it.
    static constexpr float kTopMargin = 150.0f;

    // Where and how the pointer shows for the current timer.
    struct Bounce {
        float hop;
        Velt::TVec2 scale;
    };

    explicit HintPointer(std::shared_ptr<Velt::TTexture> pointer);

    void SetRegistry(const MouseObjectRegistry* registry) { m_registry = registry; }
    void SetButtons(std::shared_ptr<MouseObject> first, std::shared_ptr<MouseObject> second);
    void AddTarget(int list, const std::weak_ptr<MouseObject>& target);
    void QueueCommand(const Velt::TString& command) { m_commands.push_back(command); }
    void SetFlags(unsigned int flags) { m_flags = flags; }

    // Advances the timer, which runs from 0 to 1 second and starts again.
    void Update(float seconds);
    // The bounce for timer t (T = 2t): a hop of up to 25 pixels in the first half, then a
    // squash that widens the pointer and sinks it by up to half its height.
    static Bounce BounceAt(float t, float halfPointerHeight);
    // Points at every target.
    void Draw(const Velt::TDrawSpec& spec);
    // Draws the pointer above the target at (x, y) with the given bounds, or mirrored below
    // it when the target is near the top of the screen.
    void Place(const Velt::TDrawSpec& spec, const Velt::TVec2& target, const Velt::TRect& bounds, float hop,
        float halfPointerHeight);
    // Empties the command queue, clears the flags and the timer, and deactivates the second
    // button.
    void Reset();

    float GetTimer() const { return m_timer; }
    unsigned int GetFlags() const { return m_flags; }
    std::size_t GetCommandCount() const { return m_commands.size(); }

private:
    void PointAt(const Velt::TDrawSpec& spec, MouseObject& target, float hop, float halfPointerHeight);

    std::shared_ptr<Velt::TTexture> m_pointer;
    Velt::TVec2 m_scale = Velt::TVec2(1.0f, 1.0f);
    const MouseObjectRegistry* m_registry = nullptr;
    std::shared_ptr<MouseObject> m_buttons[2];
    std::vector<std::weak_ptr<MouseObject>> m_targets[kTargetLists];
    std::deque<Velt::TString> m_commands;
    unsigned int m_flags = 0;
    float m_timer = 0.0f;
};
