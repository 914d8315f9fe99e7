#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace Velt {

class TTexture;

// Measures texture thrashing: simulates a video memory of "virtualvram" bytes that holds
// the textures the frame draws, evicts the least recently used ones when it overflows, and
// counts the bytes that would have been uploaded in the current frame. It never touches the
// device and never keeps a texture alive. With the budget 0 (or the setting absent) every
// use counts as an upload. Main thread only.
class TTextureTracker {
public:
    // The process-wide tracker, made on first use; it lives until the process ends.
    static TTextureTracker* GetInstance();

    TTextureTracker();
    virtual ~TTextureTracker();
    TTextureTracker(const TTextureTracker&) = delete;
    TTextureTracker& operator=(const TTextureTracker&) = delete;

    // Starts a frame: re-reads the budget (a changed budget empties the simulated memory)
    // and zeroes the frame's upload count.
    virtual void BeginFrame();
    // Records one use of the texture by a draw: the storage it loads (a surface texture,
    // the page of a proxy, the page of an animated texture's current proxy frame) becomes
    // the most recently used, counted as uploaded when it was not resident.
    virtual void Touch(const std::shared_ptr<TTexture>& texture);
    // Bytes counted as uploaded since the frame began.
    virtual uint32_t GetFrameBytes() const { return m_frameBytes; }
    // Forgets every resident texture; the budget and the frame's count stay.
    virtual void Clear();

private:
    struct Entry {
        std::weak_ptr<TTexture> texture;
        uint32_t bytes;
    };
    using Entries = std::list<Entry>;

    void EvictOverBudget();

    Entries m_lru; // most recently used first
    std::map<std::weak_ptr<TTexture>, Entries::iterator, std::owner_less<>> m_index;
    int64_t m_totalBytes = 0;
    int32_t m_budgetBytes = 0;
    uint32_t m_frameBytes = 0;
};

} // namespace Velt
