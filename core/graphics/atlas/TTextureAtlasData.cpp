/*
 * Builds the atlas pages from the collected sources and repairs them after a device loss. Process
 * first turns each source into records in m_pending, then BuildPage packs, copies and removes
 * records until none are left, and finally the animations are bound to their frames. Every record
 * is owned by m_pending or, for a repeated animation frame, by m_duplicates under the record that
 * is packed in its place. Page i in m_pages and copy i in m_pagePixels belong together. A stop
 * request is checked between steps and ends the build early, leaving the remaining records to the
 * destructor.
 */
#include "core/graphics/atlas/TTextureAtlasData.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TString.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TAnimatedTextureData.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/atlas/AtlasNode.h"
#include "core/graphics/atlas/AtlasPacker.h"
#include "core/graphics/atlas/TTextureImageInfo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace Velt {

namespace {

constexpr double kPageGrowth = 1.0594630943592953; // 2^(1/12)
constexpr int32_t kMinPageSide = 32;

// The loader thread (the one that runs builds) was asked to stop: shutdown.
bool IsStopRequested()
{
    TLoader* loader = TLoader::GetInstance();
    // Without a loader nothing can ask for a stop, so the build runs to its end.
    return loader != nullptr && loader->IsStopRequested();
}

void SleepOneMillisecond()
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->Sleep(1);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TTextureImageInfo& AsTextureImage(TImageInfo* record)
{
    // The cast holds because every record put into m_pending is created as a TTextureImageInfo.
    return *static_cast<TTextureImageInfo*>(record);
}

bool IsPowerOfTwo(uint64_t value)
{
    // A power of two has a single bit set, which value - 1 clears: 64 & 63 is 0, while 96 & 95
    // leaves 64. Zero is ruled out separately because it would pass the bit test.
    return value != 0 && (value & (value - 1)) == 0;
}

uint64_t NextPowerOfTwo(uint64_t value)
{
    // The result is at least 2, even for 0 or 1, so a caller may divide by it; 5 gives 8 and 8
    // stays 8.
    uint64_t power = 2;
    while (power < value) {
        power <<= 1;
    }
    return power;
}

// An image's side with the ring of repeated edge pixels on both sides.
uint32_t WithRing(uint32_t side)
{
    // A side of 30 takes 32 on the page. A side of 0 still takes 2, so an empty image also gets
    // room there.
    return side + 2 * uint32_t(TTextureAtlasData::kEdgeRing);
}

// The image's own rectangle inside the room the packer gave it with its ring.
TRect InsideRing(const TRect& room)
{
    const int32_t ring = TTextureAtlasData::kEdgeRing;
    // The room (10, 20, 42, 52) gives the image (11, 21, 41, 51), which is 30 x 30 again.
    return TRect(room.left + ring, room.top + ring, room.right - ring, room.bottom - ring);
}

// Turns every image the packer placed turned back upright, so that the next attempt
// starts from the images' own sizes.
void UnrotateAll(const std::vector<TImageInfo*>& images)
{
    for (TImageInfo* image : images) {
        if (!image->rotated) {
            continue;
        }
        // Swapping the axes restores the size, not the position: an image of 30 x 10 turned into
        // (5, 7, 15, 37) becomes (7, 5, 37, 15), again 30 wide and 10 tall.
        TRect& rect = image->placement;
        std::swap(rect.left, rect.top);
        std::swap(rect.right, rect.bottom);
        image->rotated = false;
    }
}

} // namespace

TTextureAtlasData::TTextureAtlasData() = default;

TTextureAtlasData::~TTextureAtlasData()
{
    // Waits for a Process call that still holds the mutex, so no record is deleted while the build
    // uses it.
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    for (TImageInfo* record : m_pending) {
        delete record;
    }
    m_pending.clear();
    // Duplicates are not in m_pending, so they need their own deletion; the map's keys are not
    // followed here, as their records may already be gone.
    for (const auto& entry : m_duplicates) {
        delete entry.second;
    }
    m_duplicates.clear();
    m_pagePixels.clear();
    m_sourceTextures.clear();
    m_sourceAnimations.clear();
    m_keptAnimations.clear();
    m_proxies.clear();
    m_pages.clear();
}

