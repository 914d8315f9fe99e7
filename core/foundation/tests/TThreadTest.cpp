#include "core/foundation/TThread.h"

#include "TestSignal.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Velt::TThread;

int CurrentNice()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// Records each run, then (unless told to return at once) sleeps until its stop request
// wakes it, as the engine's own worker threads do.
class ProbeThread : public TThread {
public:
    explicit ProbeThread(bool returnAtOnce = false) : returnAtOnce(returnAtOnce) {}

    ~ProbeThread() override { Stop(); }

    void RequestStop() override
    {
        TThread::RequestStop();
        wake.Post();
    }

    std::vector<int> Numbers()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return numbers;
    }

    TestSignal started;
    std::atomic<int> nice{0};
    std::atomic<bool> flagSetWhenWoken{false};

protected:
    void Run(const std::atomic<bool>* stopRequested) override
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            numbers.push_back(GetCurrentThreadNumber());
        }
        nice = CurrentNice();
        started.Post();
        if (returnAtOnce)
            return;
        wake.Wait();
        flagSetWhenWoken = stopRequested->load();
    }

private:
    bool returnAtOnce;
    TestSignal wake;
    std::mutex mutex;
    std::vector<int> numbers;
};

// The thread-number counter is process-wide and other tests start threads too, so the
// exact numbering is checked in a fresh copy of this program.
int CheckNumbersInFreshProcess()
{
    if (TThread::GetCurrentThreadNumber() != 0)
        return 2;
    TThread::AssignThreadNumber();
    if (TThread::GetCurrentThreadNumber() != 0)
        return 3;
    ProbeThread first;
    ProbeThread second;
    first.Start(0);
    first.started.Wait();
    second.Start(0);
    second.started.Wait();
    const bool inOrder = first.Numbers() == std::vector<int>{1} && second.Numbers() == std::vector<int>{2};
    first.Stop();
    second.Stop();
    return inOrder ? 0 : 4;
}

TEST(TThreadNumber, MainTakesZeroAndWorkersFollowInStartOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(CheckNumbersInFreshProcess()), ::testing::ExitedWithCode(0), "");
}

TEST(TThreadNumber, ThreadThatNeverTookANumberReadsZero)
{
    int number = -1;
    std::thread plain([&number] { number = TThread::GetCurrentThreadNumber(); });
    plain.join();
    EXPECT_EQ(0, number);
}

TEST(TThread, StopWakesRunAndLeavesTheThreadRestartable)
{
    ProbeThread probe;
    probe.Start(0);
    probe.started.Wait();
    probe.Stop();
    EXPECT_TRUE(probe.flagSetWhenWoken);
    EXPECT_FALSE(probe.IsStopRequested());

    probe.flagSetWhenWoken = false;
    probe.Start(0);
    probe.started.Wait();
    EXPECT_FALSE(probe.IsStopRequested());
    probe.Stop();
    EXPECT_TRUE(probe.flagSetWhenWoken);

    const std::vector<int> numbers = probe.Numbers();
    ASSERT_EQ(2u, numbers.size());
    EXPECT_EQ(numbers[0] + 1, numbers[1]);
}

TEST(TThread, StopOnNeverStartedThreadReturnsAtOnce)
{
    ProbeThread probe;
    probe.Stop();
    EXPECT_TRUE(probe.Numbers().empty());
    EXPECT_FALSE(probe.IsStopRequested());
}

TEST(TThread, StopAfterRunReturnedEndsTheThread)
{
    ProbeThread probe(true);
    probe.Start(0);
    probe.started.Wait();
    probe.Stop();
    EXPECT_FALSE(probe.IsStopRequested());
    EXPECT_EQ(1u, probe.Numbers().size());
}

