/*
 * Checks how an animation instance turns clock readings in milliseconds into a position in
 * seconds. The tests move a clock by hand, or replace the static time source, so nothing waits for
 * real time. An instance counts from the clock reading at its construction, which is why a test
 * sets the clock before it builds one and moves it afterwards. GetElapsed gives the unlimited
 * position, while GetTime fits it into the two-second animation, by a plain limit or by one of the
 * 3D wrap modes.
 */
#include "core/graphics/animation/TAnimationInstance.h"
#include "core/foundation/TClock.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/animation/TAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Velt;

namespace {

// A clock that shows whatever time the test sets.
class HandClock : public TClock {
public:
    uint32_t GetTime() override { return now; }
    uint32_t now = 0;
};

class FixedAnimation : public TAnimation {
public:
    explicit FixedAnimation(float duration) : TAnimation("fixed"), duration(duration) {}
    float GetDuration() override { return duration; }
    // Public and not const, so that a test can change the length after the fixture has built the
    // animation.
    float duration;
};

class TAnimationInstanceTest : public ::testing::Test {
protected:
    std::shared_ptr<HandClock> clock = std::make_shared<HandClock>();
    std::shared_ptr<FixedAnimation> animation = std::make_shared<FixedAnimation>(2.0f);
};

TEST_F(TAnimationInstanceTest, PausingFreezesThePositionAndResumingSkipsThePause)
{
    // Clock time 0 is a valid moment to pause at.
    TAnimationInstance instance(animation, clock);
    instance.SetPaused(true);
    clock->now = 3000;
    EXPECT_TRUE(instance.IsPaused());
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 0.0f);
    instance.SetPaused(false);
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 0.0f);
    // The 3000 ms pause does not count: 4200 - 3000 gives 1.2 s.
    clock->now = 4200;
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 1.2f);
    instance.SetPaused(true);
    clock->now = 7200;
    instance.SetPaused(true); // a second pause changes nothing
    // If the second call had moved the moment of the pause to 7200, this would read 4.2.
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 1.2f);
    instance.SetPaused(false);
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 1.2f);
    // Both pauses of 3000 ms are left out: 7500 - 6000 gives 1.5 s.
    clock->now = 7500;
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 1.5f);
}

TEST_F(TAnimationInstanceTest, SetTimeMovesThePositionAndKeepsAPauseInPlace)
{
    clock->now = 10000;
    TAnimationInstance instance(animation, clock);
    instance.SetTime(-1.0f);
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 0.0f);
    // NaN compares false with every number, so a plain check for values below zero would let it
    // through.
    instance.SetTime(NAN);
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 0.0f);

    instance.SetPaused(true);
    clock->now = 12000;
    // A new position set during a pause replaces the frozen one and does not resume. 2.5 also lies
    // past the two-second end, since the elapsed time has no upper limit.
    instance.SetTime(2.5f);
    clock->now = 15000;
    EXPECT_TRUE(instance.IsPaused());
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 2.5f);
    instance.SetPaused(false);
    // Only the 500 ms since the resume are added to 2.5.
    clock->now = 15500;
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 3.0f);
}

TEST_F(TAnimationInstanceTest, TimeIsLimitedToTheAnimationAndIsZeroBeforeTheStart)
{
    clock->now = 5000;
    TAnimationInstance instance(animation, clock);
    clock->now = 6500;
    EXPECT_FLOAT_EQ(instance.GetTime(), 1.5f);
    clock->now = 9000;
    EXPECT_FLOAT_EQ(instance.GetTime(), 2.0f);
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 4.0f);

    // A clock set back before the start.
    clock->now = 4000;
    // The distance from the start has to be taken as a signed number: 4000 - 5000 is -1000 ms, not
    // a huge unsigned value.
    EXPECT_FLOAT_EQ(instance.GetElapsed(), -1.0f);
    EXPECT_FLOAT_EQ(instance.GetTime(), 0.0f);
    EXPECT_EQ(instance.Refresh(), 4000u);
    // The start has followed the clock back to 4000 by now. Were it still at 5000, the time would
    // stay at 0 here.
    clock->now = 4500;
    EXPECT_FLOAT_EQ(instance.GetTime(), 0.5f);

    // The start survives the wrap of the 32-bit clock.
    clock->now = 0xFFFFFC18u; // 1 s before the wrap
    instance.SetTime(0.0f);
    // Unsigned subtraction carries across the wrap: 1000 ms up to it and 500 ms after it make 1.5
    // s.
    clock->now = 500;
    EXPECT_FLOAT_EQ(instance.GetTime(), 1.5f);
}

