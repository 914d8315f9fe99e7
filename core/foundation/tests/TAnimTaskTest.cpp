/*
 * Pins down when a timed task is due, how often it ticks in a pass, and how a task list treats it.
 * A fake engine time stands still until a test moves it, so due times can be checked to the
 * millisecond. Most tests set an interval and a mode, move the time and call UpdatePass, which
 * asks IsReady for phase 0 before Run, as the list would. GetTimeSinceDue then shows the new
 * schedule: negative while the due time lies ahead, and -1 for a stopped task.
 */
#include "core/foundation/TAnimTask.h"
#include "core/foundation/TClock.h"
#include "core/foundation/TTaskList.h"

#include "FakeEngineTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Velt::TAnimTask;
using Velt::TClock;
using Velt::TTaskList;

namespace {

// A task that counts its ticks and, through an optional pointer, its own destruction. The counter
// belongs to the test and has to outlive the task.
class CountingTask : public TAnimTask {
public:
    explicit CountingTask(std::shared_ptr<TClock> clock = nullptr, int* deletions = nullptr)
        : TAnimTask(std::move(clock)), m_deletions(deletions)
    {}
    ~CountingTask() override
    {
        if (m_deletions)
            ++*m_deletions;
    }

    // The count goes up before onTick runs, so the callback sees the number of the current tick.
    // Without a callback the result is true, which keeps the task in a list.
    bool Tick() override
    {
        ++ticks;
        return onTick ? onTick() : true;
    }

    int ticks = 0;
    std::function<bool()> onTick;

private:
    int* m_deletions;
};

// Runs the task the way a list does in an update pass.
int UpdatePass(CountingTask& task)
{
    // The difference is returned rather than a yes or no, because one Run may tick several times
    // when it catches up.
    const int before = task.ticks;
    if (task.IsReady(0))
        task.Run();
    return task.ticks - before;
}

} // namespace

using AnimTaskTest = FakeEngineTime;

TEST_F(AnimTaskTest, NewTaskIsDueAtOnceAndThenEveryPass)
{
    // Starting away from zero shows that a new task is due at the time of its creation, not at
    // time 0.
    SetEngineTime(5000);
    CountingTask task;
    EXPECT_EQ(0, task.GetTimeSinceDue());
    EXPECT_EQ(1, UpdatePass(task));
    EXPECT_EQ(1, UpdatePass(task));
    Advance(16);
    EXPECT_EQ(1, UpdatePass(task));
}