// ---- sources and progress ------------------------------------------------------------------

void TTextureAtlasData::AddSourceTexture(std::shared_ptr<TTexture> texture)
{
    // The state is read before the next line moves the pointer away.
    m_totalUnits += texture->GetLoadState() == TAsset::kNotLoaded ? 2 : 1;
    m_sourceTextures.push_back(std::move(texture));
}

void TTextureAtlasData::AddSourceAnimation(std::shared_ptr<TAnimatedTexture> animation)
{
    m_totalUnits += animation->GetLoadState() == TAsset::kNotLoaded ? 2 : 1;
    m_sourceAnimations.push_back(std::move(animation));
}

void TTextureAtlasData::LoadSources()
{
    // Sources loaded here are no longer kNotLoaded when the build reaches them, so it does not
    // process them itself.
    for (const std::shared_ptr<TTexture>& texture : m_sourceTextures) {
        if (texture->GetLoadState() == TAsset::kNotLoaded) {
            texture->LoadAndWait();
        }
    }
    for (const std::shared_ptr<TAnimatedTexture>& animation : m_sourceAnimations) {
        animation->EnsureLoaded();
    }
}

bool TTextureAtlasData::MarkStarted()
{
    // exchange sets the flag and returns its old value in one atomic step, so of two callers at
    // the same moment just one gets true.
    return !m_started.exchange(true);
}

float TTextureAtlasData::GetProgress() const
{
    const int32_t total = m_totalUnits.load();
    // A total of zero would otherwise divide by zero. The value may drop during the build, because
    // AddImagesOfAnimation raises the total once it knows the frame count.
    if (!m_started.load() || total == 0) {
        return 0.0f;
    }
    return float(m_doneUnits.load()) / float(total);
}

void TTextureAtlasData::AddDone(int32_t units, int32_t margin)
{
    // The margin keeps these steps from filling the bar before the end. With a total of 10, units
    // 2 and margin 3, the last addition happens at 6 and gives 8; Process sets the full count
    // itself.
    if (m_doneUnits.load() < m_totalUnits.load() - margin) {
        m_doneUnits += units;
    }
}

// ---- the build -----------------------------------------------------------------------------

bool TTextureAtlasData::Process()
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    BuildTextures();
    if (IsStopRequested()) {
        LogMessage("TTextureAtlasData::Process: Error! Aborting the build!");
        return false;
    }
    // The loop ends because each BuildPage removes at least one record, by placing it or by
    // leaving it out, unless a stop was requested, and that is checked right after.
    while (!m_pending.empty()) {
        BuildPage();
        AddDone(2, 3);
        if (IsStopRequested()) {
            LogMessage("TTextureAtlasData::Process: Error! Aborting the build!");
            return false;
        }
    }
    // Binding waits until the page loop is over, since the frames' proxies are made there. A
    // stopped build keeps its unbound animations in m_sourceAnimations.
    while (!m_sourceAnimations.empty()) {
        std::shared_ptr<TAnimatedTexture> animation = std::move(m_sourceAnimations.front());
        m_sourceAnimations.pop_front();
        animation->GetData().BindFrameTextures();
        m_keptAnimations.push_back(std::move(animation));
        if (IsStopRequested()) {
            return false;
        }
    }
    // AddDone stops short of the total, so the last units are filled in here and GetProgress
    // reaches 1.
    m_doneUnits = m_totalUnits.load();
    return true;
}

void TTextureAtlasData::BuildTextures()
{
    // Textures leave the list as they are handled, because their records hold them from then on.
    // Animations stay in their list below, since Process still has to bind them after the pages
    // are made.
    while (!m_sourceTextures.empty()) {
        std::shared_ptr<TTexture> texture = std::move(m_sourceTextures.front());
        m_sourceTextures.pop_front();
        AddImagesOfTexture(texture);
        if (IsStopRequested()) {
            LogMessage("TTextureAtlasData::BuildTextures: Aborting the build!");
            return;
        }
    }
    for (const std::shared_ptr<TAnimatedTexture>& animation : m_sourceAnimations) {
        AddImagesOfAnimation(animation);
        AddDone(1, 2);
        if (IsStopRequested()) {
            LogMessage("TTextureAtlasData::BuildTextures: Aborting the build (second loop)!");
            return;
        }
    }
}

