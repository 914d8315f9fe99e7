#include "core/sound/TMemDataSource.h"

#include <algorithm>
#include <cstring>

namespace Velt {

namespace {

// Decoding grows the block step by step, so a header that announces more samples than the
// file holds never makes a large allocation.
constexpr std::uint32_t kDecodeStep = 256 * 1024;

} // namespace

TMemDataSource::TMemDataSource(const std::shared_ptr<TSoundDataSource>& source)
    : m_channels(source->GetChannels()), m_sampleRate(source->GetSampleRate()), m_length(source->GetLength())
{
    const std::uint32_t announced = std::uint32_t(source->GetSize());
    std::uint32_t delivered = 0;
    while (delivered < announced) {
        const std::uint32_t step = std::min(kDecodeStep, announced - delivered);
        m_data.resize(delivered + step);
        const std::uint32_t got = source->Read(m_data.data() + delivered, delivered, step);
        delivered += std::min(got, step);
        if (got < step) {
            break;
        }
    }
    m_data.resize(delivered);
    m_data.shrink_to_fit();
}

std::uint32_t TMemDataSource::Read(void* destination, std::uint32_t offset, std::uint32_t count)
{
    const std::uint64_t size = m_data.size();
    if (offset >= size) {
        return 0;
    }
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(count, size - offset));
    std::memcpy(destination, m_data.data() + offset, n);
    return n;
}

} // namespace Velt
