#pragma once

#include "core/foundation/TMutex.h"
#include "core/foundation/TRect.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Velt {

class TAnimatedTexture;
class TImageInfo;
class TTexture;
class TTextureImageInfo;

// The build of a texture atlas: its sources, the images waiting to be packed, the page
// textures with a memory copy of each page (so a lost device is repaired without reading
// any file), and the proxy textures that stand for the images.
//
// The build runs on the loader thread under the data's mutex; the progress counters are
// read from the main thread without it.
class TTextureAtlasData {
public:
    // The largest page side.
    static constexpr int32_t kMaxPageSide = 2048;
    // Every image is packed with a ring of this many pixels around it that repeats its edge
    // pixels, so that filtered draws near an image's edge read the image's own colours (as
    // from a texture of its own, clamped at its edges) and never a neighbour's or the empty
    // page. The ring counts in the image's room on the page.
    static constexpr int32_t kEdgeRing = 1;
    // A page that cannot be created is tried again every millisecond, this many times.
    static constexpr int kDefaultPageCreateTries = 1000;

    TTextureAtlasData();
    ~TTextureAtlasData();
    TTextureAtlasData(const TTextureAtlasData&) = delete;
    TTextureAtlasData& operator=(const TTextureAtlasData&) = delete;

    // Sources, added before the build: one work unit each, and one more when the source
    // still has to be loaded.
    void AddSourceTexture(std::shared_ptr<TTexture> texture);
    void AddSourceAnimation(std::shared_ptr<TAnimatedTexture> animation);
    // Loads every source that is not loaded yet, waiting for each.
    void LoadSources();
    // Marks the atlas started; false when it was started before.
    bool MarkStarted();
    // done / total once started and there is work; else 0.
    float GetProgress() const;

    // The whole build; false when the loader was asked to stop.
    bool Process();
    // Turns the sources into image records waiting to be packed.
    void BuildTextures();
    // Packs as many waiting images as fit into one new page and makes their proxies.
    void BuildPage();
    // Copies source into the page turned a quarter turn counter-clockwise, with its top-left
    // corner at the destination's left and top: source pixel (c, r) lands on page pixel
    // (left + r, top + width - 1 - c). Rectangles reaching outside either texture are clamped
    // with a log line.
    static void CopyPixelsRotated(const TRect& destination, std::shared_ptr<TTexture> page,
        const TRect& source, std::shared_ptr<TTexture> sourceTexture);

    // The first estimate of a page for these images, from their total area and largest side.
    static void EstimatePageSize(const std::vector<TImageInfo*>& images, int32_t& width, int32_t& height);
    // One growth step of a page side that was too small: a twelfth of an octave, at most the
    // largest page side.
    static int32_t GrowPageSide(int32_t side);

    // Around a device loss: the pages drop their device textures, and get them back filled
    // from the kept copies.
    void ReleasePages();
    void RestorePages();

    // Tests and tools may shorten the page-creation retries.
    void SetPageCreateTries(int tries) { m_pageCreateTries = tries; }

    const std::vector<std::shared_ptr<TTexture>>& GetPages() const { return m_pages; }
    const std::vector<std::shared_ptr<TTexture>>& GetProxies() const { return m_proxies; }
    const std::vector<std::shared_ptr<TAnimatedTexture>>& GetKeptAnimations() const
    {
        return m_keptAnimations;
    }
    // The kept copy of page i (width x height pixels), or null when there is none.
    const std::vector<uint32_t>* GetPagePixels(std::size_t page) const;
    std::size_t GetPendingCount() const { return m_pending.size(); }

private:
    void AddImagesOfTexture(const std::shared_ptr<TTexture>& texture);
    void AddImagesOfAnimation(const std::shared_ptr<TAnimatedTexture>& animation);
    // Records whose image is larger than any page are deleted with a log line.
    void LeaveOutOversizeImages();
    // Packs pending images into a page that grows until they all fit or it reaches the
    // largest size; false when a stop was requested.
    bool PackPage(int32_t& width, int32_t& height, unsigned& placed);
    // Null after the tries, or at once on a stop request.
    std::shared_ptr<TTexture> CreatePage(int32_t width, int32_t height);
    // Copies the first count pending images into the page and makes their proxies; false
    // when a stop was requested (the images done by then have left the pending list).
    bool FillPage(const std::shared_ptr<TTexture>& page, unsigned count);
    void CopyImage(TTextureImageInfo& image, const std::shared_ptr<TTexture>& page);
    // Fills the ring around the image's placement with copies of its edge pixels.
    static void RepeatEdges(const TRect& image, TTexture& page);
    void MakeProxies(TTextureImageInfo& image, const std::shared_ptr<TTexture>& page);
    void KeepPagePixels(const std::shared_ptr<TTexture>& page, std::vector<uint32_t>& copy);
    // Deletes the first count pending records, and their duplicates, with a log line each.
    void GiveUpImages(unsigned count, const char* reason);
    // Deletes a record and the duplicates entered under it.
    void DeleteRecord(TImageInfo* record);
    void AddDone(int32_t units, int32_t margin);

    std::deque<std::shared_ptr<TTexture>> m_sourceTextures;
    std::deque<std::shared_ptr<TAnimatedTexture>> m_sourceAnimations;
    std::vector<std::shared_ptr<TAnimatedTexture>> m_keptAnimations;
    std::vector<std::shared_ptr<TTexture>> m_proxies;
    // Owned records.
    std::vector<TImageInfo*> m_pending;
    // Frames of one animation that show the same rectangle as an earlier frame: owned
    // records, keyed by the earlier frame's record, which alone is packed.
    std::multimap<TImageInfo*, TTextureImageInfo*> m_duplicates;
    std::vector<std::shared_ptr<TTexture>> m_pages;
    // One per page, in page order; empty when the page could not be copied.
    std::vector<std::vector<uint32_t>> m_pagePixels;
    TMutex m_mutex;
    std::atomic<int32_t> m_totalUnits{0};
    std::atomic<int32_t> m_doneUnits{0};
    std::atomic<bool> m_started{false};
    int m_pageCreateTries = kDefaultPageCreateTries;
};

} // namespace Velt
