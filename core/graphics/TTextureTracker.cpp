#include "core/graphics/TTextureTracker.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureLinks.h"
#include "core/graphics/device/RenderDeviceTypes.h"
#include "core/graphics/device/TDeviceTexture.h"

#include <algorithm>
#include <cstdint>

namespace Velt {

namespace {

// The texture whose storage a draw with this texture really loads: a surface texture
// stands for itself, a proxy for its parent, an animated texture for the parent of its
// current frame (given, as the caller keeps it) when that frame is a proxy. Anything else
// has none. The key is one of the references the texture or the frame holds, not a copy.
const std::shared_ptr<TTexture>& StorageKeyOf(
    const std::shared_ptr<TTexture>& texture, const std::shared_ptr<TTexture>& currentFrame)
{
    if (currentFrame != nullptr) {
        return TProxyTexture::GetParentOf(*currentFrame);
    }
    const std::shared_ptr<TTexture>& parent = TProxyTexture::GetParentOf(*texture);
    if (parent != nullptr || texture->GetDeviceTexture() == nullptr) {
        return parent;
    }
    return texture;
}

// Width x height x 4 of the key's device texture.
uint32_t BytesOf(TTexture& key)
{
    TDeviceTexture* storage = key.GetDeviceTexture();
    TSurfaceDesc desc;
    if (storage == nullptr || !Succeeded(storage->GetLevelDesc(0, desc))) {
        return 0;
    }
    const uint64_t bytes = uint64_t(desc.width) * desc.height * 4;
    return uint32_t(std::min<uint64_t>(bytes, UINT32_MAX));
}

} // namespace

TTextureTracker* TTextureTracker::GetInstance()
{
    static TTextureTracker instance;
    return &instance;
}

TTextureTracker::TTextureTracker() = default;

TTextureTracker::~TTextureTracker() = default;

void TTextureTracker::BeginFrame()
{
    const int32_t budget = GetSetting(TSettingKeys::kVirtualVram, TString()).ToInt();
    if (budget != m_budgetBytes) {
        m_budgetBytes = budget;
        Clear();
    }
    m_frameBytes = 0;
}

void TTextureTracker::Touch(const std::shared_ptr<TTexture>& texture)
{
    if (texture == nullptr) {
        return;
    }
    const std::shared_ptr<TTexture> frame = TTextureLinks::CurrentFrameOf(*texture);
    const std::shared_ptr<TTexture>& key = StorageKeyOf(texture, frame);
    if (key == nullptr) {
        return; // nothing that would be uploaded
    }
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        // Resident: only its place in the order changes. It keeps the size it was counted
        // with, so that the total stays the sum of the entries.
        m_lru.splice(m_lru.begin(), m_lru, found->second);
        return;
    }
    const uint32_t bytes = BytesOf(*key);
    m_frameBytes += bytes;
    if (int64_t(bytes) > int64_t(m_budgetBytes)) {
        // Larger than the whole memory (every texture is, without a budget): it would push
        // out everything and then itself.
        if (!m_lru.empty()) {
            Clear();
        }
        return;
    }
    m_lru.push_front(Entry{key, bytes});
    m_index.emplace(key, m_lru.begin());
    m_totalBytes += bytes;
    EvictOverBudget();
}

void TTextureTracker::EvictOverBudget()
{
    while (m_totalBytes > m_budgetBytes && !m_lru.empty()) {
        const Entry& oldest = m_lru.back();
        m_index.erase(oldest.texture);
        m_totalBytes -= oldest.bytes;
        m_lru.pop_back();
    }
}

void TTextureTracker::Clear()
{
    m_index.clear();
    m_lru.clear();
    m_totalBytes = 0;
}

} // namespace Velt
