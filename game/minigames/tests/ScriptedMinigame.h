#pragma once

#include "game/minigames/kit/MinigameWindow.h"

#include <memory>

namespace Velt {
class TSprite;
}

class SpriteButton;
class TextPackage;

// A minigame for tests, built on the shared minigame frame: the minigames' background, a
// title, and two buttons, "Win" at (300, 300) and "Lose" at (500, 300). A click on either
// ends the game through the frame: the result panel shows "mini_game_win" or
// "mini_game_lose" and the running host hears of the end (a win is worth kCash); the panel's
// OK button closes the window's dialog at the next tick. Further clicks on the two buttons do
// nothing. It takes the slot machine's row of the class table (its live slot, tick and
// pause), so a test game may register it under the slot machine's name and open it by
// "scripts/cat_slots.lua". Identity: factory ClassId; IsKindOf true for ScriptedMinigame,
// BaseWindow and TWindow. Owned by the window tree; main thread only.
class ScriptedMinigame final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(ScriptedMinigame);

    static constexpr int kCash = 100;

    ScriptedMinigame();
    ~ScriptedMinigame() override;

    bool Animate() override;
    void Draw() override;

    // Ends the game as a click on the button does; nothing once it has ended.
    void EndGame(bool won);
    bool HasEnded() const { return mEnded; }
    bool HasWon() const { return mWon; }
    float GetPlayedSeconds() const { return mPlayedSeconds; }

    const std::shared_ptr<SpriteButton>& GetWinButton() const { return mWinButton; }
    const std::shared_ptr<SpriteButton>& GetLoseButton() const { return mLoseButton; }

protected:
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    std::shared_ptr<Velt::TSprite> mBackground;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<SpriteButton> mWinButton;
    std::shared_ptr<SpriteButton> mLoseButton;
    bool mEnded = false;
    bool mWon = false;
    float mPlayedSeconds = 0.0f;
};
