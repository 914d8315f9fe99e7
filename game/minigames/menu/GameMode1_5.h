#pragma once

#include "game/framework/effects/DebugPanel.h"
#include "game/minigames/kit/MinigameFrame.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/minigames/menu/MinigameOption.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class SpriteButton;
class TextPackage;

// The minigame menu, the start menu's second game mode: the minigames the story has unlocked
// (min(8, (L + 1) / 4) of them for play level L, in menu order) as framed thumbnails in two
// columns, entry i at P = (65, 120 + 135i) for i < 4, else (735, 120 + 135(i - 4)). A click on
// any of an entry's three pictures selects it: the hint gives way to its screenshot, large
// title and description, and the play button shows; the play button runs the selected
// entry's launch command in this window, which opens the minigame above the menu. A click
// elsewhere keeps the selection; play with nothing selected does nothing.
//
// While it lives it is the running minigame menu (MinigameMenuHost::GetCurrent): a minigame
// opened from it reports the end of its game here, and the menu is on top again once the
// minigame closes. A win counts, adds the cash to the money (never below 0) and saves; a loss
// only counts and ignores the cash; either is logged in one line with the counts and the money.
// The counts start at 0 with every opening and are never saved. The menu button and the
// message "quit" close the menu's dialog; "talk NAME TEXT" hands TEXT to the registered object
// NAME when it is an actor; nothing else is answered.
//
// Construction sets the level start mode to 0 and plays music track 5 in mode 3. The tick
// (17 ms) sets the auto-pause flag and takes the frame time; pausing opens the pause dialog
// and leaves the music alone. The pause key pauses; the backquote hides the developer panel,
// which the menu owns and never draws; every key is taken.
//
// Scripts create it by the class name "GameMode1_5" inside the dialog "gamemode1_5"
// (scripts/gamemode1.5.lua). Without a game object the menu lists nothing and records
// nothing; without a window manager nothing opens or closes. Identity: factory ClassId;
// IsKindOf true for GameMode1_5, BaseWindow and TWindow. Owned by the window tree; main
// thread only.
class GameMode1_5 final : public MinigameFrame, public MinigameMenuHost {
public:
    VG_DECLARE_FACTORY_CLASS(GameMode1_5);

    static constexpr int kMusicTrack = 5;
    static constexpr int kMusicMode = 3;
    static constexpr int kMostOptions = 8;
    static constexpr const char* kWinsLabel = "minigame_story_win";
    static constexpr const char* kLossesLabel = "minigame_story_losses";

    GameMode1_5();
    ~GameMode1_5() override;

    // The number of entries the play level unlocks: (level + 1) / 4, truncated, from 0 to 8.
    static int CountUnlockedOptions(int playLevel);

    // Always true.
    bool Animate() override;
    // The backdrop, the heading, the hint while nothing is selected, the counts, the entries
    // (the selected one with its details), the menu button, the play button while an entry
    // is selected, the trophy pop-up; in one 2D block.
    void Draw() override;

    void OnGameMessage(Velt::TString message) override;
    void OnMinigameFinished(bool won, int cash) override;

    // Selects the entry of that index; any index outside the list selects nothing.
    void Select(int index);

    int GetSelected() const { return mSelected; }
    int GetWins() const { return mWins; }
    int GetLosses() const { return mLosses; }
    const std::vector<MinigameOption>& GetOptions() const { return mOptions; }
    const std::shared_ptr<Velt::TSprite>& GetBackground() const { return mBackground; }
    const std::shared_ptr<SpriteButton>& GetMenuButton() const { return mMenuButton; }
    const std::shared_ptr<SpriteButton>& GetPlayButton() const { return mPlayButton; }
    const std::shared_ptr<TextPackage>& GetTitleText() const { return mTitleText; }
    const std::shared_ptr<TextPackage>& GetInfoText() const { return mInfoText; }
    const std::shared_ptr<TextPackage>& GetScoreText() const { return mScoreText; }
    const std::shared_ptr<TextPackage>& GetWinsText() const { return mWinsText; }
    const std::shared_ptr<TextPackage>& GetLossesText() const { return mLossesText; }
    const DebugPanel& GetDebugPanel() const { return mDebugPanel; }

protected:
    void OnObjectReleased(const std::shared_ptr<MouseObject>& released) override;
    // The backquote hides the developer panel; every key is taken.
    bool OnOtherKey(int character) override;

private:
    void BuildBackground();
    void BuildControls();
    void BuildOptions();
    void BuildStats();
    void UpdateStats();
    void LogFinishedGame(bool won) const;
    void PlaySelected();
    bool HasSelection() const;
    void DrawOption(const MinigameOption& option, bool selected, const Velt::TDrawSpec& spec);

    std::shared_ptr<Velt::TSprite> mBackground;
    DebugPanel mDebugPanel;
    std::shared_ptr<SpriteButton> mMenuButton;
    std::shared_ptr<SpriteButton> mPlayButton;
    std::shared_ptr<TextPackage> mTitleText;
    std::shared_ptr<TextPackage> mInfoText;
    std::shared_ptr<TextPackage> mScoreText;
    std::shared_ptr<TextPackage> mWinsText;
    std::shared_ptr<TextPackage> mLossesText;
    std::shared_ptr<TextPackage> mStatStyle;
    std::vector<MinigameOption> mOptions;
    int mSelected = -1;
    int mWins = 0;
    int mLosses = 0;
};
