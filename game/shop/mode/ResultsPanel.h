#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/LevelData.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <array>
#include <memory>

namespace Velt {
class TDrawSpec;
class TSprite;
class TTexture;
} // namespace Velt

class ParticleEffect;
class PawBackground;
class SpriteButton;
class TextPackage;

// The end-of-day report of a shop level, drawn over the frozen shop once the day is over.
// It first darkens the shop to black for 2 s while the scrolling paw backdrop fades in; then
// it shows the level line and title, both goals, a photo of the shop, the day's cash
// counting up from 0 (at target x 0.33 per second, so about 3 s whatever the amount, with a
// click every fifth step), a stamp and a jingle for each goal reached (the expert one only
// when the level record says expert), a burst of particles for the expert goal, the verdict
// and the player's total cash, and four buttons: continue, restart, quit and shop. A press
// while the count-up runs jumps to the final page (the fade still takes its 2 s). The goal
// stamp and the verdict stand on dark fields printed on the report's paper.
// Every day ends on a full page, one that earned nothing included: the goal stamp says
// whether the goal was met or missed, the verdict shows and the total line reads the savings
// after the day.
//
// The game mode builds one with itself, gives it the shop's screenshot (SetBackdrop) and
// calls Begin once when the day ends; from then on its tick calls Update, its draw calls
// Draw and its pointer handlers pass presses, moves and releases here. Begin reads the level
// record of the level being played, which the day end stores first; without a game object
// the panel shows an empty record. The buttons lead on through OnClick: the next screens are
// queued on the game object and the "gamemode1" dialog is popped (quit goes through the
// running game mode's "quit" command). Labels come from the string table; the verdict label
// variant (1 to 4) is drawn from the platform's random numbers. Main thread only.
class ResultsPanel {
public:
    VG_DECLARE_ROOT_CLASS(ResultsPanel);

    enum Button { kContinue, kRestart, kQuit, kShop, kButtonCount };
    enum Line {
        kLevelLine,
        kNormalGoalLine,
        kExpertGoalLine,
        kEarnedLine,
        kTitleLine,
        kNormalStamp,
        kExpertStamp,
        kVerdictLine,
        kTotalLine,
        kLineCount
    };
    static constexpr int kEmitterCount = 5;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kCountUpPerSecond = 0.33f;
    static constexpr int kStepsPerClick = 5;

    ResultsPanel();
    virtual ~ResultsPanel();
    ResultsPanel(const ResultsPanel&) = delete;
    ResultsPanel& operator=(const ResultsPanel&) = delete;

    // The screenshot of the shop shown as the photo; null shows no photo.
    void SetBackdrop(const std::shared_ptr<Velt::TTexture>& texture);
    // Reads the level record and readies the goals, the verdict, the count-up and the buttons.
    void Begin();
    // The backdrop, the fade, then the count-up and the emitters.
    void Update(float dt);
    // 1 while the fade lasts, else 0.
    float IsFadingIn() const { return mFadeTime < kFadeSeconds ? 1.0f : 0.0f; }
    // The backdrop under the black fade; after the fade the whole page.
    void Draw(const Velt::TDrawSpec& spec);
    // Always true. A press while the count-up runs finishes it.
    bool OnMouseDown(const Velt::TPoint& point);
    bool OnMouseMove(const Velt::TPoint& point);
    // The release: the button under the point decides what follows the level. Always true.
    bool OnClick(const Velt::TPoint& point);
    // What the button leads to, whichever way it was chosen: the next level mode, the comic
    // request and the queued screens, then the "gamemode1" dialog popped; quit sends "quit"
    // to the running game mode.
    void FollowButton(Button button);

    float GetDisplayedAmount() const { return mDisplayed; }
    float GetTargetAmount() const { return mTarget; }
    float GetFadeTime() const { return mFadeTime; }
    const std::shared_ptr<TextPackage>& GetLine(Line line) const { return mLines[std::size_t(line)]; }
    const std::shared_ptr<SpriteButton>& GetButton(Button button) const { return mButtons[std::size_t(button)]; }
    const std::shared_ptr<ParticleEffect>& GetEmitter(int index) const { return mEmitters[std::size_t(index)]; }
    const std::shared_ptr<Velt::TSprite>& GetPhoto() const { return mPhoto; }
    MouseObjectRegistry& GetRegistry() { return mRegistry; }

private:
    void BuildSprites();
    void BuildLines();
    void BuildButtons();
    void BuildEmitters();
    void ShowButtons(int level);
    bool IsCounting() const { return !mCountedUp; }
    void CountUp(float dt);
    void FinishCountUp();
    void ApplyGoalStamps();
    void StampMissedGoal();
    void ShowEarned();

    MouseObjectRegistry mRegistry;
    bool mPointerDown = false;
    Velt::TPoint mLastPointer;
    int mClickCountdown = 1;
    std::unique_ptr<PawBackground> mBackdrop;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::shared_ptr<Velt::TSprite> mPhoto;
    std::shared_ptr<Velt::TSprite> mDust;
    std::shared_ptr<Velt::TSprite> mBorder;
    std::array<std::shared_ptr<TextPackage>, kLineCount> mLines;
    std::array<std::shared_ptr<ParticleEffect>, kEmitterCount> mEmitters;
    float mDisplayed = 0.0f;
    float mTarget = 0.0f;
    // Set when the count-up has reached the target (at once for a target of 0); the panel
    // counts nothing before Begin.
    bool mCountedUp = true;
    LevelData mRecord;
    std::array<std::shared_ptr<SpriteButton>, kButtonCount> mButtons;
    std::array<Velt::TVec3, 4> mFadeQuad;
    float mFadeTime = 0.0f;
};
