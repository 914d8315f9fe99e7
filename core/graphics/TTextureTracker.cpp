#include "core/graphics/TTextureTracker.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"

#include <algorithm>
#include <cstdint>

namespace Velt {

namespace {

// Width x height x 4 of the key's device texture, from the size the texture was made with,
// so that no device call is needed per use.
uint32_t BytesOf(TTexture& key)
{
    if (key.GetDeviceTexture() == nullptr || !key.IsKindOf(&TSurfaceTexture::ClassId)) {
        return 0;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    static_cast<TSurfaceTexture&>(key).GetTextureSize(width, height);
    const uint64_t bytes = uint64_t(width) * height * 4;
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
    std::shared_ptr<TTexture> frame;
    const std::shared_ptr<TTexture>& key = TProxyTexture::StorageOf(texture, frame);
    if (key == nullptr) {
        return; // nothing that would be uploaded
    }
    // Without a budget nothing is ever resident: the search is skipped.
    const auto found = m_lru.empty() ? m_index.end() : m_index.find(key);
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
