#pragma once

#include "game/framework/world/MouseObject.h"

#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

#include <array>
#include <functional>
#include <memory>

class TextPackage;

// The level board in the top right corner of the shop: the picture "hud/board" with nine LED
// readouts on it (cash earned, the goal, the level number, the pets served and the clock).
// The running game mode owns one as a member, updates it on every tick and draws it.
//
// Update reads the level's cash, hard mode, the served counter (integer metric 1) and the
// level being played from the game object, and the level clock, goal tests and message
// banner from the running game mode; without a running game mode it does nothing. The cash
// readout counts up at 10 per second and drops at once. The goal readout shows the first
// win test's value, then the first bonus test's once the goal is reached (hard mode asks
// for 1.2 times as much). The clock shows the time left until the first "time" test (hard
// mode adds 60 s); once it runs out the clock says "closed" and the closing pass runs on
// every tick. The hurry-up warning (hard mode only, once) and the two goal messages go to
// the game mode's banner, each waiting until the banner is free.
//
// The mouse handlers are the base's, which do nothing; the message and record hooks do
// nothing either. Embedded in its game mode; main thread only.
class Hud final : public MouseObject {
public:
    VG_DECLARE_CLASS(Hud);

    // The board's picture.
    static constexpr const char* kBoardPicture = "hud/board";

    // The readouts, in drawing order.
    enum Readout {
        kCashTitle,
        kCashValue,
        kGoalTitle,
        kGoalValue,
        kLevelTitle,
        kLevelValue,
        kServedTitle,
        kServedValue,
        kClock,
        kReadoutCount
    };

    // The goal stages: nothing shown yet, the goal shown, the goal reached, the bonus reached.
    enum GoalStage { kGoalNotShown, kGoalShown, kGoalReached, kBonusReached };

    static constexpr float kCashCountPerSecond = 10.0f;

    // Takes the served baseline from the game object at construction; in normal mode the hurry-up
    // warning counts as given.
    Hud();
    ~Hud() override;

    // Nothing while inactive or outside a draw block; otherwise the board under spec, then
    // the nine readouts in order, placed on the board.
    void Draw(const Velt::TDrawSpec& spec) override;
    // The board picture's own hit test with the arguments as given.
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;

    // One tick of the level: the cash, the level number, the clock, the goal and the served count.
    virtual void Update(float dt);
    virtual void HandleMessage(Velt::TString message);
    virtual void Save(WordList& words);
    virtual void Load(WordList& words);

    // The shop's closing pass, run on every tick once the time is up: the live customer
    // list's CloseShop unless replaced. Without one the board only shows "closed".
    void SetClosingPass(std::function<void()> closingPass) { m_closingPass = std::move(closingPass); }

    const std::shared_ptr<TextPackage>& GetReadout(Readout readout) const { return m_readouts[readout]; }
    float GetDisplayedCash() const { return m_displayedCash; }
    int GetGoalStage() const { return m_goalStage; }
    int GetServedShown() const { return m_servedShown; }
    bool IsHurryUpDone() const { return m_hurryUpDone; }

private:
    void CreateReadouts();
    void UpdateDayClock();
    void CountCash(float dt);
    void AdvanceGoalStage();
    void UpdateServedCount();

    float m_displayedCash = 0.0f;
    int m_earnedCash = 0;
    std::array<std::shared_ptr<TextPackage>, kReadoutCount> m_readouts;
    int m_goalStage = kGoalNotShown;
    int m_servedBaseline = 0;
    int m_servedShown = 0;
    bool m_hurryUpDone = true;
    std::function<void()> m_closingPass;
};
