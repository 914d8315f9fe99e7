#pragma once

#include "game/minigames/kit/MinigameFrame.h"

#include <memory>

namespace Velt {
class TSprite;
}

class SpriteButton;
class TextPackage;

// The host of the minigame levels: it shows the game's background, opens the minigame of the
// play level L above itself (choice k = (L + 1) / 4, 12 from level 46 on, nothing for k
// outside 1 to 12), waits under it, records a win or a skip in the saved game and moves the
// story on. While it runs, MinigamePlatform::GetCurrent answers it: the minigames offer their
// skip button and report to it.
//
// Each tick sets the auto-pause flag and takes the frame time; after a win it queues the next
// screen (the credits and the progress screen after level 47, the progress screen on a
// replay, else the newspaper) and closes its dialog, otherwise it opens the minigame (again,
// after a loss). A win sets the level start mode to 0, raises the counters of levels passed
// (23) and of expert goals (24) when the level's record had not, adds the cash to the money
// (never below 0), writes the record (passed, expert, cash, 1, 1, 0) and saves. A skip
// writes (passed, not expert, 1, 1, 2, 0), raises counter 23 when the level was not passed,
// saves, queues the next screen and closes the dialog with the minigame above it; the money
// stays. "quit" closes the dialog and records nothing. The question panel it builds (skip
// the minigame?) is never shown: a lost minigame is always opened again.
//
// Scripts create it by the class name "MinigamePlatform" inside the dialog
// "minigame_platform" (scripts/minigame_platform.lua). The destructor clears the current
// pointer, the live slot and the "OnGameMessage" binding only while they still name this
// platform, so that an old platform that goes after a restart built a new one leaves the new
// one in place. Without a game object nothing is recorded or queued; without a window
// manager nothing opens or closes. Identity: factory ClassId; IsKindOf true for
// MinigamePlatform, BaseWindow and TWindow. Owned by the window tree; main thread only.
class MinigamePlatform final : public MinigameFrame {
public:
    VG_DECLARE_FACTORY_CLASS(MinigamePlatform);

    static constexpr int kMusicTrack = 5;
    static constexpr int kMusicMode = 3;
    static constexpr int kLevelsPassedMetric = 23;
    static constexpr int kExpertLevelsMetric = 24;

    MinigamePlatform();
    ~MinigamePlatform() override;

    // The running platform; null when none.
    static MinigamePlatform* GetCurrent();

    // Always true.
    bool Animate() override;
    // The background, the question panel while shown, the trophy pop-up; in one 2D block.
    void Draw() override;

    // "quit" as the first word closes the platform's dialog; anything else is ignored.
    void OnGameMessage(Velt::TString message) override;
    // A minigame above was won with the cash.
    void OnMinigameFinished(int cash);
    // A minigame above was skipped.
    void OnMinigameSkipped();
    // A minigame above was lost.
    void AddLoss() { ++mLossCount; }

    int GetWinCount() const { return mWinCount; }
    int GetLossCount() const { return mLossCount; }
    int GetLastCash() const { return mLastCash; }
    bool IsQuestionShown() const { return mQuestionShown; }
    const std::shared_ptr<Velt::TSprite>& GetBackground() const { return mBackground; }

protected:
    // Any key other than the pause key is taken as well.
    bool OnOtherKey(int character) override;

private:
    void BuildQuestionPanel();
    void LaunchMinigame();
    void QueueNextScreen();

    std::shared_ptr<Velt::TSprite> mBackground;
    int mLossCount = 0;
    int mWinCount = 0;
    int mLastCash = 0;
    bool mQuestionShown = false;
    std::shared_ptr<MouseObject> mQuestionPanel;
    std::shared_ptr<TextPackage> mQuestion;
    std::shared_ptr<SpriteButton> mYesButton;
    std::shared_ptr<SpriteButton> mNoButton;
};