void TTextureAtlasData::AddImagesOfTexture(const std::shared_ptr<TTexture>& texture)
{
    // A source nobody loaded yet is loaded here, on the build's own thread. A failed one
    // becomes an empty image.
    if (texture->GetLoadState() == TAsset::kNotLoaded) {
        texture->SetLoadState(texture->Process() ? TAsset::kLoaded : TAsset::kLoadFailed);
    }
    // The size includes the ring, so the packer reserves the room for it and needs no knowledge of
    // it.
    m_pending.push_back(new TTextureImageInfo(WithRing(texture->GetWidth()), WithRing(texture->GetHeight()),
        texture->IsNoRotate(), texture, TRect(), texture->GetFileName()));
}

void TTextureAtlasData::AddImagesOfAnimation(const std::shared_ptr<TAnimatedTexture>& animation)
{
    if (animation->GetLoadState() == TAsset::kNotLoaded) {
        animation->SetLoadState(animation->Process() ? TAsset::kLoaded : TAsset::kLoadFailed);
    }
    // An animation that failed to load adds no records.
    if (animation->GetLoadState() != TAsset::kLoaded) {
        return;
    }
    TAnimatedTextureData& data = animation->GetData();
    const int frameCount = animation->GetFrameCount();
    // One unit was already counted when the animation was added, so an animation of 8 frames adds
    // 7 here, which makes one unit per frame.
    m_totalUnits += frameCount - 1;
    const TString baseName = GetAssetBaseName(animation->GetFileName());
    // The frames packed so far, to find frames that show the same rectangle.
    std::vector<TTextureImageInfo*> packedFrames;
    for (int i = 0; i < frameCount; ++i) {
        // The frame is selected first because the width and height below are asked of the
        // animation, not of a frame index.
        animation->SetFrame(i);
        auto* record = new TTextureImageInfo(WithRing(animation->GetWidth()),
            WithRing(animation->GetHeight()), data.noRotate, data.sourceImage, animation->GetFrameRect(i),
            baseName + TString::Format("[%d]", i));
        record->Validate();
        auto same = std::find_if(
            packedFrames.begin(), packedFrames.end(), [record](const TTextureImageInfo* frame) {
                return SameRect(frame->sourceRect, record->sourceRect);
            });
        // A repeated frame takes no room of its own. It waits under the earlier frame's record
        // until MakeProxies gives it a proxy over the same placement. Only frames of this
        // animation are compared, as packedFrames starts empty for each one.
        if (same != packedFrames.end()) {
            m_duplicates.emplace(*same, record);
        } else {
            packedFrames.push_back(record);
            m_pending.push_back(record);
        }
    }
    if (!data.keepSurface && data.sourceImage != nullptr) {
        // The records still hold the sheet; its last reference must die on the main thread.
        if (TAssetManager* manager = GetAssetManager()) {
            manager->DeferRelease(data.sourceImage);
        }
        data.sourceImage.reset();
    }
}

