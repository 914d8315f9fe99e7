/*
 * Checks a recursive mutex with timeouts and its two scope helpers, one that holds the mutex for a
 * block and one that releases it at whatever depth the thread holds. Ownership belongs to a
 * thread, so most checks ask a second thread whether it can get in. Every helper thread is joined
 * before its results are read, which is what makes the plain captured variables usable.
 */
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TMutexUnlocker.h"
#include "testing/TestDeadline.h"

#include "TestSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Velt::TMutex;
using Velt::TMutexLock;
using Velt::TMutexUnlocker;

// Tries the lock from a fresh thread, because the owner's own attempt would succeed by recursion.
// The zero timeout keeps the probe from blocking, and a successful probe unlocks again so that the
// mutex is left as it was found.
bool LockableElsewhere(TMutex& mutex)
{
    bool acquired = false;
    std::thread other([&] {
        acquired = mutex.Lock(0);
        if (acquired)
            mutex.Unlock();
    });
    other.join();
    return acquired;
}

TEST(TMutex, OwnerLocksAgainAndNeedsOneUnlockPerLock)
{
    TMutex mutex;
    ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
    ASSERT_TRUE(mutex.Lock(0));
    mutex.Unlock();
    EXPECT_FALSE(LockableElsewhere(mutex));
    mutex.Unlock();
    EXPECT_TRUE(LockableElsewhere(mutex));
}

TEST(TMutex, TimeOutWhileHeldElsewhere)
{
    TMutex mutex;
    ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
    for (unsigned timeoutMs : {0u, 20u}) {
        bool acquired = true;
        std::chrono::steady_clock::duration waited{};
        std::thread other([&] {
            const auto begin = std::chrono::steady_clock::now();
            acquired = mutex.Lock(timeoutMs);
            waited = std::chrono::steady_clock::now() - begin;
        });
        other.join();
        EXPECT_FALSE(acquired) << timeoutMs;
        // Zero may not wait, so it gets only an upper bound. For 20 ms only the lower bound is
        // firm, as the scheduler may wake the thread late.
        if (timeoutMs == 0)
            EXPECT_LT(waited, VeltTest::kHangDeadline);
        else
            EXPECT_GE(waited, std::chrono::milliseconds(timeoutMs));
    }
    mutex.Unlock();
}

TEST(TMutex, UnlockOnThreadThatDoesNotHoldItReleasesNothing)
{
    TMutex mutex;
    ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
    std::thread other([&] { mutex.Unlock(); });
    other.join();
    EXPECT_FALSE(LockableElsewhere(mutex));
    mutex.Unlock();
    EXPECT_TRUE(LockableElsewhere(mutex));
}

TEST(TMutexUnlocker, OwnerReleasesFullDepthAndCanTakeItBack)
{
    TMutex mutex;
    ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
    ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));

    TMutexUnlocker unlocker(mutex);
    EXPECT_EQ(2, unlocker.GetCount());
    EXPECT_TRUE(LockableElsewhere(mutex));

    // The count tells the owner how many locks to take back: two here, so the mutex becomes free
    // only after the second unlock below.
    for (int i = 0; i < unlocker.GetCount(); ++i)
        ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
    mutex.Unlock();
    EXPECT_FALSE(LockableElsewhere(mutex));
    mutex.Unlock();
    EXPECT_TRUE(LockableElsewhere(mutex));
}

TEST(TMutexUnlocker, ReleasesNothingOnThreadThatDoesNotHoldIt)
{
    TMutex mutex;
    {
        // Held once and released: the owner no longer holds it.
        ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
        mutex.Unlock();
        TMutexUnlocker unlocker(mutex);
        EXPECT_EQ(0, unlocker.GetCount());
    }

    ASSERT_TRUE(mutex.Lock(TMutex::kWaitForever));
    // Starts at -1 so that a 0 can only have come from the thread.
    int count = -1;
    std::thread other([&] {
        TMutexUnlocker unlocker(mutex);
        count = unlocker.GetCount();
    });
    other.join();
    EXPECT_EQ(0, count);
    EXPECT_FALSE(LockableElsewhere(mutex));
    mutex.Unlock();
}

TEST(TMutexLock, HoldsTheMutexForTheBlock)
{
    TMutex mutex;
    {
        TMutexLock lock(&mutex, TMutex::kWaitForever);
        EXPECT_TRUE(lock.IsAcquired());
        EXPECT_FALSE(LockableElsewhere(mutex));
    }
    EXPECT_TRUE(LockableElsewhere(mutex));
}

TEST(TMutexLock, TimedOutLockHoldsAndReleasesNothing)
{
    TMutex mutex;
    TestSignal held;
    TestSignal done;
    std::thread owner([&] {
        mutex.Lock(TMutex::kWaitForever);
        held.Post();
        done.Wait();
        mutex.Unlock();
    });
    held.Wait();
    {
        TMutexLock lock(&mutex, 0);
        EXPECT_FALSE(lock.IsAcquired());
    }
    // The failed lock's scope has ended, yet the owner must still hold the mutex.
    EXPECT_FALSE(LockableElsewhere(mutex));
    done.Post();
    owner.join();
    EXPECT_TRUE(LockableElsewhere(mutex));
}

} // namespace