TEST(TThread, StartWhileRunningStopsTheEarlierRunFirst)
{
    ProbeThread probe;
    probe.Start(0);
    probe.started.Wait();
    probe.Start(0);
    EXPECT_TRUE(probe.flagSetWhenWoken);
    probe.started.Wait();
    probe.Stop();
    EXPECT_EQ(2u, probe.Numbers().size());
}

// Base destructor alone: only the flag is set, so Run must see it by polling. The signals
// are shared with the test, so that a thread left running after a failure never touches
// a signal that is gone.
class PollingThread : public TThread {
public:
    std::shared_ptr<TestSignal> started = std::make_shared<TestSignal>();
    std::shared_ptr<TestSignal> ended = std::make_shared<TestSignal>();

protected:
    void Run(const std::atomic<bool>* stopRequested) override
    {
        started->Post();
        while (!*stopRequested)
            std::this_thread::yield();
        ended->Post();
    }
};

TEST(TThread, DestructorStopsARunningThread)
{
    auto* polling = new PollingThread;
    const std::shared_ptr<TestSignal> ended = polling->ended;
    polling->Start(0);
    ASSERT_TRUE(polling->started->WaitForTotalWithin(1)) << "the thread did not start";

    // Deleted on a thread of its own: a destructor that never returns fails the test at
    // the deadline instead of hanging it.
    auto deleted = std::make_shared<TestSignal>();
    std::thread deleter([polling, deleted] {
        delete polling;
        deleted->Post();
    });
    if (!deleted->WaitForTotalWithin(1)) {
        deleter.detach();
        FAIL() << "the destructor did not return";
    }
    deleter.join();
    // The destructor returned only after Run had seen the flag and ended.
    EXPECT_EQ(1, ended->Count());
}

// A worker that owns itself and deletes itself in the middle of its run.
class SelfDeletingThread : public TThread {
public:
    struct TReport {
        TestSignal destroyed;
        TestSignal done;
        std::atomic<bool> flagAfterDelete{false};
    };

    explicit SelfDeletingThread(std::shared_ptr<TReport> report) : report(std::move(report)) {}
    ~SelfDeletingThread() override { report->destroyed.Post(); }

protected:
    void Run(const std::atomic<bool>* stopRequested) override
    {
        const std::shared_ptr<TReport> keep = report;
        delete this;
        // Only locals from here on. The flag outlives the object and carries the stop
        // request its destructor made.
        keep->flagAfterDelete = stopRequested->load();
        keep->done.Post();
    }

private:
    std::shared_ptr<TReport> report;
};

TEST(TThread, ThreadMayDeleteItselfFromRun)
{
    auto report = std::make_shared<SelfDeletingThread::TReport>();
    (new SelfDeletingThread(report))->Start(0);
    // A destructor that waited for its own thread would never let Run go on.
    ASSERT_TRUE(report->done.WaitForTotalWithin(1)) << "Run did not return from deleting itself";
    EXPECT_EQ(1, report->destroyed.Count());
    EXPECT_TRUE(report->flagAfterDelete);
}

TEST(TThread, PriorityChangesTheNiceValueOfTheThreadOnly)
{
    const int base = CurrentNice();
    struct Case {
        int priority;
        int expected;
    };
    const Case cases[] = {{-2, 19}, {0, base}, {7, base}};
    for (const Case& c : cases) {
        ProbeThread probe(true);
        probe.Start(c.priority);
        probe.started.Wait();
        probe.Stop();
        EXPECT_EQ(c.expected, probe.nice) << "priority " << c.priority;
    }
    if (base <= 5) {
        ProbeThread below(true);
        below.Start(-1);
        below.started.Wait();
        below.Stop();
        EXPECT_EQ(5, below.nice);
    }
    // Raising a thread needs a privilege; without it the thread keeps its inherited value.
    ProbeThread above(true);
    above.Start(1);
    above.started.Wait();
    above.Stop();
    EXPECT_TRUE(above.nice == -5 || above.nice == base) << above.nice;
    EXPECT_EQ(base, CurrentNice());
}

} // namespace