void TTextureAtlasData::BuildPage()
{
    // Runs before packing, so that one image too large for any page cannot hold up the rest. It
    // may empty the list, hence the check that follows.
    LeaveOutOversizeImages();
    if (m_pending.empty()) {
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    unsigned placed = 0;
    if (!PackPage(width, height, placed)) {
        return;
    }
    if (placed == 0) {
        // Cannot happen for images that fit the largest page; a page that took nothing would
        // be tried again forever, so the largest image is left out instead.
        GiveUpImages(1, "no room on an empty page");
        return;
    }
    AddDone(1, 2);

    std::shared_ptr<TTexture> page = CreatePage(width, height);
    if (page == nullptr) {
        // After a stop the records stay pending and Process ends. After a real failure they must
        // go, or Process would try the same page again without end.
        if (!IsStopRequested()) {
            LogMessage(TString::Format(
                "TTextureAtlasData::BuildPage: could not create a %dx%d page", width, height));
            GiveUpImages(placed, "no page");
        }
        return;
    }
    m_pages.push_back(page);
    // The empty copy is added together with the page to keep both lists in step. If FillPage is
    // stopped, it stays empty and GetPagePixels returns null for it.
    m_pagePixels.emplace_back();
    page->Clear();
    if (!FillPage(page, placed)) {
        return;
    }
    // The copy is taken once all images and their rings are in the page, so a restore brings back
    // both.
    KeepPagePixels(page, m_pagePixels.back());
    // FillPage has already deleted these records and set their entries to null; only the entries
    // are removed here.
    m_pending.erase(m_pending.begin(), m_pending.begin() + placed);
}

void TTextureAtlasData::LeaveOutOversizeImages()
{
    const TRect largestPage(0, 0, kMaxPageSide, kMaxPageSide);
    auto record = m_pending.begin();
    while (record != m_pending.end()) {
        // The ring counts here: an image side of 2047 needs 2049 pixels and exceeds the 2048
        // limit.
        if (AtlasRectFitsPage(largestPage, **record)) {
            ++record;
            continue;
        }
        // The log line gives the image's own size, without the ring.
        const TRect image = InsideRing((*record)->placement);
        LogMessage(
            TString::Format("TTextureAtlasData::BuildPage: [%s] (%dx%d) is larger than any page; left out",
                AsTextureImage(*record).name, image.right - image.left, image.bottom - image.top));
        DeleteRecord(*record);
        // erase returns the next record, so the iterator must not be advanced as well.
        record = m_pending.erase(record);
    }
}

bool TTextureAtlasData::PackPage(int32_t& width, int32_t& height, unsigned& placed)
{
    EstimatePageSize(m_pending, width, height);
    for (;;) {
        // The packer reorders m_pending with the placed records in front, which is why later steps
        // can work on the first placed entries.
        placed = PackAtlasRects(TRect(0, 0, width, height), m_pending);
        if (placed == m_pending.size() || height >= kMaxPageSide) {
            return true;
        }
        // The shorter side grows, and the width on a tie, so a page moves towards a square: 64 x
        // 40 goes to 64 x 42, then 64 x 44.
        if (width <= height) {
            width = GrowPageSide(width);
        } else {
            height = GrowPageSide(height);
        }
        // Needed before the next attempt, since a turned record would otherwise enter it with
        // width and height exchanged.
        UnrotateAll(m_pending);
        if (IsStopRequested()) {
            return false;
        }
    }
}

void TTextureAtlasData::EstimatePageSize(
    const std::vector<TImageInfo*>& images, int32_t& width, int32_t& height)
{
    // 64-bit: the total area of many large images passes 32 bits.
    uint64_t area = 0;
    uint64_t largestSide = 0;
    for (const TImageInfo* image : images) {
        const uint64_t w = AtlasNode::WidthOf(image->placement);
        const uint64_t h = AtlasNode::HeightOf(image->placement);
        area += w * h;
        largestSide = std::max({largestSide, w, h});
    }
    // The side of a square with the same total area, but never less than the longest image side.
    // Three images of 100 x 50 have an area of 15000, which gives 122 here, 128 after rounding up
    // to a power of two, and a height of 15000 / 128 = 117.
    uint64_t w = std::max(largestSide, uint64_t(std::floor(std::sqrt(double(area)) + 0.5)));
    uint64_t h = w != 0 ? area / w : 0;
    if (!IsPowerOfTwo(w)) {
        w = NextPowerOfTwo(w);
        h = area / w;
    }
    const uint64_t maxSide = kMaxPageSide;
    // More area than one page can hold starts at the largest page at once; what does not fit stays
    // pending for the next page.
    if (w > maxSide) {
        w = h = maxSide;
    }
    // The rounded square root may lie just below the true one, which lets the height pass
    // the width, and with it the largest page side, by one.
    width = int32_t(std::max<uint64_t>(w, kMinPageSide));
    height = int32_t(std::min(std::max<uint64_t>(h, kMinPageSide), maxSide));
}

int32_t TTextureAtlasData::GrowPageSide(int32_t side)
{
    // Rounds to the nearest pixel: 32 becomes 34, and 2000 is capped at 2048. A side of 8 would
    // round back to 8 and never grow, which the minimum side of 32 keeps out of reach.
    const double grown = std::floor(double(side) * kPageGrowth + 0.5);
    return int32_t(std::min(grown, double(kMaxPageSide)));
}

std::shared_ptr<TTexture> TTextureAtlasData::CreatePage(int32_t width, int32_t height)
{
    // The first try comes without a wait, so 1000 tries sleep 999 times. A count of zero gives
    // null at once.
    for (int attempt = 0; attempt < m_pageCreateTries; ++attempt) {
        if (attempt > 0) {
            SleepOneMillisecond();
            if (IsStopRequested()) {
                return nullptr;
            }
        }
        std::shared_ptr<TTexture> page = TSurfaceTexture::CreateBlank(width, height, true, 0, true, true);
        if (page != nullptr) {
            return page;
        }
    }
    return nullptr;
}

bool TTextureAtlasData::FillPage(const std::shared_ptr<TTexture>& page, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        TTextureImageInfo& image = AsTextureImage(m_pending[i]);
        image.Validate();
        // From here on the placement is the image without its ring, which is what the copy, the
        // edge repeat and the proxies all expect.
        image.placement = InsideRing(image.placement);
        CopyImage(image, page);
        // Must follow the copy, because it reads the edge pixels back from the page.
        RepeatEdges(image.placement, *page);
        MakeProxies(image, page);
        // Comes after MakeProxies, which still needs the names held by the duplicates that this
        // call deletes.
        DeleteRecord(m_pending[i]);
        m_pending[i] = nullptr;
        AddDone(1, 1);
        if (IsStopRequested()) {
            // The first i + 1 entries are null by now. The others keep their records, which the
            // destructor deletes.
            m_pending.erase(m_pending.begin(), m_pending.begin() + i + 1);
            return false;
        }
    }
    return true;
}

