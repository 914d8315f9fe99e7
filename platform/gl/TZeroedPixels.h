#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Velt {

// A block of 32-bit pixels that starts all zero, taken zeroed from the bulk memory
// (TBulkMemory) so that a large block comes as fresh pages the system zeroes on first touch
// rather than being written over with zeros here: a texture about to be filled by its loader
// pays once for its memory instead of twice. Making one throws std::bad_alloc when the memory
// is not there. Not thread-safe; movable, not copyable.
class TZeroedPixels {
public:
    TZeroedPixels() = default;
    explicit TZeroedPixels(std::size_t count);

    uint32_t* data() { return m_words.get(); }
    const uint32_t* data() const { return m_words.get(); }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    struct TFree {
        void operator()(uint32_t* words) const;
    };
    std::unique_ptr<uint32_t[], TFree> m_words;
    std::size_t m_count = 0;
};

} // namespace Velt
