/*
 * Checks that memory reserved up front is really reused, by counting the page faults that later
 * allocations cause. The reserve has to come before the first fault count, and the blocks stay
 * allocated until the second, so that no block can reuse another's pages.
 */
#include "platform/main/TProcessHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace Velt {
namespace {

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
#endif

TEST(TProcessHeapTest, BlocksTakenAfterTheReserveReuseTouchedMemory)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own heap";
#else
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    constexpr std::size_t kBlocks = 24;
    TProcessHeap::KeepAndReserve(kBlocks * kBlock * 2);
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const long before = MinorFaults();
    std::vector<volatile char*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        auto* block = static_cast<volatile char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        // One write per page is enough to make the kernel supply it, and volatile keeps the
        // compiler from dropping the writes.
        for (std::size_t at = 0; at < kBlock; at += page) {
            block[at] = 1;
        }
        blocks.push_back(block);
    }
    const long faults = MinorFaults() - before;
    for (volatile char* block : blocks) {
        std::free(const_cast<char*>(block));
    }
    // Fresh memory would fault every page: 6,144 of them with 4 KB pages.
    const long freshPages = long(kBlocks * kBlock / page);
    // With 4 KB pages the limit is 6144 / 20 = 307 faults, which leaves room for unrelated ones
    // such as the vector's growth.
    EXPECT_LT(faults, freshPages / 20) << faults << " faults for " << freshPages << " pages";
#endif
}

} // namespace
} // namespace Velt
