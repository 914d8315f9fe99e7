/*
 * Checks a clock that follows the engine time while running and holds its value while paused. The
 * fake engine time moves only when a test moves it, so the readings are exact. Start, Pause,
 * SetTime and Reset are called in different orders, to show that time spent paused is left out and
 * that setting a time does not start or stop the clock.
 */
#include "core/foundation/TClock.h"

#include "FakeEngineTime.h"

#include <gtest/gtest.h>

#include <cstdint>

using Velt::TClock;

using ClockTest = FakeEngineTime;

TEST_F(ClockTest, NewClockStaysAtZeroUntilStartedThenCountsFromZero)
{
    // A non-zero engine time at creation, and a long wait before Start, would both show up in the
    // reading if the clock counted from either.
    SetEngineTime(700);
    auto clock = TClock::Create();
    Advance(5000);
    EXPECT_EQ(0u, clock->GetTime());

    clock->Start();
    EXPECT_EQ(0u, clock->GetTime());
    Advance(250);
    EXPECT_EQ(250u, clock->GetTime());
}

TEST_F(ClockTest, PausedTimeIsNotCountedAfterResume)
{
    auto clock = TClock::Create();
    SetEngineTime(1000);
    clock->Start();
    SetEngineTime(1500);
    // Pause returns whether the clock was already paused, so the first call gives false. The
    // reading is 1500 - 1000 = 500; the 2500 ms until the resume are left out, and 100 more make
    // 600.
    EXPECT_FALSE(clock->Pause());
    EXPECT_EQ(500u, clock->GetTime());
    SetEngineTime(4000);
    EXPECT_EQ(500u, clock->GetTime());
    clock->Start();
    SetEngineTime(4100);
    EXPECT_EQ(600u, clock->GetTime());
}

TEST_F(ClockTest, SecondPauseReportsAlreadyPausedAndKeepsTheFrozenTime)
{
    auto clock = TClock::Create();
    clock->Start();
    Advance(300);
    EXPECT_FALSE(clock->Pause());
    Advance(200);
    // The second pause comes 200 ms later and must not take a new reading, or the frozen 300 would
    // change.
    EXPECT_TRUE(clock->Pause());
    EXPECT_EQ(300u, clock->GetTime());
    clock->Start();
    Advance(10);
    EXPECT_EQ(310u, clock->GetTime());
}

TEST_F(ClockTest, StartOnARunningClockChangesNothing)
{
    auto clock = TClock::Create();
    clock->Start();
    Advance(40);
    // If this call began counting anew from zero, the final reading would be 60 instead of 100.
    clock->Start();
    Advance(60);
    EXPECT_EQ(100u, clock->GetTime());
}

TEST_F(ClockTest, SetTimeKeepsThePausedState)
{
    auto running = TClock::Create();
    running->Start();
    Advance(900);
    EXPECT_EQ(5000u, running->SetTime(5000));
    Advance(120);
    EXPECT_EQ(5120u, running->GetTime());

    auto paused = TClock::Create();
    paused->Start();
    Advance(50);
    paused->Pause();
    // The new value replaces the frozen 50 and holds for 300 ms, which shows that SetTime leaves
    // the clock paused. Counting goes on from 2000 after Start.
    paused->SetTime(2000);
    Advance(300);
    EXPECT_EQ(2000u, paused->GetTime());
    paused->Start();
    Advance(7);
    EXPECT_EQ(2007u, paused->GetTime());
}

TEST_F(ClockTest, ResetHoldsZeroUntilTheNextStartThenContinuesFromZero)
{
    auto clock = TClock::Create();
    clock->Start();
    Advance(800);
    clock->Reset();
    EXPECT_EQ(0u, clock->GetTime());
    Advance(400);
    EXPECT_EQ(0u, clock->GetTime());
    // True means already paused: Reset stops the clock as well as setting it to zero.
    EXPECT_TRUE(clock->Pause());
    clock->Start();
    Advance(30);
    EXPECT_EQ(30u, clock->GetTime());
}

TEST_F(ClockTest, CountsAcrossTheWrapOfTheEngineTime)
{
    SetEngineTime(0xFFFFFF00u);
    auto clock = TClock::Create();
    clock->Start();
    // Unsigned subtraction carries the clock over the wrap: 0 - 0xFFFFFF00 is 0x100 in 32 bits.
    // Comparing the two times by size would fail here.
    Advance(0x100); // engine time wraps to 0
    EXPECT_EQ(0x100u, clock->GetTime());
    clock->Pause();
    Advance(1000);
    clock->Start();
    Advance(5);
    EXPECT_EQ(0x105u, clock->GetTime());
}

namespace {
// Shifts every time it is set by a fixed offset; the start must go through it.
class OffsetClock : public TClock {
public:
    std::uint32_t SetTime(std::uint32_t t) override { return TClock::SetTime(t + 1000); }
};
} // namespace

TEST_F(ClockTest, StartAndResetGoThroughAnOverriddenSetTime)
{
    // The engine time stands still, so the readings come from the override alone. Start and Reset
    // both pass 0, which becomes 1000; Reset does not add to the earlier offset.
    OffsetClock clock;
    clock.Start();
    EXPECT_EQ(1000u, clock.GetTime());
    clock.Reset();
    EXPECT_EQ(1000u, clock.GetTime());
}

TEST_F(ClockTest, AnswersOnlyForItsOwnClassId)
{
    auto clock = TClock::Create();
    EXPECT_STREQ("TClock", clock->GetClassName());
    EXPECT_TRUE(clock->IsKindOf(&TClock::ClassId));
    EXPECT_TRUE(clock->IsA(&TClock::ClassId));
    EXPECT_FALSE(clock->IsKindOf(nullptr));
    // shared_from_this needs a shared_ptr that already owns the object, which Create supplies.
    EXPECT_EQ(clock, clock->shared_from_this());
}

TEST(ClockDefaultTimeSource, IsMonotonic)
{
    // A null source brings back the built-in one. This test does without the fake-time fixture
    // because it reads real time.
    TClock::SetTimeSource(nullptr);
    const std::uint32_t first = TClock::GetEngineTime();
    const std::uint32_t second = TClock::GetEngineTime();
    EXPECT_LE(first, second);
}
