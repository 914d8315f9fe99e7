#pragma once

#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <memory>

namespace Velt {
class TLuaFunction;
}

class SpriteButton;

// The game's animated question dialog, which scripts create as "YesNoWindow": the dialog
// panel pops in from a tenth of its size in 0.25 s, then shows its title and body (the
// child windows "yesnotitle" and "yesnobody") and the two labelled buttons. A click on a
// button shrinks the panel to a tenth in 0.5 s; on the tick after the shrink has ended the
// Lua function of the answer ("yes_command" or "no_command") runs and then the top modal
// window is closed. Each phase changes one tick after its tween has ended.
//
// Script keys: "yes_command", "no_command" (functions, may be absent), "kyesname",
// "knoname" (string-table labels of the button texts). A missing child or command is
// skipped; nothing is reported. The script's cancel button (BaseWindow::kCancelButtonName)
// gives Escape the no button's action. Mouse points are taken relative to (400, 300), the panel's
// centre. Owned by the window tree; main thread only.
class TYesNo : public TransitionWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TYesNo);

    TYesNo();
    ~TYesNo() override;

    void Init(Velt::TWindowStyle& style) override;
    void PostChildrenInit(Velt::TWindowStyle& style) override;
    void Draw() override;
    bool Animate() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseUp(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // The press of the script's cancel button (Escape) answers "no" as the no button does,
    // unless the dialog is already closing; that press is consumed.
    bool OnMessage(Velt::TMessage* message) override;

    // What a release over a button does: closing starts (again, from the current scale) with
    // that answer, and the texts are hidden.
    void StartClosing(bool answerYes);

    const std::shared_ptr<SpriteButton>& GetYesButton() const { return m_yesButton; }
    const std::shared_ptr<SpriteButton>& GetNoButton() const { return m_noButton; }
    bool IsOpening() const { return m_opening; }
    bool IsClosing() const { return m_closing; }
    bool IsAnswerYes() const { return m_answerYes; }

private:
    // The interval between Animate calls, which step the tweens and the buttons' animations.
    static constexpr int kAnimIntervalMs = 20;

    Velt::TPoint FromClickOrigin(const Velt::TPoint& point) const;
    // Shows or hides the button labels and the title and body windows together.
    void ShowTexts(bool visible);
    void RunAnswerCommand();

    std::shared_ptr<SpriteButton> m_yesButton;
    std::shared_ptr<SpriteButton> m_noButton;
    bool m_opening = true;
    bool m_closing = false;
    bool m_answerYes = false;
    MouseObjectRegistry m_registry;
    bool m_mouseDown = false;
    Velt::TPoint m_clickOrigin = Velt::TPoint(400, 300);
    std::unique_ptr<Velt::TLuaFunction> m_yesCommand;
    std::unique_ptr<Velt::TLuaFunction> m_noCommand;
};
