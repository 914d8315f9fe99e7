#pragma once

#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/effects/TimedEventQueue.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/minigames/kit/MinigameWindow.h"
#include "game/minigames/whackamouse/MouseHole.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class FloorGrid;
class PaperAnimation;
class PawBackground;
class TextPackage;

// Whack-a-mouse ("WhackAMouseGame", opened by "scripts/whack_a_mouse.lua"): nine coloured
// floor squares in a 3 x 3 grid; during kGameSeconds of game time mice pop up on them, each
// for a short while, and a click on a square whose mouse is up whacks it. The game ends once
// the clock has reached kGameSeconds and no mouse is up: whacking at least kWinPercent of the
// mice that appeared wins. A perfect game raises counter kPerfectCounter, then a win counter
// kWinsCounter; the result goes once to the running host with kReward.
//
// The constructor draws the schedule of 60 pop-ups (holes from the platform's generator,
// times and durations from the engine's 15-bit one) as "cat <hole> <seconds>" commands on the
// game clock. Those commands, "quit" and "skip" reach the game through the static
// OnGameMessage; "cat" with a hole outside the list, or whose mouse is up, changes nothing.
// The window binds no Lua global (its destructor therefore leaves "OnGameMessage" to whoever
// bound it). After the end only the result's OK button acts: the pause and skip buttons and
// the squares do nothing. Missing pictures and the missing mouse animation draw nothing.
// Identity: factory ClassId; IsKindOf true for MouseWhack, BaseWindow and TWindow. Owned by
// the window tree; main thread only.
class MouseWhack final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(MouseWhack);

    static constexpr float kGameSeconds = 60.0f;
    static constexpr float kWinPercent = 50.0f;
    static constexpr int kReward = 100;
    static constexpr int kWaveCount = 12;
    static constexpr int kPerfectCounter = 14;
    static constexpr int kWinsCounter = 6;
    static constexpr const char* kWhackSound = "audio/sfx/mouse_whack.ogg";
    static constexpr const char* kMouseAnimation = "minigames/mouse.xml";
    static constexpr const char* kSquareName = "floor_square";
    static constexpr float kMouseSecondsPerFrame = 0.125f;

    MouseWhack();
    ~MouseWhack() override;

    // The game's commands: "quit" closes the game's dialog, "skip" lets a running platform
    // skip the level, "cat <hole> <seconds>" pops a mouse up; only the first word counts, and
    // anything else does nothing. Nothing for a null game.
    static void OnGameMessage(MouseWhack* game, Velt::TString command);
    void OnGameMessage(Velt::TString message) override;

    bool Animate() override;
    void Draw() override;
    // Escape pauses and answers true; any other key answers false.
    bool OnKeyPress(char key);

    // Appends the twelve waves of pop-ups to the schedule.
    void BuildSchedule();
    // A mouse up on the hole for the seconds, counted as shown; nothing for a hole outside
    // the list or one whose mouse is up.
    void ShowMouse(int hole, float seconds);
    // The hole's mouse goes down; nothing when none is up or the hole is outside the list.
    void HideMouse(int hole);
    // Every mouse's animation steps; the mice that are up lose dt and go down at 0.
    void AdvanceMice(float dt);
    // While the clock is short of kGameSeconds: it moves on by dt, running the commands that
    // fall due in between.
    void AdvanceClock(float dt);
    // Ends the game once the clock has run out and no mouse is up.
    void EndIfOver();
    // A click released on the square: a mouse that is up there is whacked (hidden, counted,
    // its sound played). False for any other object and for a square without a mouse.
    bool Whack(const std::shared_ptr<MouseObject>& square);

    std::vector<MouseHole>& GetHoles() { return mHoles; }
    TimedEventQueue& GetSchedule() { return mSchedule; }
    const std::shared_ptr<FloorGrid>& GetFloorGrid() const { return mFloorGrid; }
    const Draw3DManager& GetDrawList() const { return mDrawList; }
    const std::shared_ptr<TextPackage>& GetHelpLine() const { return mHelpLine; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    float GetElapsed() const { return mElapsed; }
    int GetHits() const { return mHits; }
    int GetMiceShown() const { return mMiceShown; }
    int GetMiceUp() const { return mMiceUp; }
    bool IsGameOver() const { return mGameOver; }
    bool HasWon() const { return mWon; }
    bool HasLost() const { return mLost; }

protected:
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void MakeHoles();
    std::shared_ptr<PaperAnimation> CreateMouseActor(MouseHole& hole);
    void UpdateHelpLine();
    void EndGame();
    bool IsHole(int hole) const { return hole >= 0 && hole < int(mHoles.size()); }

    Velt::TAssetMap mAssets;
    std::shared_ptr<PawBackground> mBackdrop;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::vector<MouseHole> mHoles;
    Draw3DManager mDrawList;
    std::shared_ptr<FloorGrid> mFloorGrid;
    TimedEventQueue mSchedule;
    std::shared_ptr<TextPackage> mHelpLine;
    std::shared_ptr<TextPackage> mTitle;
    float mElapsed = 0.0f;
    int mHits = 0;
    int mMiceShown = 0;
    int mMiceUp = 0;
    bool mGameOver = false;
    bool mWon = false;
    bool mLost = false;
};
