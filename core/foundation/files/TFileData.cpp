/*
 * Supplies the null buffer default and the clamped seek arithmetic of the storage classes.
 */
#include "core/foundation/files/TFileData.h"

namespace Velt {

TFileData::~TFileData() = default;

void* TFileData::GetBuffer()
{
    return nullptr;
}

uint32_t TFileData::SeekTarget(uint32_t position, uint32_t size, long offset, int origin, bool* pastEnd)
{
    int64_t base = origin == kSeekCurrent ? position : origin == kSeekEnd ? size : 0;
    // Signed 64-bit arithmetic lets position 2 with offset -5 give -3, which becomes 0 instead of
    // wrapping.
    int64_t target = base + int64_t(offset);
    if (pastEnd != nullptr)
        *pastEnd = target > int64_t(size);
    if (target < 0)
        return 0;
    if (target > int64_t(size))
        return size;
    return uint32_t(target);
}

} // namespace Velt
