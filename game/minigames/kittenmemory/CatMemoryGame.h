#pragma once

#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/minigames/kittenmemory/FloorSection.h"
#include "game/minigames/kit/MinigameWindow.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class FloorGrid;
class PawBackground;
class TextPackage;

// Kitten memory ("CatMemoryGame", opened by "scripts/cat_memory.lua"): a 3 x 3 board of
// coloured floor sections, each hiding a kitten (pet types 0 to 8). The game plays back a
// growing sequence of sections, each lit with its kitten for kStepLitSeconds of its
// kStepSeconds, and the player clicks them back in order. Sections are in the window's
// registry (as "floor_section") only during the player's turn.
//
// The first playback starts kLeadSeconds after the window opens; every later one opens with a
// flash of all sections lasting kLeadSeconds. A completed sequence grows by one random section
// (the platform's generator, modulo 9; the same section may come twice in a row); a miss
// plays the same sequence again. A game has at most kMaxAttempts attempts (completed
// sequences plus misses): kSequencesToWin completed sequences win, the miss after which there
// are more than kMissesAllowed before that loses, and once kSequencesToWin are completed the
// next miss or the last attempt wins. The end flashes the expected section (none after the
// last attempt) for kEndFlashSeconds; then the result shows, counter kScoreCounter takes the
// completed count, a win raises counter kWinsCounter, and the running host hears of the end
// with kReward either way.
//
// After the result only its OK button acts (other clicks answer false); the pause and skip
// buttons act in every other phase. Missing pictures, kittens and texts draw nothing.
// Identity: factory ClassId; IsKindOf true for CatMemoryGame, BaseWindow and TWindow. Owned
// by the window tree; main thread only.
class CatMemoryGame final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(CatMemoryGame);

    static constexpr int kSectionCount = 9;
    static constexpr float kStepSeconds = 0.75f;
    // A step's section goes dark when this much of the step remains.
    static constexpr float kStepDarkSeconds = 0.1875f;
    static constexpr float kLeadSeconds = 1.0f;
    static constexpr float kFlashPeriod = 0.2f;
    static constexpr float kFlashLitSeconds = 0.1f;
    static constexpr float kEndFlashSeconds = 1.5f;
    static constexpr int kMaxAttempts = 12;
    static constexpr int kSequencesToWin = 6;
    static constexpr int kMissesAllowed = 6;
    static constexpr int kReward = 100;
    static constexpr int kScoreCounter = 10;
    static constexpr int kWinsCounter = 8;
    static constexpr const char* kRightSound = "audio/sfx/kitten_replace.ogg";
    static constexpr const char* kMissSound = "audio/sfx/kitten_mad.ogg";
    static constexpr const char* kSectionName = "floor_section";
    static constexpr const char* kTitleLabel = "minigame_6_title";

    CatMemoryGame();
    ~CatMemoryGame() override;

    bool Animate() override;
    void Draw() override;

    // ---- the board ----
    void TurnAllOff();
    void TurnAllOn();
    // Every section dark but the one given; nothing lit for a section outside the board.
    void TurnOnOnly(int section);
    void EnableSections();
    void DisableSections();
    // One more step drawn from the platform's generator.
    void AppendRandomStep();

    // A click released on the object during the player's turn: a section checks against the
    // expected step; anything else does nothing. True when it was a section.
    bool ClickSection(const std::shared_ptr<MouseObject>& object);

    std::vector<FloorSection>& GetSections() { return mSections; }
    std::vector<int>& GetSequence() { return mSequence; }
    const std::shared_ptr<FloorGrid>& GetFloorGrid() const { return mFloorGrid; }
    const Draw3DManager& GetDrawList() const { return mDrawList; }
    const std::shared_ptr<TextPackage>& GetHelpText() const { return mHelpText; }
    const std::shared_ptr<TextPackage>& GetTitleText() const { return mTitleText; }
    bool IsShowingSequence() const { return mShowingSequence; }
    bool IsPlayersTurn() const { return mPlayersTurn; }
    int GetStepIndex() const { return mStepIndex; }
    float GetStepTime() const { return mStepTime; }
    float GetFlashAllTime() const { return mFlashAllTime; }
    float GetEndFlashTime() const { return mEndFlashTime; }
    int GetCompleted() const { return mCompleted; }
    int GetMisses() const { return mMisses; }
    bool HasWon() const { return mWon; }
    bool HasLost() const { return mLost; }
    bool IsResultShown() const { return mResultShown; }

protected:
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void MakeBoard();
    void CreateKitten(FloorSection& section);
    void StartGame();
    // Steps of the tick; the flashes answer whether they ran.
    void AdvanceFlashAll(float dt);
    bool AdvanceEndFlash(float dt);
    void AdvancePlayback(float dt);
    void BeginPlayersTurn();
    void OnRightSection(int section);
    void OnMiss();
    void StartReplay();
    void EndAttempts(bool won);
    void EndGame();
    // The outcome and the two counters in the log.
    void LogGameEnd() const;
    void UpdateHelpText();
    int ExpectedSection() const;

    Velt::TAssetMap mAssets;
    std::shared_ptr<PawBackground> mBackdrop;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::vector<FloorSection> mSections;
    Draw3DManager mDrawList;
    std::shared_ptr<FloorGrid> mFloorGrid;
    std::shared_ptr<TextPackage> mHelpText;
    std::shared_ptr<TextPackage> mTitleText;
    std::vector<int> mSequence;
    float mFlashAllTime = 0.0f;
    bool mFlashAllLit = false;
    float mEndFlashTime = 0.0f;
    bool mEndFlashLit = false;
    float mStepTime = 0.0f;
    bool mStepLit = false;
    bool mShowingSequence = false;
    bool mPlayersTurn = false;
    int mStepIndex = -1;
    bool mResultShown = false;
    bool mWon = false;
    bool mLost = false;
    int mCompleted = 0;
    int mMisses = 0;
};
