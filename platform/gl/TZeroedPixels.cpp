/*
 * Takes the pixel block from the bulk allocator and hands it back through the matching deleter,
 * while a count of zero allocates nothing and leaves data() null.
 */
#include "platform/gl/TZeroedPixels.h"

#include "core/foundation/TBulkMemory.h"

#include <new>

namespace Velt {

TZeroedPixels::TZeroedPixels(std::size_t count)
{
    if (count == 0) {
        return;
    }
    // m_count is set only after this succeeds, so a nonzero size() goes with an allocated block.
    m_words.reset(static_cast<uint32_t*>(TBulkMemory::AllocateZeroed(count, sizeof(uint32_t))));
    if (!m_words) {
        throw std::bad_alloc();
    }
    m_count = count;
}

void TZeroedPixels::TFree::operator()(uint32_t* words) const
{
    TBulkMemory::Free(words);
}

} // namespace Velt
