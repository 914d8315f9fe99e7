#pragma once

#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <array>
#include <memory>

namespace Velt {
class TSprite;
}

class MouseObject;
class SpriteButton;
class TextPackage;

// The pause dialog: over a half-transparent cover picture, the dialog panel flies in from the
// lower left in 0.5 s (two turns, growing from a hundredth, fading in, two hops of 400 and
// 200), then shows its title and the buttons resume, restart, options, help and quit, and
// runs a 1.25 s sparkle run round its frame. Restart and quit ask first ("scripts/yesno.lua"
// with "restart_msg" and "restart_cont", and "scripts/quitverify2.lua"); the answer is read
// from "gReturnValue" when that question closes: "yes" restarts, "yes_quit" quits, anything
// else leaves the dialog as it was. Options and help open "scripts/options.lua" and
// "scripts/help.lua" over the dialog.
//
// Resume and a confirmed restart or quit fly the panel out the way it came in 0.5 s; only
// when every animation of the dialog has stopped is the outcome carried out, once:
// - resume: the music goes on while a game mode lives; the dialog "pause" closes;
// - restart: the music goes on while a game mode lives; "pause" closes; the first live
//   screen of the restart order closes its dialog and its script is queued on the game
//   object ("gamemode1", "minigame_platform", "gamemode1_5"); the level start mode becomes 2
//   (the same level again) in every case;
// - quit: the first live screen of the quit order gets "quit", after the music goes on
//   (not for the minigame menu); that screen closes its dialog and the pause dialog with
//   it. With no screen to quit, "pause" closes.
// A button released during the fly-in starts the fly-out at once; the outcome then waits
// for the sparkle run that the end of the fly-in starts.
//
// Over the dialogs "gamemode1_5", "progresswindow", "newsblurbwindow", "shoppingwindow" and
// "sct_modal" (the dialog under its own) restart is not offered and help and quit move up
// beside each other; at the bottom of the modal stack it is. Pointer points are taken
// relative to the screen point (400, 300) without the panel's animation: the buttons are
// hit where they rest. The dialog has no keys of its own; its script's cancel button
// (BaseWindow::kCancelButtonName) gives Escape the resume button's action.
//
// Scripts create it by the class name "PauseWindow" inside the dialog "pause"
// (scripts/pause.lua). Without a window manager the buttons open nothing; without a game
// object a restart only closes "pause". Identity: factory ClassId; IsKindOf true for TPause,
// TransitionWindow, BaseWindow and TWindow. Owned by the window tree; main thread only.
class TPause final : public TransitionWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TPause);

    static constexpr int kTickMs = 20;
    static constexpr int kButtonCount = 5;
    enum Button { kResume, kRestart, kOptions, kHelp, kQuit };
    enum Outcome { kResumeAfterClose, kRestartAfterClose, kQuitAfterClose };

    TPause();
    ~TPause() override;

    // Hides restart over the dialogs that cannot restart, takes the focus of its dialog and
    // starts the tick.
    void Init(Velt::TWindowStyle& style) override;
    // Cover picture, panel, buttons and title, in one 2D block.
    void Draw() override;
    // The close of a restart or quit question: its answer in "gReturnValue" closes the
    // dialog with that outcome or leaves it open. Always false: the message goes on to the
    // script, whose wait for that question ends with it. The press of the script's cancel
    // button (Escape) resumes as the resume button does; that press is consumed.
    bool OnMessage(Velt::TMessage* message) override;
    // Moves the panel; ends the fly-in (texts shown, sparkle run) and carries out the
    // outcome once the fly-out has stopped. Always true.
    bool Animate() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Runs the button the release ended on.
    bool OnMouseUp(const Velt::TPoint& point) override;

    // The action of a release that ended on the object (null or no button: nothing).
    void RunButton(const std::shared_ptr<MouseObject>& released);
    // Hides the texts and flies the panel out; the outcome follows once it has stopped.
    void StartClosing(Outcome outcome);

    bool IsOpening() const { return mOpening; }
    bool IsClosing() const { return mClosing; }
    bool IsConfirmationPending() const { return mConfirmationPending; }
    const std::shared_ptr<SpriteButton>& GetButton(Button button) const { return mButtons[button]; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const std::shared_ptr<Velt::TSprite>& GetCover() const { return mCover; }

private:
    void BuildButtons();
    void BuildTitle();
    void StartOpening();
    void HideRestart();
    void ShowTexts(bool visible);
    Velt::TPoint ToPanel(const Velt::TPoint& point) const;
    void RunInWindow(const Velt::TString& text);
    void AskToConfirm(Button button);
    void CarryOutOutcome();
    void Resume();
    void Restart();
    void Quit();
    void CloseDialog(const char* name);

    std::shared_ptr<Velt::TSprite> mCover;
    std::shared_ptr<TextPackage> mTitle;
    std::array<std::shared_ptr<SpriteButton>, kButtonCount> mButtons;
    bool mOpening = true;
    bool mClosing = false;
    Outcome mOutcome = kResumeAfterClose;
    bool mConfirmationPending = false;
    MouseObjectRegistry mObjects;
    bool mButtonDown = false;
    Velt::TPoint mCentre = Velt::TPoint(400, 300);
};
