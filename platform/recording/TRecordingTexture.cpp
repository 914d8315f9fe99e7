/*
 * Builds the mipmap chain as separate memory surfaces and forwards each per-level call to the
 * surface of that level. The lock flag lives in the surface, so levels lock independently of one
 * another.
 */
#include "platform/recording/TRecordingTexture.h"

#include "platform/recording/TRecordingSurface.h"

#include <algorithm>

namespace Velt {

namespace {

// Counts the halvings of the longer side down to 1: 8x4 goes 8, 4, 2, 1 and gives 4 levels.
uint32_t FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

} // namespace

TRecordingTexture::TRecordingTexture(int number, const TSurfaceDesc& level0, uint32_t levels)
    : m_number(number)
{
    const uint32_t count = levels == 0 ? FullChainLength(level0.width, level0.height) : levels;
    TSurfaceDesc desc = level0;
    for (uint32_t i = 0; i < count; ++i) {
        m_levels.push_back(std::make_shared<TRecordingSurface>(desc));
        // The shorter side stays at 1 while the longer one goes on halving: after 4x2 come 2x1 and
        // 1x1. An explicit count beyond the full chain adds more 1x1 levels.
        desc.width = std::max(1u, desc.width / 2);
        desc.height = std::max(1u, desc.height / 2);
    }
}

uint32_t TRecordingTexture::GetLevelCount() const
{
    return uint32_t(m_levels.size());
}

TRecordingSurface* TRecordingTexture::GetLevel(uint32_t level) const
{
    return level < m_levels.size() ? m_levels[level].get() : nullptr;
}

HRESULT TRecordingTexture::GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const
{
    const TRecordingSurface* surface = GetLevel(level);
    return surface != nullptr ? surface->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT TRecordingTexture::LockRect(uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags)
{
    TRecordingSurface* surface = GetLevel(level);
    return surface != nullptr ? surface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT TRecordingTexture::UnlockRect(uint32_t level)
{
    TRecordingSurface* surface = GetLevel(level);
    return surface != nullptr ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

HRESULT TRecordingTexture::GetSurfaceLevel(uint32_t level, std::shared_ptr<TDeviceSurface>& surface)
{
    if (level >= m_levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    // The caller shares ownership of the level itself, so writes through this pointer show up in
    // the texture.
    surface = m_levels[level];
    return D3D_OK;
}

} // namespace Velt