TEST_F(TAnimationInstanceTest, NewClockOrSwitchedClockCounts)
{
    TClock::SetTimeSource([] { return uint32_t(70000); });
    // Without a clock of its own to read, the instance follows the static time source.
    TAnimationInstance own(animation, nullptr);
    EXPECT_FLOAT_EQ(own.GetElapsed(), 0.0f);
    TClock::SetTimeSource([] { return uint32_t(71250); });
    EXPECT_FLOAT_EQ(own.GetElapsed(), 1.25f);
    // The source is shared by the whole process, so it must not stay set for later tests.
    TClock::SetTimeSource(nullptr);

    clock->now = 1000;
    TAnimationInstance instance(animation, clock);
    auto other = std::make_shared<HandClock>();
    other->now = 1800;
    // The start stays at 1000 when the clock is switched, so the new clock's 1800 reads as 0.8 s.
    // A restart would read 0.
    instance.SetClock(other);
    EXPECT_FLOAT_EQ(instance.GetElapsed(), 0.8f);
}

TEST_F(TAnimationInstanceTest, DetachDropsTheAnimation)
{
    clock->now = 1000;
    TAnimationInstance instance(animation, clock);
    clock->now = 1700;
    instance.SetPaused(true);
    // Detaching also ends the pause, and the time can still be asked for without an animation.
    instance.Detach();
    EXPECT_EQ(instance.GetAnimation(), nullptr);
    EXPECT_FALSE(instance.IsPaused());
    EXPECT_FLOAT_EQ(instance.GetTime(), 0.0f);
    instance.SetAnimation(animation);
    EXPECT_EQ(instance.GetAnimation(), animation);
}

TEST_F(TAnimationInstanceTest, WrapModesFoldTheElapsedTimeIntoTheAnimation)
{
    struct Case {
        // A plain integer, so that the table can hold a mode with no constant, such as 7.
        int32_t mode;
        float elapsed;
        float expected;
    };
    // Negative times fold downwards. Looping at -4.5 lies 1.5 s above -6, the next lower multiple
    // of 2. Back and forth at -0.5 falls in an odd period, 1.5 s into it, so it plays backward to
    // 2 - 1.5 = 0.5.
    const Case cases[] = {
        {T3dAnimationInstance::kLoop, 1.5f, 1.5f},
        {T3dAnimationInstance::kLoop, 5.0f, 1.0f},
        {T3dAnimationInstance::kClamp, 5.0f, 2.0f},
        {T3dAnimationInstance::kPingPong, 5.0f, 1.0f}, // two whole periods, then forward
        {T3dAnimationInstance::kPingPong, 3.0f, 1.0f}, // one whole period, then backward
        {T3dAnimationInstance::kPingPong, 3.5f, 0.5f},
        {7, 3.5f, 0.5f}, // any other mode plays back and forth
        {T3dAnimationInstance::kLoop, -0.5f, 1.5f},
        {T3dAnimationInstance::kLoop, -4.5f, 1.5f},
        {T3dAnimationInstance::kLoop, -2.0f, 0.0f},
        {T3dAnimationInstance::kClamp, -0.5f, 0.0f},
        {T3dAnimationInstance::kPingPong, -0.5f, 0.5f},
        {T3dAnimationInstance::kPingPong, -2.5f, 1.5f},
    };
    for (const Case& c : cases) {
        clock->now = 100000;
        T3dAnimationInstance instance(animation, c.mode, 0.0f, 1.0f, clock);
        // The sum is signed so that negative cases land before the start: -4.5 s sets the clock to
        // 95500.
        clock->now = uint32_t(int64_t(100000) + int64_t(std::lround(c.elapsed * 1000)));
        EXPECT_NEAR(instance.GetTime(), c.expected, 1e-5f) << "mode " << c.mode << " elapsed " << c.elapsed;
    }
}

TEST_F(TAnimationInstanceTest, AnEmptyAnimationHasOnlyTimeZero)
{
    // Folding by a length of zero would divide by zero. The exact comparison below also fails on
    // NaN.
    animation->duration = 0.0f;
    for (int32_t mode :
        {T3dAnimationInstance::kLoop, T3dAnimationInstance::kClamp, T3dAnimationInstance::kPingPong}) {
        // These readings put the elapsed time at 0, 3 and -1 s.
        for (uint32_t now : {1000u, 4000u, 0u}) {
            clock->now = 1000;
            T3dAnimationInstance instance(animation, mode, 0.0f, 1.0f, clock);
            clock->now = now;
            EXPECT_EQ(instance.GetTime(), 0.0f) << "mode " << mode << " now " << now;
        }
    }
}

TEST_F(TAnimationInstanceTest, Created3dInstanceStartsAtItsStartTimeWithItsWeight)
{
    clock->now = 20000;
    std::shared_ptr<T3dAnimationInstance> instance
        = Create3dAnimationInstance(animation, T3dAnimationInstance::kClamp, 1.25f, 0.5f, clock);
    // The clock has not moved since the creation, so this is the start time itself.
    EXPECT_FLOAT_EQ(instance->GetTime(), 1.25f);
    EXPECT_FLOAT_EQ(instance->GetWeight(), 0.5f);
    EXPECT_EQ(instance->GetWrapMode(), T3dAnimationInstance::kClamp);
    EXPECT_EQ(instance->GetAnimation(), animation);
}

} // namespace
