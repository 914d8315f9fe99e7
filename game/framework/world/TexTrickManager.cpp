/*
 * Makes outline and grey copies of textures and shares them through two maps from key to weak
 * pointer. A request looks in its map, runs the matching static builder on a miss and stores the
 * result through Keep, where an entry that is still alive wins over a newer one. Outlines can also
 * be made over several calls by a returned function that finishes through the same Keep. The
 * static entry points find the manager through a list that the constructor and destructor
 * maintain.
 */
#include "game/framework/world/TexTrickManager.h"

#include "core/foundation/Log.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/OutlineBuilder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Velt;

namespace {

// Every live manager, oldest first; the instance is the only one.
std::vector<TexTrickManager*> s_liveManagers;
// The wrong count has been reported since the count last changed.
bool s_wrongCountLogged = false;

const int kGreyCreationAttempts = 3;

// The grids of the outlines built at once (on the main thread only), kept from outline to
// outline.
OutlineBuilder::Grid s_maskGrid;
OutlineBuilder::Grid s_spareGrid;

// Loads the source when it is not loaded yet; false (logged) inside a draw block, where a
// lock can not be taken and waiting for the block's end would never end.
bool PrepareSource(const std::shared_ptr<TTexture>& source, const char* builder)
{
    if (source->GetLoadState() == TAsset::kNotLoaded) {
        source->LoadAndWait();
    }
    TRenderer* renderer = TRenderer::GetInstance();
    // Without a renderer there is no draw block to be in, so building goes ahead.
    if (renderer != nullptr && renderer->IsInDrawBlock()) {
        LogMessage(TString::Format("TexTrickManager::%s: called inside a draw block; nothing built for %s",
            builder, source->GetFileName()));
        return false;
    }
    return true;
}

// The pixels of a locked texture; the pitch counts pixels.
struct LockedPixels {
    std::uint32_t* pixels = nullptr;
    std::uint32_t pitch = 0;

    // The row is widened before the multiplication, so the index is not computed in 32 bits where
    // std::size_t is larger.
    std::uint32_t& At(int x, int y) const { return pixels[std::size_t(y) * pitch + std::size_t(x)]; }
};

// Locks the source for reading and the derived texture for writing; false, with neither
// left locked, when either lock fails.
bool LockBoth(TTexture& source, TTexture& derived, LockedPixels& from, LockedPixels& to)
{
    if (!source.Lock(from.pixels, from.pitch, TTexture::kLockReadOnly)) {
        // A picture that cannot be read (its page or file lost) leaves the copy blank.
        LogMessage(TString::Format(
            "TexTrickManager: the pixels of %s cannot be read; its copy stays blank", source.GetFileName()));
        return false;
    }
    if (!derived.Lock(to.pixels, to.pitch, TTexture::kLockWriteAll)) {
        // The source was locked first and has to be released here, because the caller unlocks
        // nothing after a false.
        source.Unlock();
        return false;
    }
    return true;
}

std::shared_ptr<TTexture> CreateDerived(int width, int height)
{
    return TTexture::CreateBlank(width, height, true, TSurfaceTexture::kUsageDynamic);
}

} // namespace

TexTrickManager::TexTrickManager() : m_resetListener(this)
{
    s_liveManagers.push_back(this);
    // The count has just changed, so the next wrong count is worth one new log line.
    s_wrongCountLogged = false;
}

TexTrickManager::~TexTrickManager()
{
    m_greyCache.clear();
    m_outlineCache.clear();
    // The find cannot miss: the constructor entered this object, and copying is deleted.
    s_liveManagers.erase(std::find(s_liveManagers.begin(), s_liveManagers.end(), this));
    s_wrongCountLogged = false;
}

TexTrickManager* TexTrickManager::GetInstance()
{
    if (s_liveManagers.size() == 1) {
        return s_liveManagers.front();
    }
    if (!s_wrongCountLogged) {
        LogMessage("Instance count for TexTrickManager != 1!");
        s_wrongCountLogged = true;
    }
    return nullptr;
}

bool TexTrickManager::Exists()
{
    return !s_liveManagers.empty();
}

std::shared_ptr<TTexture> TexTrickManager::GetOutline(
    const TString& name, const std::shared_ptr<TTexture>& texture)
{
    if (texture == nullptr) {
        return nullptr;
    }
    if (texture->IsKindOf(&TAnimatedTexture::ClassId)) {
        return texture;
    }
    // A caller's own name also serves as the texture name looked up after a device reset. If no
    // texture is found under it, Rebuild empties the entry and the next request builds the outline
    // again.
    const TString key = name.IsEmpty() ? texture->GetFileName() : name;
    return GetCached(m_outlineCache, key, texture, &BuildOutlineTexture);
}

std::shared_ptr<TTexture> TexTrickManager::FetchOutline(const std::shared_ptr<TTexture>& texture)
{
    TexTrickManager* tricks = GetInstance();
    return tricks != nullptr ? tricks->GetOutline(TString(), texture) : nullptr;
}

