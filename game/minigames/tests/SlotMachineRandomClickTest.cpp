#include "game/minigames/slotmachine/CatSlots.h"

#include "game/minigames/tests/SlotMachineFixture.h"

#include <memory>
#include <random>
#include <string>

using namespace Velt;

namespace {

using SlotMachineRandomClickTest = MinigameTest::SlotMachineFixture;

// Presses and releases in any order at any time, on the start/stop button, the OK button,
// elsewhere or split between two places, over a few thousand ticks of games played one
// after another: nothing crashes and the machine's state always holds together.
TEST_F(SlotMachineRandomClickTest, RandomPressesAndReleasesKeepTheMachineConsistent)
{
    Record().Money_Available = 0;
    std::mt19937 random(57);
    const TPoint places[] = {TPoint(400, 550), TPoint(400, 405), TPoint(242, 300), TPoint(20, 20), TPoint(700, 590)};
    std::uniform_int_distribution<int> placeOf(0, int(std::size(places)) - 1);
    std::uniform_int_distribution<int> actionOf(0, 9);
    auto slots = std::make_unique<CatSlots>();
    int games = 1;
    int ended = 0;
    int wonCash = 0;
    for (int tick = 0; tick < 4000; ++tick) {
        slots->GetStartStopButton()->SetHitThreshold(0);
        slots->GetResultPanel().GetOkButton()->SetHitThreshold(0);
        const int action = actionOf(random);
        const TPoint at = places[placeOf(random)];
        if (action < 3) {
            Click(*slots, at);
        } else if (action == 3) {
            slots->OnMouseDown(at);
        } else if (action == 4) {
            slots->OnMouseUp(at);
        } else if (action == 5) {
            slots->OnMouseMove(at);
        }
        Tick(*slots);

        const CatSlots& state = *slots;
        ASSERT_GE(state.GetCredits(), -1) << tick;
        ASSERT_NE(state.GetCredits(), 0) << tick;
        ASSERT_EQ(Text(state.GetStartStopButton()->GetLabelPackage()) == "Stop", state.IsSpinPending()) << tick;
        ASSERT_FALSE(state.AreReelsToStop() && !state.IsSpinPending()) << tick;
        ASSERT_EQ(state.HasEnded(), slots->GetResultPanel().IsShown()) << tick;
        if (state.HasEnded()) {
            ASSERT_TRUE(state.GetCredits() == -1 || state.GetCredits() >= CatSlots::kWinningCredits) << tick;
            ASSERT_FALSE(state.IsSpinPending()) << tick;
        }
        ASSERT_LE(state.GetCredits(), CatSlots::kWinningCredits + 24) << tick;
        for (const SlotReel& reel : state.GetReels()) {
            ASSERT_GE(reel.position, 0.0f) << tick;
            ASSERT_LT(reel.position, 6.0f) << tick;
        }
        if (state.IsCloseRequested()) {
            ended += 1;
            wonCash += state.GetCredits() > 0 ? state.GetCredits() : 0;
            slots = std::make_unique<CatSlots>();
            ++games;
        }
    }
    // Only a win moves the money: by its credits, as no host runs to add them again.
    EXPECT_EQ(Record().Money_Available, wonCash);
    EXPECT_GE(ended, 2) << games;
}

} // namespace
