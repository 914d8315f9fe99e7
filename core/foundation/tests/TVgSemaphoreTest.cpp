#include "core/foundation/TVgSemaphore.h"

#include "TestSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using Velt::TVgSemaphore;

// Threads that each acquire the semaphore a number of times and post after every
// acquire. The threads share the semaphore and the signal, so that when a broken
// semaphore keeps one of them waiting the test fails at the deadline and the thread is
// left behind (detached, keeping both alive) instead of hanging the program.
class Acquirers {
public:
    Acquirers(std::shared_ptr<TVgSemaphore> semaphore, int threads, int acquiresEach)
        : m_expected(threads * acquiresEach)
    {
        for (int i = 0; i < threads; ++i) {
            m_threads.emplace_back([semaphore, acquired = m_acquired, acquiresEach] {
                for (int k = 0; k < acquiresEach; ++k) {
                    semaphore->Acquire();
                    acquired->Post();
                }
            });
        }
    }

    ~Acquirers()
    {
        const bool allThrough = m_acquired->Count() == m_expected;
        for (std::thread& thread : m_threads) {
            if (allThrough)
                thread.join();
            else
                thread.detach();
        }
    }

    // True when `total` acquires in all have returned before the deadline.
    bool AcquiredWithin(int total) { return m_acquired->WaitForTotalWithin(total); }
    int Acquired() { return m_acquired->Count(); }

private:
    std::shared_ptr<TestSignal> m_acquired = std::make_shared<TestSignal>();
    std::vector<std::thread> m_threads;
    int m_expected;
};

TEST(TVgSemaphore, EachReleaseLetsOneAcquirerThrough)
{
    auto semaphore = std::make_shared<TVgSemaphore>();
    Acquirers acquirers(semaphore, 4, 1);
    for (int i = 0; i < 3; ++i)
        semaphore->Release();
    ASSERT_TRUE(acquirers.AcquiredWithin(3));
    // A correct semaphore holds the fourth thread back, so this never fails spuriously.
    EXPECT_EQ(3, acquirers.Acquired());

    semaphore->Release();
    EXPECT_TRUE(acquirers.AcquiredWithin(4));
}

TEST(TVgSemaphore, ReleasesAreKeptUntilAcquired)
{
    auto semaphore = std::make_shared<TVgSemaphore>();
    semaphore->Release();
    semaphore->Release();
    // Both releases happened before anyone waited; they let exactly two acquires through.
    Acquirers acquirer(semaphore, 1, 3);
    ASSERT_TRUE(acquirer.AcquiredWithin(2));
    EXPECT_EQ(2, acquirer.Acquired());

    semaphore->Release();
    EXPECT_TRUE(acquirer.AcquiredWithin(3));
}

} // namespace