void TTextureAtlasData::CopyImage(TTextureImageInfo& image, const std::shared_ptr<TTexture>& page)
{
    if (image.sourceTexture == nullptr) {
        return;
    }
    const TRect source = image.GetCopyRect();
    if (!image.rotated) {
        image.sourceTexture->CopyTo(image.placement.left, image.placement.top, &source, page);
        return;
    }
    // The two locks inside take the renderer mutex again; holding it across both keeps a
    // draw from slipping in between.
    TMutex* rendererMutex = FindRendererMutex();
    if (rendererMutex != nullptr && !rendererMutex->Lock(TMutex::kWaitForever)) {
        return;
    }
    CopyPixelsRotated(image.placement, page, source, image.sourceTexture);
    if (rendererMutex != nullptr) {
        rendererMutex->Unlock();
    }
}

void TTextureAtlasData::RepeatEdges(const TRect& image, TTexture& page)
{
    // An empty image has no edge to repeat: with bottom equal to top, bottom - 1 would be the row
    // above it.
    if (image.right <= image.left || image.bottom <= image.top) {
        return;
    }
    // Page locks take the renderer mutex; holding it across the lock keeps a draw out.
    TMutex* rendererMutex = FindRendererMutex();
    if (rendererMutex != nullptr && !rendererMutex->Lock(TMutex::kWaitForever)) {
        return;
    }
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (page.Lock(pixels, pitch, TTexture::kLockReadWrite)) {
        const auto at = [pixels, pitch](int32_t x, int32_t y) -> uint32_t& {
            // The pitch counts pixels, not bytes.
            return pixels[std::size_t(y) * pitch + std::size_t(x)];
        };
        const int32_t width = int32_t(page.GetWidth());
        const int32_t height = int32_t(page.GetHeight());
        // Rows first, then whole columns, so that the corners repeat the corner pixels.
        for (int32_t ring = 1; ring <= kEdgeRing; ++ring) {
            for (int32_t x = image.left; x < image.right; ++x) {
                // An image placed against the page border has no room for the ring on that side,
                // so every write is checked against the page.
                if (image.top - ring >= 0) {
                    at(x, image.top - ring) = at(x, image.top);
                }
                if (image.bottom - 1 + ring < height) {
                    at(x, image.bottom - 1 + ring) = at(x, image.bottom - 1);
                }
            }
        }
        // The column pass covers the ring rows too. For an image at (1, 1), pixel (1, 0) already
        // repeats (1, 1) from the row pass, so (0, 0) takes that same corner colour.
        const int32_t top = std::max(image.top - kEdgeRing, 0);
        const int32_t bottom = std::min(image.bottom + kEdgeRing, height);
        for (int32_t ring = 1; ring <= kEdgeRing; ++ring) {
            for (int32_t y = top; y < bottom; ++y) {
                if (image.left - ring >= 0) {
                    at(image.left - ring, y) = at(image.left, y);
                }
                if (image.right - 1 + ring < width) {
                    at(image.right - 1 + ring, y) = at(image.right - 1, y);
                }
            }
        }
        page.Unlock();
    }
    if (rendererMutex != nullptr) {
        rendererMutex->Unlock();
    }
}

