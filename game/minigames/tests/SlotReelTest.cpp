#include "game/minigames/SlotReel.h"

#include <gtest/gtest.h>

namespace {

TEST(SlotReelTest, OnlyAStoppingReelShortOfHalfASecondIsSettling)
{
    struct Case {
        bool stopping;
        float settleTime;
        bool settling;
    };
    const Case cases[] = {
        {false, 0.0f, false},
        {false, 0.25f, false},
        {false, 0.5f, false},
        {true, 0.0f, true},
        {true, 0.49f, true},
        {true, 0.49999997f, true},
        {true, 0.5f, false},
    };
    for (const Case& c : cases) {
        SlotReel reel;
        reel.stopping = c.stopping;
        reel.settleTime = c.settleTime;
        EXPECT_EQ(c.settling, reel.IsSettling()) << c.stopping << " " << c.settleTime;
    }
}

} // namespace
