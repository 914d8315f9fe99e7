#include "platform/main/TProcessHeap.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace Velt {

namespace TProcessHeapLocal {

constexpr const char* kTunablesName = "GLIBC_TUNABLES";
constexpr const char* kLargePagesTunable = "glibc.malloc.hugetlb";
constexpr std::size_t kReservePartBytes = std::size_t(4) << 20;
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kNeverTrim = 1 << 30;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif

// The kernel hands out no large pages when its setting says "[never]".
bool KernelGivesLargePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string text((std::istreambuf_iterator<char>(setting)), std::istreambuf_iterator<char>());
    return !text.empty() && text.find("[never]") == std::string::npos;
}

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

void RestartWithLargePages(char** argv)
{
    const std::string tunables = TProcessHeap::TunablesWithLargePages(std::getenv(kTunablesName));
    if (tunables.empty() || argv == nullptr || argv[0] == nullptr || !KernelGivesLargePages()) {
        return;
    }
    if (setenv(kTunablesName, tunables.c_str(), 1) != 0) {
        return;
    }
    execv("/proc/self/exe", argv);
    // The new start failed; this start goes on with the heap as the library made it. The
    // variable stays, so that a program this one starts does not try again.
}

} // namespace TProcessHeapLocal

std::string TProcessHeap::TunablesWithLargePages(const char* current)
{
    using namespace TProcessHeapLocal;
    const std::string existing = current != nullptr ? current : "";
    if (existing.find(kLargePagesTunable) != std::string::npos) {
        return std::string();
    }
    const std::string added = std::string(kLargePagesTunable) + "=1";
    return existing.empty() ? added : existing + ":" + added;
}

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
    for (std::size_t taken = 0; taken < bytes; taken += kReservePartBytes) {
        void* part = std::malloc(kReservePartBytes);
        if (part == nullptr) {
            break;
        }
        TouchPages(static_cast<char*>(part), kReservePartBytes);
        parts.push_back(part);
    }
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
    RestartWithLargePages(argv);
    KeepAndReserve(kReserveBytes);
}

} // namespace Velt
