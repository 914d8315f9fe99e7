#pragma once

#include "game/framework/world/Draw3DManager.h"
#include "game/minigames/hiddencats/BobbingCat.h"
#include "game/minigames/kit/MinigameWindow.h"

#include <array>
#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class Cat;
class MouseObject;
class TextPackage;

// Hidden cats ("CatSneakGame", opened by "scripts/cat_n_sneak.lua"): a living room built from
// five stacked layer pictures, back to front, with five cats (3D pets of types 1 to 7) hiding
// with each layer at the places of CatHidingPlace; the cats of layer 2 bob over the half wall.
// A press on a cat finds it: it vanishes, the found value counts up and, one time in four, a
// happy kitten purrs. All kCatsPerGame found within kGameSeconds of game time wins kPrizeBase
// plus the whole seconds left on the countdown; the countdown reaching 0:00 first loses. The
// result shows once, goes once to the running host, a win raises counter kWinsCounter and
// keeps the best (smallest) time in the float metric, and the OK button closes the window in
// the next tick.
//
// Picking follows the registry: the layer pictures keep priority 10 and the cats' 6 beats
// them, so a covered cat is still found; the pause and skip buttons (0) and OK (1) beat the
// cats. A found cat is inactive (neither drawn nor hit) and is never counted again, even when
// a second press arrives before the release. After the end presses on cats still find them
// (the result stays), the bobbing goes on and only OK acts among the buttons.
//
// Identity: factory ClassId; IsKindOf true for CatSneak, BaseWindow and TWindow. Owned by the
// window tree; main thread only. Missing pictures, models or texts draw whatever the loaders
// give; play goes on.
class CatSneak final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(CatSneak);

    static constexpr float kGameSeconds = 90.0f;
    static constexpr int kPrizeBase = 100;
    static constexpr int kLayerCount = 5;
    static constexpr int kCatsPerLayer = 5;
    static constexpr unsigned kCatsPerGame = kLayerCount * kCatsPerLayer;
    static constexpr int kWinsCounter = 9;
    static constexpr int kHappyKittenSounds = 1;
    static constexpr float kSettleSeconds = 0.05f;
    static constexpr const char* kLayerPicture = "minigames/cns/cns_layer_[1].png";

    // The six texts in the corner display, in drawing order.
    enum LedText { kTitle, kCatCountLabel, kCatCountValue, kFoundLabel, kFoundValue, kTimeLeft, kLedTextCount };

    CatSneak();
    ~CatSneak() override;

    bool Animate() override;
    void Draw() override;
    // A press on an active cat finds it; answers true.
    bool OnMouseDown(const Velt::TPoint& point) override;

    // The time-left text as minutes and seconds ("1:30", "1:05", "0:09").
    void SetTimerText(int seconds);
    // The countdown's whole seconds: 90 - elapsed truncated, never below 0.
    int GetSecondsLeft() const;

    const std::vector<std::shared_ptr<Cat>>& GetCats(int layer) const;
    const std::shared_ptr<MouseObject>& GetLayer(int layer) const;
    const std::vector<BobbingCat>& GetBobbingCats() const { return mBobbingCats; }
    const std::shared_ptr<TextPackage>& GetLedText(LedText text) const { return mLedTexts[std::size_t(text)]; }
    const std::shared_ptr<Velt::TSprite>& GetSeasonPicture() const { return mSeason; }
    const std::shared_ptr<Velt::TSprite>& GetSeasonTopPicture() const { return mSeasonTop; }
    const Draw3DManager& GetDrawer() const { return mDrawer; }
    unsigned GetCatCount() const { return mCatCount; }
    unsigned GetFoundCount() const { return mFoundCount; }
    float GetElapsed() const { return mElapsed; }
    bool IsReportShown();
    bool AreAllFound() const { return mAllFound; }
    bool IsTimeUp() const { return mTimeUp; }

private:
    void MakeLedTexts();
    void MakeLayer(int layer);
    std::shared_ptr<Cat> CreateCat();
    void HideCat(const std::shared_ptr<Cat>& cat, int layer, int index);
    void MakeSeasonPictures();
    void FindCat(MouseObject3D& cat);
    void Win(int secondsLeft);
    void Lose();
    void KeepBestTime();

    Draw3DManager mDrawer;
    std::shared_ptr<Velt::TSprite> mSeason;
    std::shared_ptr<Velt::TSprite> mSeasonTop;
    std::array<std::shared_ptr<MouseObject>, kLayerCount> mLayers;
    std::array<std::vector<std::shared_ptr<Cat>>, kLayerCount> mCats;
    std::vector<BobbingCat> mBobbingCats;
    bool mAllFound = false;
    bool mTimeUp = false;
    unsigned mCatCount = 0;
    unsigned mFoundCount = 0;
    std::array<std::shared_ptr<TextPackage>, kLedTextCount> mLedTexts;
    float mElapsed = 0.0f;
};
