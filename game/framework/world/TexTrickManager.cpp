#include "game/framework/world/TexTrickManager.h"

#include "core/foundation/Log.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Velt;

namespace {

// Every live manager, oldest first; the instance is the only one.
std::vector<TexTrickManager*> s_liveManagers;
// The wrong count has been reported since the count last changed.
bool s_wrongCountLogged = false;

// Mask alphas below this do not enter the outline.
const std::uint32_t kMaskThreshold = 128;
// A corner neighbour adds what it holds above this.
const int kCornerFloor = 102;
const int kFullAlpha = 255;
const int kDilationPasses = 3;
const int kGreyCreationAttempts = 3;
const std::uint32_t kWhite = 0x00FFFFFFu;

std::uint32_t AlphaOf(std::uint32_t pixel)
{
    return pixel >> 24;
}

// A W x H byte grid, row-major, reading 0 outside: a border of one zero cell on every side
// lets a pass read each cell's neighbours without testing the edges.
class ByteGrid {
public:
    ByteGrid() = default;

    // All zeros at the new size. The memory stays from grid to grid, so that building many
    // outlines does not fault fresh pages in for each.
    void Reset(int width, int height)
    {
        m_width = width;
        m_height = height;
        m_cells.assign(std::size_t(width + 2) * std::size_t(height + 2), 0);
    }

    int At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, int value) { Row(y)[x] = std::uint8_t(value); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Row y from its column 0; columns -1 and Width() are the border's zeros, and so are the
    // rows -1 and Height().
    const std::uint8_t* Row(int y) const
    {
        return m_cells.data() + std::size_t(y + 1) * std::size_t(m_width + 2) + 1;
    }
    std::uint8_t* Row(int y) { return m_cells.data() + std::size_t(y + 1) * std::size_t(m_width + 2) + 1; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_cells;
};

// The grids of the outline being built (outlines are built on the main thread only).
ByteGrid s_maskGrid;
ByteGrid s_spareGrid;

int AboveCornerFloor(int value)
{
    return std::max(0, value - kCornerFloor);
}

// One growing pass: each cell becomes itself plus its edge neighbours plus what its corner
// neighbours hold above kCornerFloor, capped at full alpha.
void Dilate(const ByteGrid& from, ByteGrid& to)
{
    for (int y = 0; y < from.Height(); ++y) {
        const std::uint8_t* above = from.Row(y - 1);
        const std::uint8_t* row = from.Row(y);
        const std::uint8_t* below = from.Row(y + 1);
        std::uint8_t* target = to.Row(y);
        for (int x = 0; x < from.Width(); ++x) {
            const int edges = row[x] + above[x] + below[x] + row[x - 1] + row[x + 1];
            const int corners = AboveCornerFloor(above[x - 1]) + AboveCornerFloor(above[x + 1])
                + AboveCornerFloor(below[x - 1]) + AboveCornerFloor(below[x + 1]);
            target[x] = std::uint8_t(std::min(edges + corners, kFullAlpha));
        }
    }
}

// Loads the source when it is not loaded yet; false (logged) inside a draw block, where a
// lock can not be taken and waiting for the block's end would never end.
bool PrepareSource(const std::shared_ptr<TTexture>& source, const char* builder)
{
    if (source->GetLoadState() == TAsset::kNotLoaded) {
        source->LoadAndWait();
    }
    TRenderer* renderer = TRenderer::GetInstance();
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
    s_wrongCountLogged = false;
}

TexTrickManager::~TexTrickManager()
{
    m_greyCache.clear();
    m_outlineCache.clear();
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
    const TString key = name.IsEmpty() ? texture->GetFileName() : name;
    return GetCached(m_outlineCache, key, texture, &BuildOutlineTexture);
}

std::shared_ptr<TTexture> TexTrickManager::FetchOutline(const std::shared_ptr<TTexture>& texture)
{
    TexTrickManager* tricks = GetInstance();
    return tricks != nullptr ? tricks->GetOutline(TString(), texture) : nullptr;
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
    if (key.IsEmpty()) {
        return build(texture);
    }
    std::weak_ptr<TTexture>& entry = cache[key];
    if (std::shared_ptr<TTexture> cached = entry.lock()) {
        return cached;
    }
    std::shared_ptr<TTexture> built = build(texture);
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
        entry.second = source != nullptr ? build(source) : std::shared_ptr<TTexture>();
    }
}

std::shared_ptr<TTexture> TexTrickManager::BuildOutlineTexture(const std::shared_ptr<TTexture>& source)
{
    if (source == nullptr || !PrepareSource(source, "BuildOutlineTexture")) {
        return nullptr;
    }
    const int sourceWidth = int(source->GetWidth());
    const int sourceHeight = int(source->GetHeight());
    const int width = sourceWidth + 2 * kOutlineMargin;
    const int height = sourceHeight + 2 * kOutlineMargin;
    std::shared_ptr<TTexture> outline = CreateDerived(width, height);
    if (outline == nullptr) {
        return nullptr;
    }
    LockedPixels from;
    LockedPixels to;
    if (!LockBoth(*source, *outline, from, to)) {
        outline->Clear();
        return outline;
    }

    // The mask: source alphas from kMaskThreshold up, placed inside the margin.
    const int rowLength = std::min(sourceWidth, int(from.pitch));
    ByteGrid& grid = s_maskGrid;
    ByteGrid& other = s_spareGrid;
    grid.Reset(width, height);
    other.Reset(width, height);
    for (int y = 0; y < sourceHeight; ++y) {
        for (int x = 0; x < rowLength; ++x) {
            const std::uint32_t alpha = AlphaOf(from.At(x, y));
            if (alpha >= kMaskThreshold) {
                grid.Set(x + kOutlineMargin, y + kOutlineMargin, int(alpha));
            }
        }
    }
    for (int pass = 0; pass < kDilationPasses; ++pass) {
        Dilate(grid, other);
        std::swap(grid, other);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            to.At(x, y) = std::uint32_t(grid.At(x, y)) << 24 | kWhite;
        }
    }
    outline->Unlock();
    source->Unlock();
    return outline;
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
        return grey;
    }
    const int rowLength = std::min(width, int(from.pitch));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = x < rowLength ? from.At(x, y) : 0u;
            const std::uint32_t level
                = (((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu)) / 3u;
            to.At(x, y) = (pixel & 0xFF000000u) | level << 16 | level << 8 | level;
        }
    }
    grey->Unlock();
    source->Unlock();
    return grey;
}
