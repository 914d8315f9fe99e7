/*
 * Drives the slot machine through its buttons and ticks, and checks credits, reels, lamps, payouts
 * and the end of the game. A case builds a CatSlots directly, or opens one from a script when its
 * dialog matters, spins it to chosen symbols and reads the state back. Timing is the thread
 * through it: a spin is evaluated on the tick after the last reel rests, and the game ends one
 * tick after the deciding evaluation. Money and the win metric outlive a single machine, so the
 * loops over cases reset the one and keep count of the other.
 */
#include "game/minigames/slotmachine/CatSlots.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/tests/SlotMachineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A menu mode that adds a won game's cash to the money, as the menu does, and notes each
// report.
class PayingMenu final : public MinigameMenuHost {
public:
    // The host is current for as long as it lives, so the machine finds it without being handed a
    // pointer. Tests declare it before the machine, which makes it the later of the two to be
    // destroyed.
    explicit PayingMenu(GameBase& game) : m_game(game) { SetCurrent(this); }
    ~PayingMenu() { ClearCurrent(this); }
    void OnMinigameFinished(bool won, int cash) override
    {
        // Losses are noted as well as wins, so an unexpected or repeated report shows up in the
        // list. A win of 53 reads "won 53".
        reports.push_back(std::string(won ? "won " : "lost ") + std::to_string(cash));
        if (won) {
            // This is the menu's own payment, which comes on top of what the machine pays by
            // itself.
            m_game.AddMoney(cash);
        }
    }
    std::vector<std::string> reports;

private:
    GameBase& m_game;
};

class CatSlotsTest : public MinigameTest::SlotMachineFixture {
protected:
    CatSlotsTest()
    {
        Record().Current_Level = 3;
        // The base for the money sums below: a loss leaves 500, and a win of 53 makes it 553 or
        // 606, depending on the host.
        Record().Money_Available = 500;
    }

