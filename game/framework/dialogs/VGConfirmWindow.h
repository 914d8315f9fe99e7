#pragma once

#include "core/foundation/TString.h"
#include "core/ui/TWindow.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <memory>

class MouseObject;
class SpriteButton;
class SpriteRadio;
class TextPackage;

// A plain confirmation dialog: a title, a body, a yes and a no button and a "don't show
// again" check box. A click on yes or no writes the answer into the creator's flag (when
// one is set) and closes the dialog's modal window. Every click on the check box stores its
// state (1 ticked, 0 not) at once under the preference key for the current player
// ("curuser" of the global preferences) in the game application's preferences; an empty
// key stores nothing. The box starts inactive (not drawn, not clickable) until the creator
// activates it. The creator sets the texts, the flag, the key and the box's activity after
// creation; reading the preference back is the creator's business.
//
// The answer flag must outlive the dialog. Without a window manager nothing closes;
// nothing is reported. Owned by the window tree; main thread only.
class VGConfirmWindow : public Velt::TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(VGConfirmWindow);

    VGConfirmWindow();
    ~VGConfirmWindow() override;

    void Init(Velt::TWindowStyle& style) override;
    void Draw() override;
    bool Animate() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseUp(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;

    // What a release over the object does once the registry has routed it: a button answers
    // and closes, the check box stores its state, anything else does nothing.
    void OnReleasedOver(const std::shared_ptr<MouseObject>& hovered);
    // Closes the modal window the given window lives in.
    static void CloseDialog(Velt::TWindow* window);

    void SetAnswerFlag(bool* answer) { m_answer = answer; }
    void SetPreferenceKey(const Velt::TString& key) { m_preferenceKey = key; }
    void SetDontShowActive(bool active);
    const std::shared_ptr<TextPackage>& GetTitle() const { return m_title; }
    const std::shared_ptr<TextPackage>& GetBody() const { return m_body; }
    const std::shared_ptr<SpriteButton>& GetYesButton() const { return m_yesButton; }
    const std::shared_ptr<SpriteButton>& GetNoButton() const { return m_noButton; }
    const std::shared_ptr<SpriteRadio>& GetDontShowBox() const { return m_dontShowBox; }

private:
    // The interval between Animate calls.
    static constexpr int kAnimIntervalMs = 20;

    void StoreDontShow();

    MouseObjectRegistry m_registry;
    bool m_mouseDown = false;
    std::shared_ptr<TextPackage> m_title;
    std::shared_ptr<TextPackage> m_body;
    std::shared_ptr<SpriteButton> m_yesButton;
    std::shared_ptr<SpriteButton> m_noButton;
    std::shared_ptr<SpriteRadio> m_dontShowBox;
    bool* m_answer = nullptr;
    Velt::TString m_preferenceKey;
};