TexTrickManager::OutlineMaking TexTrickManager::FetchOutlineInBands(const std::shared_ptr<TTexture>& texture)
{
    TexTrickManager* tricks = GetInstance();
    if (tricks == nullptr) {
        return nullptr;
    }
    // Indexing the map adds an empty entry for a new name, and an empty weak pointer counts as
    // expired, so a first request and an outline that was let go take the same path.
    const bool inBands = texture != nullptr && !texture->IsKindOf(&TAnimatedTexture::ClassId)
        && !texture->GetFileName().IsEmpty() && tricks->m_outlineCache[texture->GetFileName()].expired();
    if (!inBands) {
        // The answer is worked out when the function is called, not here, so it is null if there
        // is no longer exactly one manager by then.
        return [texture](std::shared_ptr<TTexture>& outline) {
            outline = FetchOutline(texture);
            return true;
        };
    }
    // The grids shared by the one-go outlines are not passed in, since other outlines may be built
    // between two steps of this one. The shared pointer lets copies of the returned function
    // continue the same work.
    auto builder = std::make_shared<OutlineBuilder>(texture);
    return [builder, key = texture->GetFileName()](std::shared_ptr<TTexture>& outline) {
        if (!builder->Step(kOutlineBandCells)) {
            return false;
        }
        outline = builder->GetOutline();
        // The manager is looked up again because it may have gone since the function was made. The
        // outline is then handed out uncached.
        if (TexTrickManager* now = GetInstance()) {
            outline = Keep(now->m_outlineCache, key, outline);
        }
        return true;
    };
}

std::shared_ptr<TTexture> TexTrickManager::GetGreyscale(
    const TString& /*name*/, const std::shared_ptr<TTexture>& texture)
{
    if (texture == nullptr) {
        return nullptr;
    }
    if (texture->IsKindOf(&TAnimatedTexture::ClassId)) {
        return texture;
    }
    return GetCached(m_greyCache, texture->GetFileName(), texture, &BuildGreyscaleTexture);
}

std::shared_ptr<TTexture> TexTrickManager::GetCached(
    Cache& cache, const TString& key, const std::shared_ptr<TTexture>& texture, Builder build)
{
    // Textures without a name would all meet under the one empty key and get each other's copies.
    if (key.IsEmpty()) {
        return build(texture);
    }
    if (std::shared_ptr<TTexture> cached = cache[key].lock()) {
        return cached;
    }
    // A failed build stores an empty pointer, which reads as a miss, so the next request tries
    // again.
    return Keep(cache, key, build(texture));
}

std::shared_ptr<TTexture> TexTrickManager::Keep(
    Cache& cache, const TString& key, const std::shared_ptr<TTexture>& built)
{
    std::weak_ptr<TTexture>& entry = cache[key];
    // The entry may have been filled since the caller last looked, as when a one-go request
    // overtakes an outline made in bands. Handing out the older texture keeps all holders on one
    // copy.
    if (std::shared_ptr<TTexture> cached = entry.lock()) {
        return cached;
    }
    entry = built;
    return built;
}

void TexTrickManager::RebuildCaches()
{
    Rebuild(m_greyCache, &BuildGreyscaleTexture);
    Rebuild(m_outlineCache, &BuildOutlineTexture);
}

void TexTrickManager::Rebuild(Cache& cache, Builder build)
{
    for (auto& entry : cache) {
        const std::shared_ptr<TTexture> source = TTexture::Get(entry.first);
        // The new texture is owned only by this statement's temporary, so the entry expires as
        // soon as the assignment is done. Holders of an old copy keep it, but the cache no longer
        // leads to it.
        entry.second = source != nullptr ? build(source) : std::shared_ptr<TTexture>();
    }
}

std::shared_ptr<TTexture> TexTrickManager::BuildOutlineTexture(const std::shared_ptr<TTexture>& source)
{
    if (source == nullptr || !PrepareSource(source, "BuildOutlineTexture")) {
        return nullptr;
    }
    OutlineBuilder builder(source, s_maskGrid, s_spareGrid);
    // With the largest possible cell budget one step does the whole outline, so the result of Step
    // is not looked at.
    builder.Step(std::numeric_limits<std::size_t>::max());
    return builder.GetOutline();
}

std::shared_ptr<TTexture> TexTrickManager::BuildGreyscaleTexture(const std::shared_ptr<TTexture>& source)
{
    if (source == nullptr || !PrepareSource(source, "BuildGreyscaleTexture")) {
        return nullptr;
    }
    const int width = int(source->GetWidth());
    const int height = int(source->GetHeight());
    std::shared_ptr<TTexture> grey;
    for (int attempt = 0; attempt < kGreyCreationAttempts && grey == nullptr; ++attempt) {
        grey = CreateDerived(width, height);
    }
    if (grey == nullptr) {
        LogMessage(
            TString::Format("TexTrickManager::BuildGreyscaleTexture: no %d x %d texture for %s after %d "
                            "attempts",
                width, height, source->GetFileName(), kGreyCreationAttempts));
        return nullptr;
    }
    LockedPixels from;
    LockedPixels to;
    if (!LockBoth(*source, *grey, from, to)) {
        // The blank copy is returned rather than null, so it is cached like a finished one and
        // answers later requests while somebody holds it.
        return grey;
    }
    // Columns past the pitch would read into the next row, or past the last one. With a width of
    // 10 and a pitch of 8, columns 8 and 9 become transparent black.
    const int rowLength = std::min(width, int(from.pitch));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = x < rowLength ? from.At(x, y) : 0u;
            // The sum is at most 765, so the level fits in one byte. For example 0x80FF6000 gives
            // (255 + 96 + 0) / 3 = 117, which is 0x75, and is written as 0x80757575.
            const std::uint32_t level
                = (((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu)) / 3u;
            to.At(x, y) = (pixel & 0xFF000000u) | level << 16 | level << 8 | level;
        }
    }
    grey->Unlock();
    source->Unlock();
    return grey;
}