void TTextureAtlasData::MakeProxies(TTextureImageInfo& image, const std::shared_ptr<TTexture>& page)
{
    const char* const kBuildOptions = "slow,proxyload";
    // The build options were added to find the source and are taken off again, so the proxy
    // carries the name that others ask for.
    if (std::shared_ptr<TTexture> proxy = TProxyTexture::Create(
            RemoveAssetOptions(image.name, kBuildOptions), image.placement, page, image.rotated)) {
        m_proxies.push_back(std::move(proxy));
    }
    // Each repeated frame gets a proxy under its own name, over the same rectangle and with the
    // same turn as the packed frame.
    const auto duplicates = m_duplicates.equal_range(&image);
    for (auto entry = duplicates.first; entry != duplicates.second; ++entry) {
        if (std::shared_ptr<TTexture> proxy
            = TProxyTexture::Create(RemoveAssetOptions(entry->second->name, kBuildOptions), image.placement,
                page, image.rotated)) {
            m_proxies.push_back(std::move(proxy));
        }
    }
}

void TTextureAtlasData::CopyPixelsRotated(const TRect& destination, std::shared_ptr<TTexture> page,
    const TRect& source, std::shared_ptr<TTexture> sourceTexture)
{
    if (page == nullptr || sourceTexture == nullptr) {
        return;
    }
    uint32_t* from = nullptr;
    uint32_t fromPitch = 0;
    // The source is locked first and unlocked last; after this point no path returns early.
    if (!sourceTexture->Lock(from, fromPitch, TTexture::kLockReadOnly)) {
        return;
    }
    int32_t w = source.right - source.left;
    int32_t h = source.bottom - source.top;
    const int32_t sourceWidth = int32_t(sourceTexture->GetWidth());
    const int32_t sourceHeight = int32_t(sourceTexture->GetHeight());
    const int32_t pageWidth = int32_t(page->GetWidth());
    const int32_t pageHeight = int32_t(page->GetHeight());
    const TString fileName = sourceTexture->GetFileName();
    if (source.right > sourceWidth) {
        LogMessage(
            TString::Format("TTextureAtlasData::CopyPixelsRotated given bad source rect. [%s]", fileName));
        w = sourceWidth - source.left;
    }
    if (source.bottom > sourceHeight) {
        LogMessage(
            TString::Format("TTextureAtlasData::CopyPixelsRotated given bad source rect. [%s]", fileName));
        h = sourceHeight - source.top;
    }
    // The turn exchanges the axes, so the source width is measured against the page height and the
    // source height against the page width.
    if (destination.top + w > pageHeight) {
        LogMessage(
            TString::Format("TTextureAtlasData::CopyPixelsRotated given bad dest rect. [%s]", fileName));
        w = pageHeight - destination.top;
    }
    if (destination.left + h > pageWidth) {
        LogMessage(
            TString::Format("TTextureAtlasData::CopyPixelsRotated given bad dest rect. [%s]", fileName));
        h = pageWidth - destination.left;
    }
    // Negative corners would read or write before the pictures.
    const bool inside = source.left >= 0 && source.top >= 0 && destination.left >= 0 && destination.top >= 0;
    uint32_t* to = nullptr;
    uint32_t toPitch = 0;
    // Clamping can leave w or h at zero or below when a corner lies past the edge; then the page
    // is not locked and nothing is copied.
    if (inside && w > 0 && h > 0 && page->Lock(to, toPitch, TTexture::kLockReadWrite)) {
        for (int32_t r = 0; r < h; ++r) {
            const uint32_t* row = from + std::size_t(source.top + r) * fromPitch + std::size_t(source.left);
            for (int32_t c = 0; c < w; ++c) {
                const std::size_t x = std::size_t(destination.left + r);
                // A source row runs up a page column. With a 3 x 2 source and the destination at
                // (10, 20), pixel (0, 0) lands on (10, 22), (2, 0) on (10, 20) and (0, 1) on (11,
                // 22).
                const std::size_t y = std::size_t(destination.top + w - 1 - c);
                to[y * toPitch + x] = row[c];
            }
        }
        page->Unlock();
    }
    sourceTexture->Unlock();
}

