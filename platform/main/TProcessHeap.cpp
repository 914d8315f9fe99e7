#include "platform/main/TProcessHeap.h"

#include "platform/main/TLargePageRestart.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Velt {

namespace TProcessHeapLocal {

constexpr std::size_t kReservePartBytes = std::size_t(4) << 20;
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kNeverTrim = 1 << 30;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif

// One write a page brings the page in; the writes are volatile so that no compiler drops
// them as stores to memory about to be freed.
void TouchPages(char* bytes, std::size_t count)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    volatile char* touched = bytes;
    for (std::size_t at = 0; at < count; at += page) {
        touched[at] = 0;
    }
}

// The whole pages inside a block of the heap.
struct TPageRange {
    char* start = nullptr;
    std::size_t length = 0;
};

TPageRange WholePagesOf(void* block, std::size_t bytes)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(block) + page - 1) / page * page;
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) / page * page;
    return end > first ? TPageRange{reinterpret_cast<char*>(first), std::size_t(end - first)} : TPageRange{};
}

// The kernel brings the pages in as a write would, without writing them, so that it may run
// while the heap hands the same memory out again. False where the kernel cannot.
bool PopulatePages(const TPageRange& range)
{
    return range.length == 0 || madvise(range.start, range.length, MADV_POPULATE_WRITE) == 0;
}

// Makes the heap keep what it gets and takes the reserve in parts, which the caller frees.
std::vector<void*> TakeReserve(std::size_t bytes)
{
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kNeverTrim);
    std::vector<void*> parts;
    parts.reserve(bytes / kReservePartBytes + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kReservePartBytes) {
        void* part = std::malloc(kReservePartBytes);
        if (part == nullptr) {
            break;
        }
        parts.push_back(part);
    }
    return parts;
}

void FreeReserve(const std::vector<void*>& parts)
{
    for (void* part : parts) {
        std::free(part);
    }
}

} // namespace TProcessHeapLocal

void TProcessHeap::KeepAndReserve(std::size_t bytes)
{
    using namespace TProcessHeapLocal;
    if (!kOwnAllocator) {
        return;
    }
    const std::vector<void*> parts = TakeReserve(bytes);
    for (void* part : parts) {
        TouchPages(static_cast<char*>(part), kReservePartBytes);
    }
    FreeReserve(parts);
}

void TProcessHeap::KeepAndReserveInBackground(std::size_t bytes, std::function<void()> done)
{
    using namespace TProcessHeapLocal;
    if (!kOwnAllocator) {
        if (done) {
            done();
        }
        return;
    }
    const std::vector<void*> parts = TakeReserve(bytes);
    std::vector<TPageRange> ranges;
    for (void* part : parts) {
        ranges.push_back(WholePagesOf(part, kReservePartBytes));
    }
    // The first range, populated here, tells whether the kernel can; the pages stay mapped
    // once freed, as the heap no longer gives memory back.
    const bool populated = ranges.empty() || PopulatePages(ranges.front());
    if (!populated) {
        for (void* part : parts) {
            TouchPages(static_cast<char*>(part), kReservePartBytes);
        }
    }
    FreeReserve(parts);
    if (!populated || ranges.size() <= 1) {
        if (done) {
            done();
        }
        return;
    }
    auto populateRest = [rest = std::vector<TPageRange>(ranges.begin() + 1, ranges.end()), done = std::move(done)] {
        for (const TPageRange& range : rest) {
            PopulatePages(range);
        }
        if (done) {
            done();
        }
    };
    try {
        std::thread(populateRest).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the caller waits for the pages after all.
        populateRest();
    }
}

void TProcessHeap::PrepareForGame(char** argv)
{
    using namespace TProcessHeapLocal;
    if (!kOwnAllocator) {
        return;
    }
    TLargePageRestart::RestartOnce(argv);
    KeepAndReserveInBackground(kReserveBytes);
}

} // namespace Velt