TEST_F(AnimTaskTest, LateFixedRateTasksRunOnceOrCatchUp)
{
    struct Case {
        int mode;
        int ticksWhenLate;
        int behindAfterwards;
    };
    // The run at 100 moves the due time to 200. At 650 the plain mode ticks once and moves it one
    // step to 300, which leaves it 350 behind. The catch-up mode ticks for 200, 300, 400, 500 and
    // 600, which makes 5, and is next due at 700, 50 ahead.
    const Case cases[] = {
        {TAnimTask::kFixedRate, 1, 350},
        {TAnimTask::kFixedRateCatchUp, 5, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetEngineTime(0);
        CountingTask task;
        task.SetInterval(100, c.mode);
        SetEngineTime(100);
        EXPECT_EQ(1, UpdatePass(task));
        EXPECT_EQ(-100, task.GetTimeSinceDue());

        // Blocked: the pass comes 450 ms after the missed due time of 200.
        SetEngineTime(650);
        EXPECT_EQ(c.ticksWhenLate, UpdatePass(task));
        EXPECT_EQ(c.behindAfterwards, task.GetTimeSinceDue());
    }
}

TEST_F(AnimTaskTest, ABacklogOfMoreThanASecondRestartsTheSchedule)
{
    // With 1001 ms of delay the old schedule is given up: one tick, then due at 1101 + 100 = 1201.
    // Plain catching up would have ticked 11 times, for 100 up to 1100.
    for (int mode : {TAnimTask::kFromLastRun, TAnimTask::kFixedRate, TAnimTask::kFixedRateCatchUp}) {
        SCOPED_TRACE(mode);
        SetEngineTime(0);
        CountingTask task;
        task.SetInterval(100, mode);
        SetEngineTime(1101); // 1001 ms after the due time of 100
        EXPECT_EQ(1, UpdatePass(task));
        EXPECT_EQ(-100, task.GetTimeSinceDue());
    }
}

TEST_F(AnimTaskTest, FromLastRunSchedulesFromTheRunNotFromTheDueTime)
{
    SetEngineTime(0);
    CountingTask task;
    task.SetInterval(100, TAnimTask::kFromLastRun);
    // The run comes 30 ms late, so the next due time is 130 + 100 = 230. A fixed rate would have
    // made it 200, and the pass at 229 would have ticked.
    SetEngineTime(130);
    EXPECT_EQ(1, UpdatePass(task));
    SetEngineTime(229);
    EXPECT_EQ(0, UpdatePass(task));
    SetEngineTime(230);
    EXPECT_EQ(1, UpdatePass(task));
}

TEST_F(AnimTaskTest, EveryPassModeWaitsOnceThenRunsInEveryPass)
{
    SetEngineTime(1000);
    CountingTask task; // due at 1000
    task.SetInterval(500, TAnimTask::kEveryPass);
    SetEngineTime(1499);
    EXPECT_EQ(0, UpdatePass(task));
    SetEngineTime(1500);
    // The interval acts only as a first delay. Three passes within the same millisecond all tick.
    EXPECT_EQ(1, UpdatePass(task));
    EXPECT_EQ(1, UpdatePass(task));
    EXPECT_EQ(1, UpdatePass(task));
}

TEST_F(AnimTaskTest, CatchUpWithZeroIntervalTicksOncePerPass)
{
    SetEngineTime(0);
    CountingTask task;
    // A due time that moves on by 0 would never get past the present, so catching up must not loop
    // here.
    task.SetInterval(0, TAnimTask::kFixedRateCatchUp);
    SetEngineTime(300);
    EXPECT_EQ(1, UpdatePass(task));
}

TEST_F(AnimTaskTest, TaskStoppedByItsOwnTickStaysStoppedWhileCatchingUp)
{
    SetEngineTime(0);
    CountingTask task;
    task.SetInterval(100, TAnimTask::kFixedRateCatchUp);
    // By 500 five ticks are owed, for 100 up to 500. Stop within the first must end the loop, and
    // Run must not set a new due time afterwards, even though the tick returns true.
    task.onTick = [&] {
        task.Stop();
        return true;
    };
    SetEngineTime(500);
    EXPECT_EQ(1, UpdatePass(task));
    EXPECT_EQ(-1, task.GetTimeSinceDue());
    Advance(10000);
    EXPECT_FALSE(task.IsReady(0));
}

TEST_F(AnimTaskTest, StopUnschedulesUntilTheNextSetInterval)
{
    SetEngineTime(0);
    CountingTask task;
    // The done flag alone would make the task ready for phase 1, the draw phase. Setting it first
    // shows that Stop takes away that readiness as well.
    task.SetDone(true);
    task.Stop();
    EXPECT_FALSE(task.IsReady(1));
    Advance(5000);
    EXPECT_FALSE(task.IsReady(0));
    EXPECT_EQ(-1, task.GetTimeSinceDue());

    // The new interval counts from the present time, 5000, not from any earlier due time, so the
    // task is due at 5040.
    task.SetInterval(40, TAnimTask::kFixedRate);
    EXPECT_EQ(-40, task.GetTimeSinceDue());
    Advance(40);
    EXPECT_TRUE(task.IsReady(0));
}

TEST_F(AnimTaskTest, DrawPhaseReadinessFollowsTheDoneFlagOnly)
{
    CountingTask task;
    EXPECT_TRUE(task.IsReady(0));
    EXPECT_FALSE(task.IsReady(1));
    task.SetDone(true);
    EXPECT_TRUE(task.IsReady(1));
    task.SetInterval(1000, TAnimTask::kFixedRate);
    EXPECT_FALSE(task.IsReady(0));
    EXPECT_TRUE(task.IsReady(1));
}

TEST_F(AnimTaskTest, TaskOnAPausedClockDoesNotBecomeDue)
{
    auto clock = TClock::Create();
    clock->Start();
    CountingTask task(clock);
    task.SetInterval(100, TAnimTask::kFixedRate);
    // The task measures by its clock: 60 ms before the pause and 39 after it make 99, one short of
    // the interval. The 10000 ms of the pause do not count.
    Advance(60);
    clock->Pause();
    Advance(10000);
    EXPECT_FALSE(task.IsReady(0));
    clock->Start();
    Advance(39);
    EXPECT_FALSE(task.IsReady(0));
    Advance(1);
    EXPECT_TRUE(task.IsReady(0));
}

TEST_F(AnimTaskTest, SetClockKeepsTheTimeSinceDue)
{
    SetEngineTime(10000);
    CountingTask task;
    task.SetInterval(300, TAnimTask::kFixedRate); // due at 10300
    Advance(100);

    // The due time is carried over to the new clock: 200 ms ahead at clock time 50 means due at
    // 250.
    auto clock = TClock::Create();
    clock->Start();
    clock->SetTime(50);
    task.SetClock(clock);
    EXPECT_EQ(-200, task.GetTimeSinceDue());
    clock->Pause();
    Advance(1000);
    EXPECT_EQ(-200, task.GetTimeSinceDue());

    // No clock means engine time. At 11100 the task is still 200 ms ahead, so it becomes due at
    // 11300 and not at its first due time of 10300.
    task.SetClock(nullptr);
    EXPECT_EQ(-200, task.GetTimeSinceDue());
    Advance(200);
    EXPECT_TRUE(task.IsReady(0));

    task.Stop();
    // A stopped task has no due time to carry over, so changing the clock must not schedule it
    // again.
    task.SetClock(clock);
    EXPECT_EQ(-1, task.GetTimeSinceDue());
}

TEST_F(AnimTaskTest, ListDeletesATaskWhoseTickReturnsFalse)
{
    int deletions = 0;
    TTaskList list;
    auto* task = new CountingTask(nullptr, &deletions);
    // True on the first tick and false on the second. The list deletes the task during the second
    // Run, so the pointer must not be used after that.
    task->onTick = [task] { return task->ticks < 2; };
    list.Add(task);
    list.Run(0);
    EXPECT_EQ(0, deletions);
    list.Run(0);
    EXPECT_EQ(1, deletions);
    list.Run(0);
    EXPECT_EQ(1, deletions);
}

TEST_F(AnimTaskTest, AListKnowsWhenItsNearestTimedTaskComesDue)
{
    SetEngineTime(1000);
    TTaskList list;
    EXPECT_EQ(0u, list.GetMillisecondsUntilNextDue());
    // Due now (a new task), stopped, and a plain task: none of them lies ahead.
    list.Add(new CountingTask);
    auto* stopped = new CountingTask;
    stopped->Stop();
    list.Add(stopped);
    struct Plain : Velt::TTask {
        bool Run() override { return true; }
    };
    list.Add(new Plain);
    EXPECT_EQ(0u, list.GetMillisecondsUntilNextDue());
    auto* slow = new CountingTask;
    slow->SetInterval(200, TAnimTask::kFromLastRun);
    list.Add(slow);
    auto* tick = new CountingTask;
    tick->SetInterval(20, TAnimTask::kFromLastRun);
    list.Add(tick);
    // The nearest due time wins whatever the order of adding: 1020 comes before 1200.
    EXPECT_EQ(20u, list.GetMillisecondsUntilNextDue());
    SetEngineTime(1015);
    EXPECT_EQ(5u, list.GetMillisecondsUntilNextDue());
    // Once due it no longer lies ahead; the next one ahead is the slow task.
    SetEngineTime(1020);
    EXPECT_EQ(180u, list.GetMillisecondsUntilNextDue());
    // A task taken out of the list is not waited for.
    list.Remove(slow);
    // Remove hands the task back to the caller, who has to delete it. The 0 that follows means
    // that nothing lies ahead, not that something is due.
    delete slow;
    EXPECT_EQ(0u, list.GetMillisecondsUntilNextDue());
}
