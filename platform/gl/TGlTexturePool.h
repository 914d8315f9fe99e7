#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velt {

// The size and format of a texture of one level, which decide whether an OpenGL texture
// object can serve another texture without being made again.
struct TGlTextureShape {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t internalFormat = 0;

    bool operator==(const TGlTextureShape& other) const
    {
        return width == other.width && height == other.height && internalFormat == other.internalFormat;
    }
    std::size_t GetBytes() const { return std::size_t(width) * height * 4; }
};

// OpenGL texture names whose textures died, kept by shape so that a new texture of the same
// shape takes one over and re-fills its storage instead of having the driver allocate and
// clear new storage (slow on a software renderer, where fresh memory faults in page by page).
// Holds at most a byte budget of storage; the oldest names go first. The pool only keeps
// names: deleting the OpenGL objects is its owner's, on the context thread. Not thread-safe.
class TGlTexturePool {
public:
    explicit TGlTexturePool(std::size_t byteBudget);

    // Keeps the name; answers the names that no longer fit the budget (the oldest ones, or
    // this name itself when its shape alone is over budget), which the caller deletes.
    std::vector<uint32_t> Park(uint32_t name, const TGlTextureShape& shape);
    // A kept name of exactly this shape, taken out of the pool, the latest kept first; 0 for none.
    uint32_t Take(const TGlTextureShape& shape);
    // Every name kept, and the pool empty.
    std::vector<uint32_t> TakeAll();

    std::size_t GetBytes() const { return m_bytes; }

private:
    struct TEntry {
        uint32_t name = 0;
        TGlTextureShape shape;
    };

    std::size_t m_byteBudget;
    std::size_t m_bytes = 0;
    std::vector<TEntry> m_entries; // oldest first
};

} // namespace Velt