    // Log lines since the last look that ask for the cash register's sound (the test has no
    // such sound, so each request leaves its lines).
    int CashSounds()
    {
        int count = 0;
        // Taking the lines also moves the starting point for the next look, so a bare Take before
        // a spin discards what came earlier.
        for (const std::string& line : log.Take()) {
            count += line.find("cash_register.ogg") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

// Checks the state before any press, then that ticking alone does not set a reel moving. The OK
// button is not registered for the mouse until the game ends, which is why its lookup gives an
// expired pointer here.
TEST_F(CatSlotsTest, TheMachineStartsWithFiveCreditsStillReelsAndOnlyItsOwnButtonsClickable)
{
    CatSlots slots;
    EXPECT_EQ(slots.GetCredits(), 5);
    EXPECT_FALSE(slots.IsSpinPending());
    EXPECT_FALSE(slots.HasEnded());
    EXPECT_EQ(Text(slots.GetCreditLine()), "Credits: 5");
    EXPECT_EQ(Label(slots), "Spin");
    EXPECT_EQ(slots.GetMouseObjects().Get("stop_btn").lock(), slots.GetStartStopButton());
    EXPECT_TRUE(slots.GetMouseObjects().Get("dlg_ok_btn").expired());
    const float centres[] = {242.0f, 400.0f, 558.0f};
    for (int reel = 0; reel < CatSlots::kReelCount; ++reel) {
        // Symbols 5, 0 and 1 from bottom to top, standing still.
        const SlotReel& shown = slots.GetReels()[reel];
        EXPECT_EQ(shown.speed, 0.0f);
        // Neighbouring symbols are 144 apart. With the reel at position 0, symbol 0 is in the
        // middle at 300, symbol 1 above it at 156, and the last symbol wraps round to 444 below.
        EXPECT_FLOAT_EQ(shown.symbols[0].animation->GetSpriteY(), 300.0f);
        EXPECT_FLOAT_EQ(shown.symbols[1].animation->GetSpriteY(), 156.0f);
        EXPECT_FLOAT_EQ(shown.symbols[5].animation->GetSpriteY(), 444.0f);
        EXPECT_FLOAT_EQ(shown.symbols[0].animation->GetSpriteX(), centres[reel]);
    }
    for (int tick = 0; tick < 50; ++tick) {
        Tick(slots);
    }
    EXPECT_FLOAT_EQ(slots.GetReels()[1].position, 0.0f);
    // A click on the OK button's place before the end does nothing.
    ClickOk(slots);
    EXPECT_FALSE(slots.IsCloseRequested());
}

// Follows one whole spin by hand instead of through Spin: the first release starts the reels, the
// next three stop them one by one, and two more must be ignored.
TEST_F(CatSlotsTest, EachReleaseStopsOneReelLeftToRightAndReleasesWhileSettlingChangeNothing)
{
    CatSlots slots;
    PressStartStop(slots);
    EXPECT_TRUE(slots.IsSpinPending());
    EXPECT_TRUE(slots.AreReelsToStop());
    // The credit is taken when the spin starts, not when it is evaluated, so the line already
    // shows 4 while the reels turn.
    EXPECT_EQ(slots.GetCredits(), 4);
    EXPECT_EQ(Text(slots.GetCreditLine()), "Credits: 4");
    EXPECT_EQ(Label(slots), "Stop");
    const float speeds[] = {5.0f, 2.0f, 3.0f};
    for (int reel = 0; reel < CatSlots::kReelCount; ++reel) {
        EXPECT_EQ(slots.GetReels()[reel].speed, speeds[reel]);
    }
    Tick(slots);
    for (int reel = 0; reel < CatSlots::kReelCount; ++reel) {
        PressStartStop(slots);
        for (int other = 0; other < CatSlots::kReelCount; ++other) {
            // After the second release (reel is 1), reels 0 and 1 must be stopping and reel 2 must
            // still run free.
            EXPECT_EQ(slots.GetReels()[other].stopping, other <= reel) << reel << " " << other;
        }
    }
    EXPECT_FALSE(slots.AreReelsToStop());
    // Further releases while the reels settle: nothing changes.
    const std::vector<SlotReel> before = slots.GetReels();
    PressStartStop(slots);
    PressStartStop(slots);
    EXPECT_EQ(slots.GetCredits(), 4);
    EXPECT_TRUE(slots.IsSpinPending());
    EXPECT_EQ(Label(slots), "Stop");
    for (int reel = 0; reel < CatSlots::kReelCount; ++reel) {
        // No tick has passed since the copy was taken, so stop index and position must match
        // exactly. A late release that picked a new stop index would change the symbol the player
        // was about to get.
        EXPECT_EQ(slots.GetReels()[reel].stopIndex, before[reel].stopIndex);
        EXPECT_EQ(slots.GetReels()[reel].position, before[reel].position);
    }
    // The evaluation comes on the tick after the last reel rests.
    int ticks = 0;
    // Reel 0 must be marked as stopping as well as being at rest, since a reel that was never told
    // to stop is not settling either.
    while (!(slots.GetReels()[0].stopping && !slots.GetReels()[0].IsSettling() && !slots.GetReels()[1].IsSettling()
               && !slots.GetReels()[2].IsSettling())) {
        Tick(slots);
        // The cap turns a reel that never comes to rest into a failure instead of an endless loop.
        ASSERT_LT(++ticks, 100);
        // This holds even on the tick that brings the last reel to rest, because the evaluation
        // waits for the next one.
        EXPECT_TRUE(slots.IsSpinPending());
    }
    EXPECT_TRUE(slots.IsSpinPending());
    Tick(slots);
    EXPECT_FALSE(slots.IsSpinPending());
    EXPECT_EQ(Label(slots), "Spin");
}

// Runs a fresh machine for each symbol. Starting from 5 credits, a spin costs 1 and three equal
// symbols add their amount, so symbol 5 ends at 5 - 1 + 25 = 29.
TEST_F(CatSlotsTest, ThreeEqualSymbolsPayTheirAmountWithTheMessageForThreeSeconds)
{
    const struct {
        int symbol;
        int payout;
        // Symbol 4 pays back just the price of the spin and is the one win that asks for no cash
        // register sound.
        bool sounds;
    } cases[] = {
        {0, 5, true},
        {1, 10, true},
        {2, 15, true},
        {3, 20, true},
        {4, 1, false},
        {5, 25, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        CatSlots slots;
        // Empties the log, so that lines left by building the machine or by the case before are
        // not counted for this spin.
        log.Take();
        ASSERT_TRUE(Spin(slots, c.symbol, c.symbol, c.symbol));
        // Compared with zero and not with one, as a single request may leave several lines.
        EXPECT_EQ(CashSounds() > 0, c.sounds);
        EXPECT_EQ(slots.GetCredits(), 4 + c.payout);
        EXPECT_EQ(Text(slots.GetCreditLine()), "Credits: " + std::to_string(4 + c.payout));
        EXPECT_EQ(Text(slots.GetWinMessage()), "Win " + std::to_string(c.payout));
        // The evaluating tick set 3 s; it runs out with the 150th tick after it.
        EXPECT_FLOAT_EQ(slots.GetWinMessageTime(), 3.0f);
        // A tick is 0.02 s, so 149 of them use 2.98 s of the 3 s and the message is still up.
        for (int tick = 0; tick < 149; ++tick) {
            Tick(slots);
        }
        EXPECT_GT(slots.GetWinMessageTime(), 0.0f);
        Tick(slots);
        // One tick more than the sum needs, because repeated float subtraction may leave a tiny
        // rest after the 150th.
        Tick(slots);
        EXPECT_LE(slots.GetWinMessageTime(), 0.0f);
        // Even the largest single payout, which leaves 29 credits, does not end the game.
        EXPECT_FALSE(slots.HasEnded());
    }
}

// Tries a pair on the left and a pair on the right. Both spins cost their credit, 5 - 2 = 3, and
// the message time is still exactly 0 because no win has set it.
TEST_F(CatSlotsTest, TwoEqualSymbolsPayNothing)
{
    CatSlots slots;
    ASSERT_TRUE(Spin(slots, 5, 5, 3));
    ASSERT_TRUE(Spin(slots, 2, 1, 1));
    EXPECT_EQ(slots.GetCredits(), 3);
    EXPECT_EQ(slots.GetWinMessageTime(), 0.0f);
}

// Loses five spins in a row, with a platform present and without one, and checks that the loss is
// reported a single time and costs no money.
TEST_F(CatSlotsTest, FiveSpinsWithoutAWinLoseOnTheTickAfterTheLast)
{
    const struct {
        const char* name;
        bool platform;
        int losses;
    } cases[] = {{"under the platform", true, 1}, {"alone", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by the cases, so each one has to start from the same sum.
        Record().Money_Available = 500;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        CatSlots slots;
        for (int spin = 1; spin <= 5; ++spin) {
            ASSERT_TRUE(Spin(slots, 0, 1, 2));
            EXPECT_EQ(Text(slots.GetCreditLine()), "Credits: " + std::to_string(5 - spin));
        }
        // Evaluating the fifth spin leaves the counter at -1 although the credit line still reads
        // 0. Code that reads the counter must expect a value below zero here.
        EXPECT_EQ(slots.GetCredits(), -1);
        EXPECT_FALSE(slots.HasEnded());
        // No credit left: the button starts nothing.
        PressStartStop(slots);
        EXPECT_FALSE(slots.IsSpinPending());
        Tick(slots);
        EXPECT_TRUE(slots.HasEnded());
        EXPECT_TRUE(slots.GetResultPanel().IsShown());
        EXPECT_EQ(Text(slots.GetResultPanel().GetTitle()), "Cat Slots");
        EXPECT_EQ(Text(slots.GetResultPanel().GetText()), "Lost");
        // The OK button becomes clickable together with the result panel.
        EXPECT_EQ(slots.GetMouseObjects().Get("dlg_ok_btn").lock(), slots.GetResultPanel().GetOkButton());
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.losses);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, 0);
        EXPECT_EQ(Record().Money_Available, 500);
        EXPECT_EQ(Game().GetIntMetric(CatSlots::kWinsMetric), 0);
        // The end comes once.
        Tick(slots);
        EXPECT_EQ(platform != nullptr ? platform->GetLossCount() : 0, c.losses);
    }
}

// Two spins of three 5s bring the credits from 5 to 29 and then to 53, which ends the game as won.
// The machine pays the 53 itself and the host pays it again: 500 + 53 + 53 = 606, or 553 with no
// host.
TEST_F(CatSlotsTest, AWinPaysTheCreditsTwiceUnderEitherHostAndOnceWithNone)
{
    const struct {
        const char* name;
        bool menu, platform;
        std::vector<std::string> menuReports;
        int platformWins, money;
    } cases[] = {
        {"under the menu", true, false, {"won 53"}, 0, 606},
        {"under the platform", false, true, {}, 1, 606},
        // With both running, the menu alone hears of it.
        {"under both", true, true, {"won 53"}, 0, 606},
        {"with no host", false, false, {}, 0, 553},
    };
    int wins = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record().Money_Available = 500;
        std::unique_ptr<PayingMenu> menu = c.menu ? std::make_unique<PayingMenu>(Game()) : nullptr;
        std::unique_ptr<MinigamePlatform> platform = c.platform ? std::make_unique<MinigamePlatform>() : nullptr;
        CatSlots slots;
        ASSERT_TRUE(Spin(slots, 5, 5, 5));
        ASSERT_TRUE(Spin(slots, 5, 5, 5));
        EXPECT_EQ(slots.GetCredits(), 53);
        EXPECT_EQ(Text(slots.GetCreditLine()), "Credits: 53");
        // The spin was evaluated; the end follows on the next tick.
        EXPECT_FALSE(slots.HasEnded());
        // Nothing is paid when the spin is evaluated; the money arrives with the end on the next
        // tick.
        EXPECT_EQ(Record().Money_Available, 500);
        Tick(slots);
        // The metric is not reset between the cases, so the expected count grows by one with each
        // machine.
        ++wins;
        EXPECT_TRUE(slots.HasEnded());
        EXPECT_EQ(Text(slots.GetResultPanel().GetText()), "You won 53!");
        EXPECT_EQ(Record().Money_Available, c.money);
        EXPECT_EQ(Game().GetIntMetric(CatSlots::kWinsMetric), wins);
        EXPECT_EQ(menu != nullptr ? menu->reports : std::vector<std::string>(), c.menuReports);
        EXPECT_EQ(platform != nullptr ? platform->GetWinCount() : 0, c.platformWins);
        Tick(slots);
        // A further tick after the end must neither pay nor count the win again.
        EXPECT_EQ(Record().Money_Available, c.money);
        EXPECT_EQ(Game().GetIntMetric(CatSlots::kWinsMetric), wins);
    }
}

// Opens the machine inside a dialog, since the window manager is needed to see whether a pause
// dialog opens and whether the machine's own dialog goes away.
TEST_F(CatSlotsTest, AfterTheEndOnlyTheOkButtonActsAndItsReleaseClosesTheDialogOnTheNextTick)
{
    AddFile("scripts/slots_real.lua",
        "MakeDialog { name = 'slots_real', CatSlotsGame { name = 'catslots', x = 0, y = 0, w = 800, h = 600 } }");
    OpenScript("scripts/slots_real.lua");
    CatSlots* slots = TopWindow<CatSlots>("slots_real", "catslots");
    ASSERT_NE(slots, nullptr);
    for (int spin = 0; spin < 5; ++spin) {
        ASSERT_TRUE(Spin(*slots, 3, 4, 5));
    }
    Tick(*slots);
    ASSERT_TRUE(slots->HasEnded());
    // Taken after the end, so that a pause dialog opened by the click below would show as a higher
    // count.
    const int modals = manager->GetModalCount();
    Click(*slots, ClickableAt(slots->GetPauseButton(), 734, 18));
    PressStartStop(*slots);
    EXPECT_EQ(manager->GetModalCount(), modals);
    EXPECT_FALSE(slots->IsSpinPending());
    EXPECT_FALSE(slots->IsCloseRequested());
    ClickOk(*slots);
    EXPECT_TRUE(slots->IsCloseRequested());
    // Releasing the button just sets the close request; the dialog stays until the tick acts on
    // it.
    EXPECT_NE(TopNamed("slots_real"), nullptr);
    Tick(*slots);
    // The manager lets go of the dialog here, so the raw pointer to the machine is not used any
    // more.
    Settle();
    EXPECT_EQ(TopNamed("slots_real"), nullptr);
}

// The counterpart to the ended game above: the same click at the same place opens the pause
// dialog, even while a spin is pending.
TEST_F(CatSlotsTest, ThePauseButtonPausesBeforeTheEnd)
{
    AddFile("scripts/slots_real.lua",
        "MakeDialog { name = 'slots_real', CatSlotsGame { name = 'catslots', x = 0, y = 0, w = 800, h = 600 } }");
    OpenScript("scripts/slots_real.lua");
    CatSlots* slots = TopWindow<CatSlots>("slots_real", "catslots");
    ASSERT_NE(slots, nullptr);
    PressStartStop(*slots);
    Click(*slots, ClickableAt(slots->GetPauseButton(), 734, 18));
    EXPECT_NE(TopNamed("pause"), nullptr);
}

// Repeats the lamps' random draws with a second generator of the same seed. It pins the order:
// period then timer for lamp 0, the same for lamp 1 and so on, and the first states after all of
// these. An extra or moved draw in the machine's construction shifts the values that follow.
TEST_F(CatSlotsTest, LampsTakePeriodsAndTimersFromThePlainGeneratorInLampOrderThenTheirFirstStates)
{
    SeedRandom(7);
    TRand15 expected(7);
    std::vector<float> periods, timers;
    for (int lamp = 0; lamp < CatSlots::kLampCount; ++lamp) {
        // A draw of 0 gives a period of 0.8 s and a draw of 32767 gives 1.4 s.
        periods.push_back(float(expected.Next()) / 32767.0f * 0.6f + 0.8f);
        // Scaled by the lamp's own period, so the first wait is at most one period and the lamps
        // do not toggle in step.
        timers.push_back(periods.back() * float(expected.Next()) / 32767.0f);
    }
    std::vector<bool> lit;
    for (int lamp = 0; lamp < CatSlots::kLampCount; ++lamp) {
        lit.push_back(expected.Next() % 2 == 0);
    }
    CatSlots slots;
    const float xs[] = {242.0f, 400.0f, 558.0f};
    const float ys[] = {156.0f, 300.0f, 444.0f};
    for (int lamp = 0; lamp < CatSlots::kLampCount; ++lamp) {
        SCOPED_TRACE(lamp);
        const SlotLamp& shown = slots.GetLamps()[lamp];
        EXPECT_FLOAT_EQ(shown.period, periods[lamp]);
        EXPECT_GE(shown.period, 0.8f);
        EXPECT_LE(shown.period, 1.4f);
        EXPECT_FLOAT_EQ(shown.timer, timers[lamp]);
        EXPECT_EQ(shown.lit, lit[lamp]);
        ASSERT_NE(shown.onImage, nullptr);
        ASSERT_NE(shown.offImage, nullptr);
        EXPECT_EQ(shown.picture->GetSprite()->GetTexture(), lit[lamp] ? shown.onImage : shown.offImage);
        // Lamps are numbered down each column, then across: lamp 5 is in column 5 / 3 = 1 and row
        // 5 % 3 = 2, at (400, 444).
        EXPECT_FLOAT_EQ(shown.picture->GetSpriteX(), xs[lamp / 3]);
        EXPECT_FLOAT_EQ(shown.picture->GetSpriteY(), ys[lamp % 3]);
        // Not clickable.
        EXPECT_EQ(slots.GetMouseObjects().FindName(shown.picture.get()), TString(""));
    }
    EXPECT_NE(slots.GetLamps()[1].onImage, slots.GetLamps()[2].onImage);
    EXPECT_EQ(slots.GetLamps()[1].onImage, slots.GetLamps()[6].onImage);
}

TEST(SlotLampTest, ALampTogglesWhenItsTimerRunsOutAndStartsAWholePeriodAgain)
{
    struct Case {
        float timer;
        float dt;
        float timerAfter;
        bool toggled;
    };
    const Case cases[] = {
        {0.5f, 0.02f, 0.48f, false},
        {0.02f, 0.02f, 1.0f, true},
        // The overshoot is dropped.
        {0.01f, 0.05f, 1.0f, true},
        {0.0f, 0.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SlotLamp lamp;
        lamp.picture = std::make_shared<MouseObject>();
        lamp.period = 1.0f;
        lamp.timer = c.timer;
        // The lamp starts lit, so being unlit after Blink means that it toggled.
        lamp.Light(true);
        lamp.Blink(c.dt);
        EXPECT_FLOAT_EQ(lamp.timer, c.timerAfter) << c.timer << " " << c.dt;
        EXPECT_EQ(lamp.lit, !c.toggled) << c.timer << " " << c.dt;
    }
}

TEST_F(CatSlotsTest, LampsKeepBlinkingUnderTheResultPanel)
{
    CatSlots slots;
    for (int spin = 0; spin < 5; ++spin) {
        ASSERT_TRUE(Spin(slots, 0, 0, 1));
    }
    Tick(slots);
    ASSERT_TRUE(slots.HasEnded());
    std::vector<bool> before;
    for (const SlotLamp& lamp : slots.GetLamps()) {
        before.push_back(lamp.lit);
    }
    std::vector<bool> toggled(CatSlots::kLampCount, false);
    // 75 ticks make 1.5 s, longer than the longest period of 1.4 s, so each lamp's timer runs out
    // at least once.
    for (int tick = 0; tick < 75; ++tick) {
        Tick(slots);
        for (int lamp = 0; lamp < CatSlots::kLampCount; ++lamp) {
            // Remembers a change once seen, because a lamp may toggle twice and end as it began:
            // with 0.1 s left and a period of 0.8 s it toggles at 0.1 s and again at 0.9 s.
            toggled[lamp] = toggled[lamp] || slots.GetLamps()[lamp].lit != before[lamp];
        }
    }
    EXPECT_EQ(toggled, std::vector<bool>(CatSlots::kLampCount, true));
}

} // namespace
