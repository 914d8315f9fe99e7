/*
 * Parks texture names in order of arrival and hands them back by exact shape, while m_bytes
 * follows the total storage of the entries. Each name leaves the pool in a return value, and from
 * then on the caller answers for it.
 */
#include "platform/gl/TGlTexturePool.h"

namespace Velt {

TGlTexturePool::TGlTexturePool(std::size_t byteBudget) : m_byteBudget(byteBudget)
{}

std::vector<uint32_t> TGlTexturePool::Park(uint32_t name, const TGlTextureShape& shape)
{
    std::vector<uint32_t> dropped;
    if (name == 0) {
        return dropped;
    }
    if (shape.GetBytes() == 0 || shape.GetBytes() > m_byteBudget) {
        dropped.push_back(name);
        return dropped;
    }
    m_entries.push_back(TEntry{name, shape});
    m_bytes += shape.GetBytes();
    std::size_t oldest = 0;
    // With a budget of 10 and three entries of 4, the total of 12 drops the oldest and leaves 8.
    // The loop ends before the newest entry, which was checked to fit alone.
    while (m_bytes > m_byteBudget) {
        m_bytes -= m_entries[oldest].shape.GetBytes();
        dropped.push_back(m_entries[oldest].name);
        ++oldest;
    }
    m_entries.erase(m_entries.begin(), m_entries.begin() + std::ptrdiff_t(oldest));
    return dropped;
}

uint32_t TGlTexturePool::Take(const TGlTextureShape& shape)
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (m_entries[i].shape == shape) {
            const uint32_t name = m_entries[i].name;
            m_bytes -= shape.GetBytes();
            m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
            return name;
        }
    }
    return 0;
}

std::vector<uint32_t> TGlTexturePool::TakeAll()
{
    std::vector<uint32_t> names;
    names.reserve(m_entries.size());
    for (const TEntry& entry : m_entries) {
        names.push_back(entry.name);
    }
    m_entries.clear();
    m_bytes = 0;
    return names;
}

} // namespace Velt
