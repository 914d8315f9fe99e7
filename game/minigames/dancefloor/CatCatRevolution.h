#pragma once

#include "core/graphics/assets/TAssetMap.h"
#include "game/minigames/dancefloor/DanceSquare.h"
#include "game/minigames/kit/MinigameWindow.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class FloorGrid;
class PawBackground;
class TextPackage;

// The dance floor ("CatCatRevGame", opened by "scripts/cat_cat_rev.lua"): nine blinking floor
// squares in a 3 x 3 grid with a cat on the middle one. The cat alternates between one idle
// run of its animation and a dance move of three runs towards one of the eight outer squares
// (drawn from the platform's generator, never the middle, the same direction allowed twice).
// A click on that square while the move lasts is a hit: counted once per move, it brings out
// the square's own cat for a dance of three runs. A move that ends without a hit is a miss.
// A click on another outer square shows the red cross there for kRedCrossSeconds and counts
// nothing. The game ends at kGameLength hits (won) or kGameLength misses (lost): a game
// without a miss raises counter kPerfectCounter, a win counter kWinsCounter, and the result
// goes once to the running host with kReward. From then on the squares are out of the mouse
// registry and only the result's OK button acts; the cats keep dancing out their runs.
//
// Blink timings come from the engine's 15-bit generator; missing pictures and animations
// draw nothing and a move then lasts three ticks. The window binds no Lua global.
// Identity: factory ClassId; IsKindOf true for CatCatRevolution, BaseWindow and TWindow.
// Owned by the window tree; main thread only.
class CatCatRevolution final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(CatCatRevolution);

    static constexpr int kSquareCount = 9;
    // The square of the middle cat; as the current move it means the cat is idle.
    static constexpr int kMiddle = 4;
    static constexpr int kGameLength = 10;
    static constexpr int kReward = 100;
    static constexpr int kPerfectCounter = 13;
    static constexpr int kWinsCounter = 7;
    static constexpr float kRedCrossSeconds = 2.0f;
    static constexpr const char* kHitSound = "audio/sfx/customer_dropoff_2.ogg";
    static constexpr const char* kSquareName = "floor_section";
    static constexpr const char* kTitleLabel = "minigame_7_title";

    CatCatRevolution();
    ~CatCatRevolution() override;

    // The dance animation of the square (the middle square's is the idle one); "" outside
    // the floor.
    static const char* DanceFile(int square);

    bool Animate() override;
    void Draw() override;

    // The square's cat: its own dance, standing on its floor tile, hidden. Nothing for an
    // index outside the floor.
    void CreateDancer(int square);
    void RegisterFloorSquares();
    void UnregisterFloorSquares();
    // A released square: the current move's square is a hit (once per move), any other outer
    // square shows the red cross. False when nothing was counted.
    bool ClickSquare(const std::shared_ptr<MouseObject>& square);

    std::vector<DanceSquare>& GetSquares() { return mSquares; }
    const std::shared_ptr<FloorGrid>& GetFloorGrid() const { return mFloorGrid; }
    const std::shared_ptr<MouseObject>& GetRedCross() const { return mRedCross; }
    const std::shared_ptr<TextPackage>& GetScoreText() const { return mScoreText; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    float GetRedCrossTime() const { return mRedCrossTime; }
    int GetCurrentMove() const { return mCurrentMove; }
    int GetMoves() const { return mMoves; }
    int GetHits() const { return mHits; }
    int GetMisses() const { return mMisses; }
    bool IsReportShown() const { return mReportShown; }

protected:
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void LoadAssets();
    void MakeSquares();
    void ShowSquareImages();
    void RestartIdleRun();
    void CountDownRedCross(float dt);
    void HideDancersDone();
    // Starts a move while the cat is idle and the game runs; otherwise the move that ended
    // (or the idle run) gives way to an idle run, a move without a hit counting as a miss.
    void AdvanceMiddleCat();
    void EndIfOver();
    void BlinkSquares(float dt);
    void DanceAll(float dt);
    void UpdateScoreText();

    Velt::TAssetMap mAssets;
    std::shared_ptr<PawBackground> mBackdrop;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::vector<DanceSquare> mSquares;
    std::shared_ptr<FloorGrid> mFloorGrid;
    std::shared_ptr<MouseObject> mRedCross;
    std::shared_ptr<TextPackage> mScoreText;
    std::shared_ptr<TextPackage> mTitle;
    float mRedCrossTime = 0.0f;
    bool mReportShown = false;
    int mCurrentMove = kMiddle;
    int mMoves = 0;
    int mHits = 0;
    int mMisses = 0;
};
