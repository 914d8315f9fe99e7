#pragma once

#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/minigames/kit/BlinkSquare.h"
#include "game/minigames/catcounting/GuessPanel.h"
#include "game/minigames/kit/MinigameWindow.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class Cat;
class FloorGrid;
class PawBackground;
class TextPackage;

// Cat counting ("CatCountGame", opened by "scripts/cat_count.lua"): fifteen 3D cats of three
// kinds stand on a 6 x 6 floor grid over nine blinking floor squares. The guess panel first
// shows a cat of the kind to count for a one-second slide that keeps it at the centre; its
// confirm button sends it away and the cats wander for kWatchSeconds; then it slides back
// with a scroll bar for the guess (0 to 15). Confirming a guess within 1 of the true count
// wins; the next tick after the panel has gone shows the result, raises counter
// kWinsCounter on a win, reports once to the running host with kReward and logs the count,
// the kind and the guess.
//
// Set-up draws, in this order: each square's blink period and timer from the engine's 15-bit
// generator, then each square's first lit state from it; for each cat its column, row and
// kind from the platform's generator; then the counted kind from it. The cats walk only
// while the player watches. The confirm button is in the mouse registry only while the
// panel stands at the centre, and after the end only the result's OK button acts (not the
// pause button). Missing pictures and models draw nothing.
// Identity: factory ClassId; IsKindOf true for CatCount, BaseWindow and TWindow. Owned by
// the window tree; main thread only.
class CatCount final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(CatCount);

    static constexpr int kCatTotal = 15;
    static constexpr int kKindCount = 3;
    static constexpr int kGridSize = 6;
    static constexpr float kWatchSeconds = 3.0f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr int kReward = 100;
    static constexpr int kWinsCounter = 5;

    CatCount();
    ~CatCount() override;

    bool Animate() override;
    void Draw() override;
    // Each refreshes the number while the press or drag is on the scroll bar; true.
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // True for a click on the result's OK button; otherwise false while the result shows;
    // otherwise whether the guess panel is hidden after the click.
    bool OnMouseUp(const Velt::TPoint& point) override;

    // A cat of a random kind (1 to 3) walking on the tile, drawn by the window and appended
    // to the cats.
    std::shared_ptr<Cat> SpawnCat(int column, int row);
    // The cats of the counted kind.
    int CountCountedKind() const;
    // A guess wins when it lies within 1 of the count.
    static bool IsWinningGuess(int count, int guess);

    GuessPanel& GetGuessPanel() { return mPanel; }
    std::vector<BlinkSquare>& GetSquares() { return mSquares; }
    const std::vector<std::shared_ptr<Cat>>& GetCats() const { return mCats; }
    const std::shared_ptr<FloorGrid>& GetFloorGrid() const { return mFloorGrid; }
    const Draw3DManager& GetDrawList() const { return mDrawList; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    int GetCountedKind() const { return mCountedKind; }
    float GetCountdown() const { return mCountdown; }
    bool IsReportShown() const { return mReportShown; }
    bool HasWon() const { return mWon; }
    bool HasLost() const { return mLost; }

protected:
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void MakeFloorGrid();
    void MakeSquares();
    void MakeCats();
    void StartGame();
    // The tick's game step: the panel's slide, the watching or the result.
    void AdvancePlay(float dt);
    void EndSlide();
    void Watch(float dt);
    void ShowGameResult();
    void BlinkSquares(float dt);
    void ConfirmPanel();
    // The number follows the knob while the scroll bar is the hovered object.
    void FollowScrollbar(bool onlyWhileDragging);

    Velt::TAssetMap mAssets;
    std::shared_ptr<PawBackground> mBackdrop;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::vector<BlinkSquare> mSquares;
    Draw3DManager mDrawList;
    bool mReportShown = false;
    GuessPanel mPanel;
    std::vector<std::shared_ptr<Cat>> mCats;
    int mCountedKind = 1;
    std::shared_ptr<FloorGrid> mFloorGrid;
    float mCountdown = kWatchSeconds;
    bool mWon = false;
    bool mLost = false;
    std::shared_ptr<TextPackage> mTitle;
};
