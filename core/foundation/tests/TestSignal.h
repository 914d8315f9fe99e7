#pragma once

#include "testing/TestDeadline.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// A counting wake-up for tests, built on the standard library alone so that tests of the
// engine's own semaphore and threads do not depend on what they test. The bounded waits
// let a test of a broken primitive fail at its deadline instead of hanging.
class TestSignal {
public:
    static constexpr std::chrono::milliseconds kDeadline = VeltTest::kHangDeadline;

    // Notifies under the lock: a waiter may destroy the signal as soon as it wakes.
    void Post()
    {
        std::lock_guard<std::mutex> guard(mutex);
        ++count;
        changed.notify_all();
    }

    void Wait()
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [this] { return count > 0; });
        --count;
    }

    // Waits until `total` posts have arrived in all, without consuming them.
    void WaitForTotal(int total)
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [this, total] { return count >= total; });
    }

    // As WaitForTotal, giving up at the deadline; true when the posts arrived.
    bool WaitForTotalWithin(int total, std::chrono::milliseconds limit = kDeadline)
    {
        std::unique_lock<std::mutex> guard(mutex);
        return changed.wait_for(guard, limit, [this, total] { return count >= total; });
    }

    int Count()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return count;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};
