#pragma once

#include "core/ui/TLayeredWindow.h"

#include <cstdint>

namespace Velt {

// The push, toggle and radio button: a layered window with four layers holding the pictures
// of its visual states. A click runs the button's action, can close its dialog and queues a
// kButtonPress message with the button's name. Main thread only.
class TButton : public TLayeredWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TButton);

    enum TType { kPush = 0, kToggle = 1, kRadio = 2 };
    enum TState { kNormal = 0, kPressed = 1, kHover = 2 };

    // What a click runs besides its message; owned by the button.
    class Action {
    public:
        virtual ~Action() = default;
        virtual void Execute(TButton* button) = 0;
    };

    TButton();
    ~TButton() override;

    bool OnActivate() override;

    // The full press, as by mouse or hot key: the click, then a radio button switches on and
    // a toggle button toggles. True when the button's modal is still the top modal.
    virtual bool Press();
    virtual void OnStateChanged(int newState, int oldState);
    virtual void SetState(int state);

    // The effect of a click without toggling: a close button first queues kCloseWindow for its
    // modal, then the action runs and kButtonPress is queued. True when the action took the
    // button out of the window tree.
    bool Click();

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type & 0xF; }
    int GetState() const { return m_state; }
    bool IsToggledOn() const { return m_toggledOn; }
    // Switching a radio button on switches the other buttons of its group off.
    void SetToggleState(bool on);
    void Toggle();
    // Takes ownership; deletes the previous action.
    void SetAction(Action* action);

private:
    bool IsInScreenTree() const;

    int m_type = kPush;
    int m_state = kNormal;
    bool m_toggledOn = false;
    Action* m_action = nullptr;
};

} // namespace Velt
