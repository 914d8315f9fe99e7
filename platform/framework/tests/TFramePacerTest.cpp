/*
 * Checks how long TFramePacer tells a loop to wait before the next frame. The clock is a function
 * returning a local variable, so a test sets the time itself, reports frames with OnFrameDrawn and
 * then asks for the wait. The tables are in milliseconds and the pacer works in microseconds,
 * hence the factor of 1000.
 */
#include "platform/framework/TFramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Velt {
namespace {

TEST(TFramePacerTest, FramesFollowABeatThatALateFrameStartsAgainAndAnEarlyOneKeeps)
{
    struct TCase {
        const char* what;
        // When frames are drawn and when the wait is asked, in milliseconds; the pacer runs
        // at 50 frames a second (20 ms).
        std::vector<std::uint64_t> drawnAt;
        std::uint64_t askedAt;
        std::uint64_t wait;
    };
    // A frame moves the beat on by one period from when it was due, not from when it was drawn.
    // After {0, 25} the next is due at 40, which leaves 15. The frame at 47 was due at 20, more
    // than a period earlier, so the next is due at 67.
    const TCase cases[] = {
        {"before the first frame nothing waits", {}, 0, 0},
        {"right after a frame, a whole period", {0}, 0, 20},
        {"on the beat", {0, 20, 40}, 45, 15},
        {"a little late, the beat is kept", {0, 25}, 25, 15},
        {"more than a period late, the beat starts from the late frame", {0, 47}, 47, 20},
        {"an early frame amid messages leaves the beat as it was", {0, 8}, 8, 12},
        {"a frame past its time asks for no wait", {0}, 30, 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.what);
        std::uint64_t now = 0;
        TFramePacer pacer([&now] { return now * 1000; });
        pacer.SetRate(50);
        for (std::uint64_t at : row.drawnAt) {
            now = at;
            pacer.OnFrameDrawn();
        }
        now = row.askedAt;
        EXPECT_EQ(row.wait * 1000, pacer.GetWaitMicroseconds());
    }
}

TEST(TFramePacerTest, ATaskDueWithinAPeriodAfterTheBeatTakesTheFrameToItself)
{
    struct TCase {
        const char* what;
        // At 50 frames a second, one frame drawn at 0; when the wait is asked and when the
        // next timed task comes due from then (0: none), in milliseconds.
        std::uint64_t askedAt;
        std::uint64_t untilTask;
        std::uint64_t wait;
    };
    // The limit is one period after the beat, or after now if the beat has passed, and the limit
    // itself is excluded. Asked at 0, the beat is at 20 and a task at 39 is waited for, but one at
    // 40 is not.
    const TCase cases[] = {
        {"no task: the beat", 0, 0, 20},
        {"due a little after the beat: the frame waits for it", 0, 25, 25},
        {"due just short of a period after the beat", 0, 39, 39},
        {"due a period after the beat or later: the beat's frame comes first", 0, 40, 20},
        {"due before the beat: it runs in the beat's frame, no frame is added", 0, 5, 20},
        {"due on the beat", 0, 20, 20},
        {"an overdue beat waits for a task due within a period", 30, 5, 5},
        {"an overdue beat with the task a period away is drawn now", 30, 20, 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.what);
        std::uint64_t now = 0;
        TFramePacer pacer([&now] { return now * 1000; });
        pacer.SetRate(50);
        pacer.OnFrameDrawn();
        now = row.askedAt;
        EXPECT_EQ(row.wait * 1000, pacer.GetWaitMicroseconds(row.untilTask * 1000));
    }
}

TEST(TFramePacerTest, WithoutARateNothingWaits)
{
    std::uint64_t now = 0;
    TFramePacer pacer([&now] { return now; });
    // A negative rate acts like 0, and a frame drawn without a rate starts no beat to wait for.
    for (int rate : {0, -5}) {
        pacer.SetRate(rate);
        pacer.OnFrameDrawn();
        EXPECT_FALSE(pacer.IsPacing());
        EXPECT_EQ(0u, pacer.GetWaitMicroseconds());
    }
}

} // namespace
} // namespace Velt
