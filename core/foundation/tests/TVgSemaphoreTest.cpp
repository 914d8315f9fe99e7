#include "core/foundation/TVgSemaphore.h"

#include "TestSignal.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Velt::TVgSemaphore;

TEST(TVgSemaphore, EachReleaseLetsOneAcquirerThrough)
{
    TVgSemaphore semaphore;
    TestSignal through;
    std::vector<std::thread> acquirers;
    for (int i = 0; i < 4; ++i) {
        acquirers.emplace_back([&] {
            semaphore.Acquire();
            through.Post();
        });
    }

    for (int i = 0; i < 3; ++i)
        semaphore.Release();
    through.WaitForTotal(3);
    EXPECT_EQ(3, through.Count());

    semaphore.Release();
    for (std::thread& acquirer : acquirers)
        acquirer.join();
    EXPECT_EQ(4, through.Count());
}

TEST(TVgSemaphore, ReleasesAreKeptUntilAcquired)
{
    TVgSemaphore semaphore;
    semaphore.Release();
    semaphore.Release();
    semaphore.Acquire();
    semaphore.Acquire();
    SUCCEED();
}

} // namespace
