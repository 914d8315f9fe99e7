#pragma once

// What the slot machine's tests stand on: the minigame fixture with the slot machine's
// labels, the lamps' pictures, and a player who drives the machine as a person would, by
// releases on its start/stop button between 20 ms ticks.

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/slotmachine/CatSlots.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <string>

namespace MinigameTest {

class SlotMachineFixture : public MinigameFixture {
protected:
    SlotMachineFixture()
    {
        AddStrings({{"cat_slots", "Cat Slots"}, {"cat_slots_help", "Credits: [1]"}, {"slot_start", "Spin"},
            {"slot_stop", "Stop"}, {"slots_win", "You won [1]!"}, {"slots_win_single", "Win "},
            {"_cashstr_equils", "= "}});
        for (const char* colour : {"beige", "lightblue", "pink", "purple", "green", "orange", "yellow", "blue"}) {
            Picture((std::string("minigames/") + colour + "_on.png").c_str(), 158, 144);
            Picture((std::string("minigames/") + colour + "_off.png").c_str(), 158, 144);
        }
    }

    // A release on the start/stop button.
    void PressStartStop(CatSlots& slots) { Click(slots, ClickableAt(slots.GetStartStopButton(), 400, 550)); }

    // The whole position a reel's stop would come to rest on now.
    static int StopIndexNow(const SlotReel& reel) { return int(reel.position + 0.5f) % SlotReel::kSymbolCount; }

    // Starts a spin and stops each reel when it is about to rest with the symbol asked for on
    // its middle row; then ticks until the spin has been evaluated. False when a reel never
    // came round or the spin was not evaluated.
    bool Spin(CatSlots& slots, int left, int middle, int right)
    {
        PressStartStop(slots);
        const int wanted[] = {left, middle, right};
        for (int reel = 0; reel < CatSlots::kReelCount; ++reel) {
            const int stopIndex = (SlotReel::kSymbolCount - wanted[reel]) % SlotReel::kSymbolCount;
            int ticks = 0;
            while (StopIndexNow(slots.GetReels()[reel]) != stopIndex && ticks++ < 1000) {
                Tick(slots);
            }
            PressStartStop(slots);
        }
        for (int ticks = 0; slots.IsSpinPending() && ticks < 1000; ++ticks) {
            Tick(slots);
        }
        return !slots.IsSpinPending() && slots.GetReels()[0].GetResult() == left
            && slots.GetReels()[1].GetResult() == middle && slots.GetReels()[2].GetResult() == right;
    }

    static std::string Text(const std::shared_ptr<TextPackage>& text) { return text->GetText().c_str(); }
    static std::string Label(const CatSlots& slots) { return slots.GetStartStopButton()->GetLabel().c_str(); }
};

} // namespace MinigameTest