void TTextureAtlasData::KeepPagePixels(const std::shared_ptr<TTexture>& page, std::vector<uint32_t>& copy)
{
    const uint32_t width = page->GetWidth();
    const uint32_t height = page->GetHeight();
    copy.assign(std::size_t(width) * height, 0);
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!page->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        return;
    }
    for (uint32_t row = 0; row < height; ++row) {
        // The copy is stored without gaps, while texture rows lie a pitch apart: with width 100
        // and pitch 128, row 2 is read from pixel 256 and written to pixel 200. Each pixel takes 4
        // bytes.
        std::memcpy(copy.data() + std::size_t(row) * width, pixels + std::size_t(row) * pitch,
            std::size_t(width) * 4);
    }
    page->Unlock();
}

void TTextureAtlasData::GiveUpImages(unsigned count, const char* reason)
{
    // The count may exceed the list; both this loop and the erase stop at its end.
    for (unsigned i = 0; i < count && i < m_pending.size(); ++i) {
        LogMessage(TString::Format(
            "TTextureAtlasData::BuildPage: [%s] left out (%s)", AsTextureImage(m_pending[i]).name, reason));
        DeleteRecord(m_pending[i]);
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::min<std::size_t>(count, m_pending.size()));
}

void TTextureAtlasData::DeleteRecord(TImageInfo* record)
{
    // The entries are found by the record's address, so they must go before it is freed. A later
    // record given the same address would otherwise inherit them.
    const auto duplicates = m_duplicates.equal_range(record);
    for (auto entry = duplicates.first; entry != duplicates.second; ++entry) {
        delete entry->second;
    }
    m_duplicates.erase(duplicates.first, duplicates.second);
    delete record;
}

// ---- device loss ---------------------------------------------------------------------------

void TTextureAtlasData::ReleasePages()
{
    for (const std::shared_ptr<TTexture>& page : m_pages) {
        // Only the device side is dropped; the page objects, their kept copies and the proxies
        // stay.
        page->ReleaseDeviceObjects();
    }
}

void TTextureAtlasData::RestorePages()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        TTexture& page = *m_pages[i];
        page.RestoreDeviceObjects();
        const std::vector<uint32_t>* copy = GetPagePixels(i);
        const uint32_t width = page.GetWidth();
        const uint32_t height = page.GetHeight();
        // A copy smaller than the page would be read past its end, so such a page is skipped and
        // the loop goes on with the next.
        if (copy == nullptr || copy->size() < std::size_t(width) * height) {
            continue;
        }
        uint32_t* pixels = nullptr;
        uint32_t pitch = 0;
        if (!page.Lock(pixels, pitch, TTexture::kLockWriteAll)) {
            continue;
        }
        for (uint32_t row = 0; row < height; ++row) {
            // The reverse of KeepPagePixels: rows without gaps go back to rows a pitch apart.
            std::memcpy(pixels + std::size_t(row) * pitch, copy->data() + std::size_t(row) * width,
                std::size_t(width) * 4);
        }
        page.Unlock();
    }
}

const std::vector<uint32_t>* TTextureAtlasData::GetPagePixels(std::size_t page) const
{
    if (page >= m_pagePixels.size() || m_pagePixels[page].empty()) {
        return nullptr;
    }
    // Points into m_pagePixels, so adding another page can invalidate it.
    return &m_pagePixels[page];
}

} // namespace Velt
