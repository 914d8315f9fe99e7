/*
 * Backs a surface with one zero-filled byte vector whose rows are packed without padding. LockRect
 * hands out a pointer straight into that vector and sets a flag that UnlockRect clears; a second
 * lock or an unlock without a lock gets D3DERR_INVALIDCALL.
 */
#include "platform/recording/TRecordingSurface.h"

#include <cstddef>

namespace Velt {

TRecordingSurface::TRecordingSurface(const TSurfaceDesc& desc)
    : m_desc(desc),
      m_pitch(desc.width * GetBytesPerPixel(desc.format)),
      m_bytes(std::size_t(m_pitch) * desc.height, 0)
{}

uint32_t TRecordingSurface::GetBytesPerPixel(TDeviceFormat format)
{
    switch (format) {
    case TDeviceFormat::kR8G8B8:
        return 3;
    case TDeviceFormat::kR5G6B5:
    case TDeviceFormat::kX1R5G5B5:
    case TDeviceFormat::kA1R5G5B5:
    case TDeviceFormat::kA4R4G4B4:
    case TDeviceFormat::kA8R3G3B2:
    case TDeviceFormat::kX4R4G4B4:
    case TDeviceFormat::kD16:
        return 2;
    default:
        return 4;
    }
}

HRESULT TRecordingSurface::GetDesc(TSurfaceDesc& desc) const
{
    desc = m_desc;
    return D3D_OK;
}

HRESULT TRecordingSurface::LockRect(TLockedRect& locked, const TRect* rect, uint32_t /*flags*/)
{
    if (m_locked) {
        return D3DERR_INVALIDCALL;
    }
    std::size_t offset = 0;
    if (rect != nullptr) {
        // Right and bottom are exclusive, so they may equal the size, and an empty rectangle
        // passes. A negative right or bottom turns huge in the cast and is refused as well.
        if (rect->left < 0 || rect->top < 0 || uint32_t(rect->right) > m_desc.width
            || uint32_t(rect->bottom) > m_desc.height || rect->left > rect->right
            || rect->top > rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        // At 4 bytes per pixel and a width of 8, left 2 and top 1 give 1 * 32 + 2 * 4 = 40.
        offset = std::size_t(rect->top) * m_pitch + std::size_t(rect->left) * GetBytesPerPixel(m_desc.format);
    }
    m_locked = true;
    locked.pitch = int32_t(m_pitch);
    locked.bits = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT TRecordingSurface::UnlockRect()
{
    if (!m_locked) {
        return D3DERR_INVALIDCALL;
    }
    m_locked = false;
    return D3D_OK;
}

} // namespace Velt
