#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <memory>

namespace Velt {
class TLuaGlobalBindings;
class TSprite;
} // namespace Velt

class GameBase;
class MouseObject;
class SpriteButton;
class TextPackage;

// The newspaper page shown before each level: the level's number, title and story, its
// photo, today's normal and expert goals (hidden on minigame levels), two sparkle emitters,
// a start button that moves the progress record on to the level and queues its screen
// script on the game object, and a menu button that pauses.
//
// The level number n is fixed at construction: the level being played (the replayed one,
// else the current one) plus 1, plus 1 more when the level start mode is 0, at least 1 and
// at most the largest int. The goals come from the data object "easy_goals", field
// "Level_<n>" (a point: normal, expert), times 1.2 in hard mode, truncated, and a goal
// beyond the int range shows the nearest int; without the object or a point field there,
// the goal texts keep their "[1]".
//
// Scripts create it by the class name "NewsBlurb" inside the dialog "newsblurbwindow"
// (scripts/newsblurb.lua); the page closes that dialog itself after the start button or
// the message "quit". One page lives at a time: its constructor makes it the current page
// and fills the auto-pause slot, its destructor clears both and removes the Lua global
// "OnGameMessage" that Init binds. Without a game object the page shows level 1 and its
// start button only closes the dialog. Identity: factory ClassId; IsKindOf true for
// NewsBlurb, BaseWindow and TWindow. Main thread only.
class NewsBlurb final : public BaseWindow, public LiveScreen {
public:
    VG_DECLARE_FACTORY_CLASS(NewsBlurb);

    static constexpr int kTickMs = 20;

    NewsBlurb();
    ~NewsBlurb() override;

    // The live page; null when none.
    static NewsBlurb* GetCurrent();

    // Binds "OnGameMessage", takes the focus of its dialog, starts the tick and asks for the
    // upgrade shop over the page after level 2 (the page of level 3).
    void Init(Velt::TWindowStyle& style) override;
    // Scrolls the backdrop, opens the shop when asked, moves the sparkles. Always true.
    bool Animate() override;
    // The page, in one 2D block; nothing while the shop request waits.
    void Draw() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Runs the start or the menu button when the release ends on it.
    bool OnMouseUp(const Velt::TPoint& point) override;

    // The action of a release that ended on the object: the start button starts the level,
    // the menu button pauses; any other object or none does nothing.
    void RunButton(const std::shared_ptr<MouseObject>& released);
    // "quit" as the first word closes the page's dialog; anything else is ignored.
    void OnGameMessage(Velt::TString message) override;
    // Opens the pause dialog when pausing; pauses or resumes the music and restarts the
    // game's frame clock so that the next tick counts one short step.
    void SetPaused(bool pause) override;

    int GetLevelNumber() const { return mLevelNumber; }
    bool IsMinigamePage() const { return mMinigame; }
    bool IsShopRequested() const { return mOpenShop; }
    const std::shared_ptr<TextPackage>& GetLevelHeading() const { return mLevelHeading; }
    const std::shared_ptr<TextPackage>& GetLevelTitle() const { return mLevelTitle; }
    const std::shared_ptr<TextPackage>& GetLevelStory() const { return mLevelStory; }
    const std::shared_ptr<TextPackage>& GetGoalHeading() const { return mGoalHeading; }
    const std::shared_ptr<TextPackage>& GetNormalGoal() const { return mNormalGoal; }
    const std::shared_ptr<TextPackage>& GetExpertGoal() const { return mExpertGoal; }
    const std::shared_ptr<MouseObject>& GetPicture() const { return mPicture; }
    const Velt::TString& GetPictureName() const { return mPictureName; }
    const std::shared_ptr<SpriteButton>& GetStartButton() const { return mStartButton; }
    const std::shared_ptr<SpriteButton>& GetMenuButton() const { return mMenuButton; }
    const ParticleEffect& GetSparkles(int which) const { return which == 0 ? mSparklesA : mSparklesB; }

private:
    void ComputeLevelNumber();
    void BuildLayout();
    void BuildPicture();
    void BuildButtons();
    void ShowGoals();
    void SetUpSparkles();
    void HideGoalsOnMinigamePage();
    void StartLevel();
    // Begins making the pictures of the shop level this page announces ready to draw, in
    // the game object's keeping; nothing on a minigame page or without a game object.
    void StartPictureWarmUp();
    float NextFrameTime();

    std::shared_ptr<Velt::TSprite> mBackground;
    PawBackground mPaws;
    std::shared_ptr<SpriteButton> mStartButton;
    std::shared_ptr<TextPackage> mLevelHeading;
    std::shared_ptr<TextPackage> mLevelTitle;
    std::shared_ptr<TextPackage> mLevelStory;
    std::shared_ptr<MouseObject> mPicture;
    std::shared_ptr<TextPackage> mGoalHeading;
    std::shared_ptr<TextPackage> mNormalGoal;
    std::shared_ptr<TextPackage> mExpertGoal;
    ParticleEffect mSparklesA;
    ParticleEffect mSparklesB;
    MouseObjectRegistry mObjects;
    bool mButtonDown = false;
    std::shared_ptr<SpriteButton> mMenuButton;
    bool mOpenShop = false;
    // The first frame makes the page's own texts and pictures; the warm-up starts after it.
    bool mFirstFrameDone = false;

    int mLevelNumber = 1;
    bool mMinigame = false;
    Velt::TString mPictureName;
    FrameTimer mFrameClock;
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};
