#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <array>
#include <memory>

namespace Velt {
class TLuaGlobalBindings;
class TSprite;
} // namespace Velt

struct ProgressRecord;
class MouseObject;
class SpriteButton;
class SpriteRadio;
class TextPackage;

// The level browser between levels: a record player with a stack of 48 records, one per
// level in a 12 x 4 grid. The records up to the next level of the story are unlocked and
// clickable; the later ones are grey and not in the mouse registry. The record on the player
// shows its level, whether it is new or its best cash, and a star when its expert goal was
// reached. The play button starts the next level or replays an earlier one: it sets the
// level start mode (0 advance, 1 replay of the selected level), queues the comic before
// levels 1, 16 and 32 and then the newspaper on the game object, and closes its dialog. The
// menu button pauses.
//
// The next level is fixed at construction: after a replay the saved game is reloaded first
// (start mode 0, replay flag cleared), then it is the current level (the replayed one while
// the replay flag is set) plus 1 when the start mode is 0. A damaged saved game's level
// outside -1..47 is clamped, so the next level stays in 0..48 and the selection in 0..47.
// The cash text shows the player's money at construction and is not refreshed.
//
// Scripts create it by the class name "Progress" inside the dialog "progresswindow"
// (scripts/progress.lua); the screen closes that dialog after play or the message "quit".
// One screen lives at a time: the constructor makes it current and fills its live-screen
// slot, the destructor clears both (only while they name it) and removes the Lua global
// "OnGameMessage" that Init binds. Without a game object it shows a new player's stack
// and play only closes the dialog. Identity: factory ClassId; IsKindOf true for Progress,
// BaseWindow and TWindow. Main thread only.
class Progress final : public BaseWindow, public LiveScreen {
public:
    VG_DECLARE_FACTORY_CLASS(Progress);

    static constexpr int kTickMs = 20;
    static constexpr int kRecordCount = 48;
    // The player-off picture blinks: shown this long, then hidden the other time.
    static constexpr float kPlayerOffShownSeconds = 0.5f;
    static constexpr float kPlayerOffHiddenSeconds = 5.0f;

    Progress();
    ~Progress() override;

    // The live screen; null when none.
    static Progress* GetCurrent();
    // The next level of the record as this screen counts it (0..48), without the reload
    // that construction does after a replay.
    static int NextLevelOf(const ProgressRecord& record);

    // Takes the focus of its dialog, binds "OnGameMessage" and starts the tick.
    void Init(Velt::TWindowStyle& style) override;
    // The player-off blink, the backdrop's scroll. Always true.
    bool Animate() override;
    // The screen, in one 2D block.
    void Draw() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Ends the press on the hovered object, then runs it (RunButton).
    bool OnMouseUp(const Velt::TPoint& point) override;
    // The grey records lose their copies at a device reset; they are made again.
    void OnDeviceReset() override;

    // The action of a release that ended on the object: play, menu, back, forward or an
    // unlocked record; any other object or none does nothing.
    void RunButton(const std::shared_ptr<MouseObject>& released);
    // "quit" as the first word closes the screen's dialog; anything else is ignored.
    void OnGameMessage(Velt::TString message) override;
    // Opens the pause dialog over the screen when pausing; pauses or resumes the music and
    // restarts the game's frame clock so that the next tick counts one short step.
    void SetPaused(bool pause) override;

    int GetNextLevel() const { return mNextLevel; }
    int GetSelectedLevel() const { return mSelected; }
    bool IsUnlocked(int level) const { return level >= 0 && level <= mNextLevel; }
    const std::shared_ptr<SpriteRadio>& GetLevelButton(int level) const { return mLevelButtons[std::size_t(level)]; }
    const std::shared_ptr<SpriteButton>& GetPlayButton() const { return mPlayButton; }
    const std::shared_ptr<SpriteButton>& GetBackButton() const { return mBackButton; }
    const std::shared_ptr<SpriteButton>& GetForwardButton() const { return mForwardButton; }
    const std::shared_ptr<SpriteButton>& GetMenuButton() const { return mMenuButton; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const std::shared_ptr<TextPackage>& GetDetail() const { return mDetail; }
    const std::shared_ptr<TextPackage>& GetCashText() const { return mCashText; }
    const std::shared_ptr<Velt::TSprite>& GetStarBadge() const { return mStarBadge; }
    const std::shared_ptr<Velt::TSprite>& GetPlayerOff() const { return mPlayerOff; }
    float GetBlinkSeconds() const { return mBlinkSeconds; }
    MouseObjectRegistry& GetRegistry() { return mRegistry; }

private:
    void ReloadAfterReplay();
    void BuildSprites();
    void BuildLevelButtons();
    void ApplyRecordImages();
    void BuildTexts();
    void BuildButtons();
    void Select(int level);
    void ShowSelection();
    void SelectPrevious();
    void SelectNext();
    void Play();
    float NextFrameTime();

    PawBackground mPaws;
    std::shared_ptr<Velt::TSprite> mPlayer;
    std::shared_ptr<Velt::TSprite> mPlayerOff;
    std::shared_ptr<Velt::TSprite> mGlass;
    std::shared_ptr<MouseObject> mStack;
    std::array<std::shared_ptr<SpriteRadio>, kRecordCount> mLevelButtons;
    int mSelected = 0;
    int mNextLevel = 0;
    std::shared_ptr<SpriteButton> mPlayButton;
    std::shared_ptr<SpriteButton> mBackButton;
    std::shared_ptr<SpriteButton> mForwardButton;
    std::shared_ptr<SpriteButton> mMenuButton;
    MouseObjectRegistry mRegistry;
    bool mButtonDown = false;
    std::shared_ptr<Velt::TSprite> mRecord;
    std::shared_ptr<Velt::TSprite> mStarBadge;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<TextPackage> mDetail;
    std::shared_ptr<TextPackage> mCashText;
    float mBlinkSeconds = kPlayerOffShownSeconds;
    FrameTimer mFrameClock;
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};
