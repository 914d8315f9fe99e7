/*
 * Feeds a TSdlMessageSource hand-made SDL events and a clock that the tests move themselves, then
 * checks which messages come out, in what order and at what instant. The source is given
 * FakeClock, so a test sets g_now and then drains the queue with TakeAll to see what has fallen
 * due. No test sleeps or opens a window, so the timing checks don't depend on the speed of the
 * machine.
 */
#include "platform/framework/TSdlMessageSource.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <vector>

namespace Velt {
namespace {

std::uint64_t g_now = 0;

std::uint64_t FakeClock()
{
    return g_now;
}

SDL_Event Motion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Leave()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    return event;
}

class TSdlMessageSourceTest : public ::testing::Test {
protected:
    // g_now is a global that keeps its last value from test to test, so it goes back to 1000
    // before each one; the absolute times in the timer test count from there.
    void SetUp() override { g_now = 1000; }

    // The kinds of every message waiting now, taken off the queue.
    std::vector<TMessageKind> TakeAll()
    {
        std::vector<TMessageKind> kinds;
        TWindowMessage message;
        while (source.PeekMessage(message, true)) {
            kinds.push_back(message.kind);
        }
        return kinds;
    }

    TSdlMessageSource source{&FakeClock};
};

TEST_F(TSdlMessageSourceTest, PeekLeavesTheMessageAndTakeRemovesIt)
{
    source.PostMessage(MakeMessage(kMessageUser, 5));
    TWindowMessage message;
    ASSERT_TRUE(source.PeekMessage(message, false));
    EXPECT_EQ(kMessageUser, message.kind);
    ASSERT_TRUE(source.PeekMessage(message, true));
    EXPECT_EQ(5, message.value);
    EXPECT_FALSE(source.PeekMessage(message, true));
}

TEST_F(TSdlMessageSourceTest, TimerMessagesComeOncePerPeriodAndDoNotPileUp)
{
    source.StartTimer(250);
    EXPECT_TRUE(TakeAll().empty());
    g_now = 1249;
    EXPECT_TRUE(TakeAll().empty());
    g_now = 1250;
    EXPECT_EQ(std::vector<TMessageKind>{kMessageTimer}, TakeAll());
    // After the message at 1250 the steps at 1500, 1750, 2000 and 2250 have passed unread. The
    // next message is then expected at 2500, not 2650: a late read doesn't move the timer off its
    // steps of 250.
    g_now = 2400; // four periods later: one message
    EXPECT_EQ(std::vector<TMessageKind>{kMessageTimer}, TakeAll());
    g_now = 2499;
    EXPECT_TRUE(TakeAll().empty());
    g_now = 2500;
    EXPECT_EQ(std::vector<TMessageKind>{kMessageTimer}, TakeAll());
    source.StopTimer();
    g_now = 5000;
    EXPECT_TRUE(TakeAll().empty());
}

TEST_F(TSdlMessageSourceTest, QuitComesAfterWaitingMessagesAndBeforeTheTimer)
{
    // The timer is due at 1250 and read at 2000, so timer, quit and close all wait at once, and
    // the close comes out first although it was posted last.
    source.StartTimer(250);
    g_now = 2000;
    source.PostQuit(7);
    source.PostMessage(MakeMessage(kMessageClose));
    TWindowMessage message;
    ASSERT_TRUE(source.PeekMessage(message, true));
    EXPECT_EQ(kMessageClose, message.kind);
    ASSERT_TRUE(source.PeekMessage(message, true));
    EXPECT_EQ(kMessageQuit, message.kind);
    EXPECT_EQ(7, message.value);
    EXPECT_EQ(std::vector<TMessageKind>{kMessageTimer}, TakeAll());
}

TEST_F(TSdlMessageSourceTest, HoverComesOnceAfterThePointerRests)
{
    source.AddSdlEvent(Motion(10, 20));
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseMove}, TakeAll());
    EXPECT_EQ(10, source.GetPointerPosition().x);
    EXPECT_EQ(20, source.GetPointerPosition().y);
    source.TrackHover();

    g_now += 300;
    source.AddSdlEvent(Motion(11, 20)); // moving starts the wait again
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseMove}, TakeAll());
    // The second motion came at 1300, so 1699 is one short of the 400 the pointer must rest, and
    // 1700 is the first instant that gives the hover.
    g_now += 399;
    EXPECT_TRUE(TakeAll().empty());
    g_now += 1;
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseHover}, TakeAll());
    g_now += 1000;
    EXPECT_TRUE(TakeAll().empty());

    // Re-armed, it comes again after another rest.
    source.TrackHover();
    g_now += 400;
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseHover}, TakeAll());
}

TEST_F(TSdlMessageSourceTest, LeaveComesOnlyWhileTrackedAndEndsHoverTracking)
{
    source.AddSdlEvent(Motion(1, 1));
    source.AddSdlEvent(Leave());
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseMove}, TakeAll());

    // The leave above put the pointer outside; this motion brings it back in, so that the next
    // leave is a new one.
    source.AddSdlEvent(Motion(2, 2));
    TakeAll();
    source.TrackHover();
    source.TrackLeave();
    source.AddSdlEvent(Leave());
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseLeave}, TakeAll());
    g_now += 1000;
    EXPECT_TRUE(TakeAll().empty()); // no hover outside the window

    // Asking for the leave while the pointer is already outside delivers it at once.
    source.TrackLeave();
    EXPECT_EQ(std::vector<TMessageKind>{kMessageMouseLeave}, TakeAll());
}

} // namespace
} // namespace Velt
