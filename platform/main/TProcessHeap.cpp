/*
 * Sets up the C library's allocator to keep its memory and hold a stock of pages already brought
 * in. A restart replaces the process and would lose a reserve made before it, so it comes first;
 * the limits come next, as they decide where the reserve's blocks come from and whether they stay.
 */
#include "platform/main/TProcessHeap.h"

#include "platform/main/TLargePageRestart.h"

#include <cstdlib>
#include <vector>

#include <malloc.h>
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

} // namespace TProcessHeapLocal

void TProcessHeap::KeepAndReserve(std::size_t bytes)
{
    using namespace TProcessHeapLocal;
    if (!kOwnAllocator) {
        return;
    }
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kNeverTrim);
    std::vector<void*> parts;
    parts.reserve(bytes / kReservePartBytes + 1);
    // Whole parts are taken, so the size rounds up: 5 MB takes two parts, 8 MB.
    for (std::size_t taken = 0; taken < bytes; taken += kReservePartBytes) {
        void* part = std::malloc(kReservePartBytes);
        if (part == nullptr) {
            break;
        }
        TouchPages(static_cast<char*>(part), kReservePartBytes);
        parts.push_back(part);
    }
    // Freed after the last part is taken: a part freed inside the loop could come back from the
    // next malloc, and the same 4 MB would be touched again and again.
    for (void* part : parts) {
        std::free(part);
    }
}

void TProcessHeap::PrepareForGame(char** argv)
{
    using namespace TProcessHeapLocal;
    if (!kOwnAllocator) {
        return;
    }
    TLargePageRestart::RestartOnce(argv);
    KeepAndReserve(kReserveBytes);
}

} // namespace Velt
