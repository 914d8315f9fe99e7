#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
} // namespace Velt

class MouseObject;
class SpriteButton;
class StartMenuBackdrop;
class TextPackage;

// The game's main menu: greets the current player and offers seven buttons (0 the story
// game, 1 the minigame mode, 2 options, 3 the upgrade shop, 4 the trophy cabinet, 5 change
// player, 6 quit) over the animated backdrop (StartMenuBackdrop). The upgrade shop button
// unlocks at play level 2 and the minigame button at play level 3; until then each is
// disabled (neither hovered nor clicked) and shows grey copies of the main button's three
// images with a light grey (210, 210, 210) label. The disco ball turns red and half clear
// from the last level on, when it also opens the hex-board game.
//
// Scripts create it by the class name "StartMenu" inside the modal dialog "startmenu"
// (scripts/startmenu.lua); it closes that dialog by name when it hands over to another
// screen. A game start goes through the next tick: it queues the next screen scripts on the
// game object and closes the menu. Without a player profile the two game buttons first ask
// for a name (scripts/entername.lua) and then the hard-mode question
// (scripts/hardmode.lua); both answers arrive as "gReturnValue" when the dialog closes.
// A script that does not exist opens nothing (the window manager logs it) and the menu
// stays as it was. While it waits for no answer, the menu shows the player's notices
// (GameBase::TakeNextNoticeDialog) one at a time in the message dialog.
//
// One menu is current at a time: the constructor makes it current, the destructor clears
// the pointer only while it still names this menu (a popped menu may be destroyed after its
// successor was built). Without a game object or application the menu shows no player and
// starts nothing. Identity: factory ClassId; IsKindOf true for StartMenu, BaseWindow and
// TWindow. Main thread only.
class StartMenu final : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(StartMenu);

    static constexpr int kTickMs = 20;
    static constexpr int kButtonCount = 7;
    static constexpr int kNoPendingButton = 7;
    static constexpr int kNoStartRequest = -1;
    static constexpr float kSlideStart = 415.0f;
    static constexpr float kSlideStep = 6.0f;
    static constexpr int kLastLevel = 47;

    StartMenu();
    ~StartMenu() override;

    // The live menu; null when none.
    static StartMenu* GetCurrent();

    // Starts the 20 ms tick and takes the focus of its dialog.
    void Init(Velt::TWindowStyle& style) override;
    // The backdrop, the music keep-alive, a pending game start and the buttons' slide-in.
    // Always true.
    bool Animate() override;
    void Draw() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Runs the command of the object under the pointer when the button comes up.
    bool OnMouseUp(const Velt::TPoint& point) override;
    // The answers of the name entry and the hard-mode question; never consumes the message.
    bool OnMessage(Velt::TMessage* message) override;
    // The grey images are dropped by a device reset; the gate builds them again.
    void OnDeviceReset() override;

    // Reloads the current player's saved game and refreshes the greeting, the change-player
    // button, the level gate and the disco ball's tint.
    void RefreshForPlayer();

    // The button's place before the slide offset and its label text; (0, 0) and "" outside
    // 0 to 6.
    static Velt::TVec2 GetButtonPosition(int index);
    static Velt::TString GetButtonLabel(int index);

    // The command of a release over the object (a button, the disco ball, anything else).
    void RunCommand(const std::shared_ptr<MouseObject>& hovered);

    const std::shared_ptr<SpriteButton>& GetButton(int index) const { return mButtons[std::size_t(index)]; }
    const std::shared_ptr<TextPackage>& GetGreeting() const { return mGreeting; }
    const std::shared_ptr<TextPackage>& GetVersionText() const { return mVersionText; }
    const std::shared_ptr<TextPackage>& GetNoticeText() const { return mNoticeText; }
    StartMenuBackdrop& GetBackdrop() { return *mBackdrop; }
    MouseObjectRegistry& GetRegistry() { return mRegistry; }
    int GetPendingButton() const { return mPendingButton; }
    int GetStartRequest() const { return mStartRequest; }
    Velt::TVec2 GetMenuOffset() const { return mMenuOffset; }

private:
    void BuildButtons();
    void BuildTexts();
    void PlaceButtons();
    void ApplyLevelGate();
    void GateButton(int index, int threshold, int playLevel);
    bool HasProfile() const;
    int PlayLevel() const;
    void OpenDialog(const char* scriptPath);
    void RunScriptFile(const char* scriptPath);
    void QueueAndClose(const char* scriptPath);
    void StartGameButton(int index);
    void TakeNameAnswer(const Velt::TString& answer);
    void TakeHardModeAnswer(const Velt::TString& answer);
    // Opens the message of the next thing the player is to be told (GameBase's notices).
    void ShowNextNotice();
    void KeepMusicPlaying();
    void StartRequestedGame();
    void SlideButtons();
    float NextFrameTime();

    std::vector<std::shared_ptr<SpriteButton>> mButtons;
    std::shared_ptr<Velt::TSprite> mBackground;
    MouseObjectRegistry mRegistry;
    bool mButtonDown = false;
    int mPendingButton = kNoPendingButton;
    std::shared_ptr<TextPackage> mGreeting;
    std::shared_ptr<TextPackage> mVersionText;
    std::shared_ptr<TextPackage> mNoticeText;
    std::shared_ptr<Velt::TSprite> mLogo;
    int mStartRequest = kNoStartRequest;
    bool mSlideReset = false;
    Velt::TVec2 mMenuOffset = Velt::TVec2(0.0f, kSlideStart);
    std::unique_ptr<StartMenuBackdrop> mBackdrop;
    FrameTimer mFrameClock;
};
