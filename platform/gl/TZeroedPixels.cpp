#include "platform/gl/TZeroedPixels.h"

#include <cstdlib>
#include <new>

namespace Velt {

TZeroedPixels::TZeroedPixels(std::size_t count)
{
    if (count == 0) {
        return;
    }
    m_words.reset(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
    if (!m_words) {
        throw std::bad_alloc();
    }
    m_count = count;
}

void TZeroedPixels::TFree::operator()(uint32_t* words) const
{
    std::free(words);
}

} // namespace Velt
