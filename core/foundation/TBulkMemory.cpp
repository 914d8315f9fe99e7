/*
 * Passes requests on to the C heap unless they reach a byte limit, kept in an atomic that all
 * threads share.
 */
#include "core/foundation/TBulkMemory.h"

#include <atomic>
#include <cstdlib>

namespace Velt {

namespace {

std::atomic<std::size_t> s_refusedFrom{0};

bool IsRefused(std::size_t count, std::size_t size)
{
    const std::size_t limit = s_refusedFrom.load();
    if (limit == 0) {
        return false;
    }
    // Dividing avoids the overflow count * size could have. Limit 100 with size 16 refuses from
    // count 7, the quotient rounded up.
    return size != 0 && (count >= limit / size + (limit % size != 0 ? 1 : 0));
}

} // namespace

void* TBulkMemory::Allocate(std::size_t bytes)
{
    return IsRefused(bytes, 1) ? nullptr : std::malloc(bytes);
}

void* TBulkMemory::AllocateZeroed(std::size_t count, std::size_t size)
{
    return IsRefused(count, size) ? nullptr : std::calloc(count, size);
}

void TBulkMemory::Free(void* block)
{
    std::free(block);
}

void TBulkMemory::RefuseFrom(std::size_t bytes)
{
    s_refusedFrom.store(bytes);
}

} // namespace Velt
