/*
 * Keeps a cube texture in memory as one surface per face and level, and passes locks and
 * descriptions on to the surface asked for. The constructor fixes the order of the surfaces;
 * GetFace relies on that order and is the one place where face and level are checked.
 */
#include "platform/recording/TRecordingCubeTexture.h"

#include "platform/recording/TRecordingSurface.h"

#include <algorithm>

namespace Velt {

namespace {

uint32_t FullChainLength(uint32_t edge)
{
    // An edge of 8 gives 4 levels (8, 4, 2, 1) and an edge of 5 gives 3 (5, 2, 1), since halves
    // are rounded down.
    uint32_t levels = 1;
    for (uint32_t side = edge; side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

} // namespace

TRecordingCubeTexture::TRecordingCubeTexture(int number, const TSurfaceDesc& level0, uint32_t levels)
    : m_number(number), m_levelCount(levels == 0 ? FullChainLength(level0.width) : levels)
{
    for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
        TSurfaceDesc desc = level0;
        for (uint32_t level = 0; level < m_levelCount; ++level) {
            m_surfaces.push_back(std::make_shared<TRecordingSurface>(desc));
            desc.width = std::max(1u, desc.width / 2);
            desc.height = std::max(1u, desc.height / 2);
        }
    }
}

TRecordingSurface* TRecordingCubeTexture::GetFace(TCubeMapFace face, uint32_t level) const
{
    const uint32_t faceIndex = uint32_t(face);
    if (faceIndex >= kCubeMapFaceCount || level >= m_levelCount) {
        return nullptr;
    }
    // With 4 levels, level 1 of face 2 is at 2 * 4 + 1 = 9.
    return m_surfaces[faceIndex * m_levelCount + level].get();
}

HRESULT TRecordingCubeTexture::GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const
{
    // The faces are built from the same description, so one answers for all.
    const TRecordingSurface* surface = GetFace(TCubeMapFace::kPositiveX, level);
    return surface != nullptr ? surface->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT TRecordingCubeTexture::LockRect(
    TCubeMapFace face, uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags)
{
    TRecordingSurface* surface = GetFace(face, level);
    return surface != nullptr ? surface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT TRecordingCubeTexture::UnlockRect(TCubeMapFace face, uint32_t level)
{
    TRecordingSurface* surface = GetFace(face, level);
    return surface != nullptr ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

} // namespace Velt
