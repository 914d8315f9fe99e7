/*
 * Checks how a queue of timed texts answers two questions: when the next event comes, and which
 * events fall between two clock times. Both leave the queue unchanged, so a caller has to advance
 * its own clock and pass adjoining windows to meet each event once.
 */
#include "WordListTexts.h"

#include "game/framework/effects/TimedEventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The times are added out of order, so a result in time order can be told from one in the order of
// adding.
TimedEventQueue OneThreeTwo()
{
    TimedEventQueue queue;
    queue.Add(1.0f, "one");
    queue.Add(3.0f, "three");
    queue.Add(2.0f, "two");
    return queue;
}

} // namespace

TEST(TimedEventQueueTest, NextTimeIsTheSmallestStrictlyLaterTimeWhateverTheOrderAdded)
{
    const TimedEventQueue queue = OneThreeTwo();
    struct Case {
        float t;
        float next;
        bool hasMore;
    };
    // An event exactly at the asked time does not count as later: 1.0 gives 2.0. Past the last
    // event the time is -1.
    const Case cases[] = {
        {-5.0f, 1.0f, true},
        {0.0f, 1.0f, true},
        {1.0f, 2.0f, true},
        {1.5f, 2.0f, true},
        {2.0f, 3.0f, true},
        {3.0f, -1.0f, false},
        {9.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(queue.NextTimeAfter(c.t), c.next) << "t=" << c.t;
        EXPECT_EQ(queue.HasEventAfter(c.t), c.hasMore) << "t=" << c.t;
    }
    EXPECT_FALSE(TimedEventQueue().HasEventAfter(-100.0f));
    // An event at time 0 counts as a later event for a negative clock.
    TimedEventQueue atZero;
    atZero.Add(0.0f, "start");
    EXPECT_TRUE(atZero.HasEventAfter(-0.5f));
}

TEST(TimedEventQueueTest, DueWindowExcludesItsLowerBoundIncludesItsUpperAndSwapsWhenReversed)
{
    TimedEventQueue queue = OneThreeTwo();
    queue.Add(2.0f, "two again");
    struct Case {
        float from;
        float to;
        std::vector<std::string> due;
    };
    // Due texts come in the order they were added, not by time: 0 to 3 gives "three" before "two".
    // Equal bounds give an empty window, even at an event's own time.
    const Case cases[] = {
        {1.0f, 2.0f, {"two", "two again"}},
        {2.0f, 1.0f, {"two", "two again"}},
        {0.0f, 3.0f, {"one", "three", "two", "two again"}},
        {0.99f, 1.0f, {"one"}},
        {1.0f, 1.0f, {}},
        {3.0f, 10.0f, {}},
        {2.5f, 2.5f, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(queue.GetDue(c.from, c.to)), c.due) << c.from << " .. " << c.to;
    }
    // Asking keeps the events: consecutive ticks see each command exactly once.
    std::vector<std::string> seen;
    // Steps of 0.25 are exact in binary, so the clock lands on 1.0 precisely. The window from 0.75
    // to 1.0 returns "one" and the next, from 1.0, leaves it out.
    for (float clock = 0.0f; clock < 4.0f; clock += 0.25f) {
        for (const std::string& text : Texts(queue.GetDue(clock, clock + 0.25f))) {
            seen.push_back(text);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "two again", "three"}));
}
