#pragma once

#include "core/ui/TLayeredWindow.h"

#include <cstdint>
#include <vector>

namespace Velt {

class TLuaFunction;
class TTexture;

// The push, toggle and radio button: a layered window with four layers holding the pictures
// of its visual states (push: normal, pressed, hover; toggle and radio: off, on, off with
// hover, on with hover). A press plays the click sound, runs the button's action, can close
// its dialog and queues a kButtonPress message with the button's name; entering it plays the
// hover sound. Sounds go through the installed TUiSoundPlayer (none installed: silence). An
// optional hit mask makes only its bright pixels clickable. Main thread only.
class TButton : public TLayeredWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TButton);

    enum TType { kPush = 0, kToggle = 1, kRadio = 2 };
    enum TState { kNormal = 0, kPressed = 1, kHover = 2 };
    // Sound slots: a slot per visual state.
    enum TSoundSlot { kClickSound = 1, kHoverSound = 2 };

    // What a click runs besides its message; owned by the button.
    class Action {
    public:
        virtual ~Action() = default;
        virtual void Execute(TButton* button) = 0;
    };

    // Runs a Lua function through the window manager's script messages; owns the function.
    class LuaAction : public Action {
    public:
        explicit LuaAction(TLuaFunction* function);
        ~LuaAction() override;
        void Execute(TButton* button) override;

    private:
        TLuaFunction* m_function;
    };

    TButton();
    // Leaves first (tracking off, state normal), then frees mask and action.
    ~TButton() override;

    bool OnActivate() override;
    // Keys "sound", "rolloversound", "mask", "type", "scale", "sendToParent", "beginGroup",
    // "close", "default", "cancel", "on", "graphics" (with "hflip", "vflip", "rotate") and
    // "command". Afterwards every layer is selected, so that children the script adds next
    // (such as the "label" text) join all of them.
    void Init(TWindowStyle& style) override;
    void PostChildrenInit(TWindowStyle& style) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // The full press, as by mouse or hot key: the click sound, the click, then a radio button
    // switches on and a toggle button toggles. True when the button's modal is still the top
    // modal.
    virtual bool Press();
    virtual void OnStateChanged(int newState, int oldState);
    virtual void SetState(int state);

    // The effect of a click without sound and without toggling: a close button first queues
    // kCloseWindow for its modal, then the action runs and kButtonPress is queued. True when
    // the action took the button out of the window tree.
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

    // The slot plays the sound asset of that name, loaded into memory.
    void SetSound(int slot, const TString& name);
    TString GetSound(int slot) const;
    // Copies the texture's pixels as the hit mask; a texture that cannot be locked leaves
    // the mask as it was.
    void SetMask(const std::shared_ptr<TTexture>& mask);
    bool HasMask() const { return !m_mask.empty(); }
    // The text of the descendant TText named "label"; empty (and SetLabel nothing) without.
    void SetLabel(const TString& text);
    TString GetLabel() const;

    // Builds the state pictures: one passive TImage ("image0".."image3") per non-empty name,
    // in the layer of its index; draw flags and rotation go to every picture. The button then
    // grows to enclose them.
    void SetGraphics(const std::vector<TString>& names, float scale, std::uint32_t drawFlags, bool rotate);

    // Outside the rectangle, or on a dark mask pixel; an outside point also makes the button
    // leave.
    bool IsPointOutside(const TPoint& point);

private:
    bool IsInScreenTree() const;
    bool IsOnDarkMaskPixel(const TPoint& point) const;

    int m_type = kPush;
    int m_state = kNormal;
    bool m_toggledOn = false;
    Action* m_action = nullptr;
    TString m_sounds[3];
    std::vector<std::uint32_t> m_mask;
    int m_maskWidth = 0;
    int m_maskHeight = 0;
};

} // namespace Velt
