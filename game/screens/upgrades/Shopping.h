#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/screens/upgrades/ShopRow.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <memory>
#include <vector>

namespace Velt {
class TLuaGlobalBindings;
} // namespace Velt

class MouseObject;
class SpriteButton;
class SpriteScrollbar;
class TextPackage;

// The upgrade shop: the player spends the cash earned in the levels on the upgrades of the
// grooming shop. The 29 upgrades that can be sold (all but the two wallpapers and the two
// floors, which are given) are cards in two columns, two lines of two at a time, chosen by a
// scroll bar of 14 steps: first the buyable ones, then the bought ones, then the rest (every
// other state, a damaged saved game's included), each group in index order. The list and its
// order are fixed at construction, after the upgrades due at the level being played were
// offered; a card bought during the visit keeps its place. A buyable card's button shows the
// price and is grey and disabled while the money is short of it.
//
// Buying takes the price from the money (never below 0), marks the upgrade bought, greys at
// once every button whose price now exceeds the money (cards not shown included), counts
// metric 21 with the trophy check, saves the game once and plays the cash register once.
//
// The done button (registered as "Pasue", so that the tutorial overlay takes no pause button
// from this screen) closes the shop's dialog and leaves the game's queue of screen scripts
// as it is; the message "quit" (its first word) empties that queue first. The tutorial
// "tutorials/shopping.tut" starts at construction when the level being played is 1 and
// neither a game mode nor a start menu is alive: the shop that the newspaper of level 3
// opens.
//
// Scripts create it by the class name "Shopping" inside the dialog "shoppingwindow"
// (scripts/shopping.lua). One shop lives at a time: the constructor makes it current and
// fills its live-screen slot (the pause dialog finds it there; the auto-pause does not
// cover it), the destructor clears both (only while they name it) and removes the Lua
// global "OnGameMessage" that Init binds. Without a game object it lists every card as
// unavailable with no money. Identity: factory ClassId; IsKindOf true for Shopping,
// BaseWindow and TWindow. Main thread only.
class Shopping final : public BaseWindow, public LiveScreen {
public:
    VG_DECLARE_FACTORY_CLASS(Shopping);

    static constexpr int kTickMs = 20;
    static constexpr int kScrollSteps = 14;
    static constexpr int kScrollPriority = 6;
    static constexpr int kCardsPerStep = 2;
    static constexpr int kCardsShown = 4;
    static constexpr int kBoughtUpgradesMetric = 21;
    static constexpr const char* kTutorialFile = "tutorials/shopping.tut";

    Shopping();
    ~Shopping() override;

    // The live shop; null when none.
    static Shopping* GetCurrent();
    // Whether a shop opened now plays its tutorial: the level being played is 1 and neither
    // a game mode nor a start menu is alive.
    static bool ShouldPlayTutorial(int playLevel, bool gameModeAlive, bool startMenuAlive);
    // Whether the upgrade is one of the sold ones (the given wallpapers and floors are not).
    static bool IsListed(int upgrade);
    // The anchor (centre) of the card in place k of the list at the scroll step.
    static Velt::TVec2 CardAnchor(int place, int step);

    // Takes the focus of its dialog, binds "OnGameMessage" and starts the tick.
    void Init(Velt::TWindowStyle& style) override;
    // Backdrop, tutorial, the cards of the scroll step shown and laid out. Always true.
    bool Animate() override;
    // The screen, in one 2D block, the tutorial and the trophy pop-up last.
    void Draw() override;
    // The registry, then the tutorial.
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Ends the press; unless a running tutorial takes the click, the done button closes the
    // shop and a buy button buys its card.
    bool OnMouseUp(const Velt::TPoint& point) override;
    // The shop takes no keys: always false.
    bool OnPauseKey(int key, int modifiers);

    // The purchase of the upgrade shown by the card in place row; with the money short of
    // the price only the cash text is refreshed.
    void Buy(int upgrade, int row);
    // "quit" as the first word empties the game's queue of screen scripts and closes the
    // shop's dialog; anything else is ignored.
    void OnGameMessage(Velt::TString message) override;
    // Opens the pause dialog over the shop when pausing; pauses or resumes the music and
    // restarts the game's frame clock so that the next tick counts one short step.
    void SetPaused(bool pause) override;
    // The cash text: "cash" with the money for its "[1]".
    void UpdateCashText();

    const std::vector<ShopRow>& GetRows() const { return mRows; }
    const std::shared_ptr<SpriteButton>& GetDoneButton() const { return mDoneButton; }
    const std::shared_ptr<SpriteScrollbar>& GetScrollbar() const { return mScrollbar; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const std::shared_ptr<TextPackage>& GetCashText() const { return mCashText; }
    const std::shared_ptr<MouseObject>& GetTitleImage() const { return mTitleImage; }
    const std::shared_ptr<MouseObject>& GetScrollImage() const { return mScrollImage; }
    MouseObjectRegistry& GetRegistry() { return mRegistry; }
    TutorialPlayer& GetTutorial() { return mTutorial; }
    const PawBackground& GetBackdrop() const { return mPaws; }
    Velt::TAssetMap& GetAssets() { return mAssets; }

private:
    void LoadAssets();
    void BuildDoneButton();
    void BuildTitle();
    void BuildScrollbar();
    void BuildRows();
    void AddRow(int upgrade, int state, bool hidden);
    void BuildCashText();
    void StartTutorial();
    // The button turns grey and stops answering the mouse.
    void DisableBuyButton(SpriteButton& button);
    void GreyUnaffordableButtons();
    void ShowStep(int step);
    void RunClick(const std::shared_ptr<MouseObject>& released);
    float NextFrameTime();

    PawBackground mPaws;
    std::shared_ptr<SpriteButton> mDoneButton;
    MouseObjectRegistry mRegistry;
    bool mButtonDown = false;
    std::vector<ShopRow> mRows;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<MouseObject> mTitleImage;
    std::shared_ptr<SpriteScrollbar> mScrollbar;
    std::shared_ptr<MouseObject> mScrollImage;
    std::shared_ptr<TextPackage> mCashText;
    Velt::TAssetMap mAssets;
    TutorialPlayer mTutorial;
    FrameTimer mFrameClock;
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};
