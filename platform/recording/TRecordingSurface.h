#pragma once

#include "core/graphics/device/TDeviceSurface.h"

#include <cstdint>
#include <vector>

namespace Velt {

// A surface of the recording device: plain memory of width x height pixels of its format.
class TRecordingSurface : public TDeviceSurface {
public:
    explicit TRecordingSurface(const TSurfaceDesc& desc);

    HRESULT GetDesc(TSurfaceDesc& desc) const override;
    HRESULT LockRect(TLockedRect& locked, const TRect* rect, uint32_t flags) override;
    HRESULT UnlockRect() override;

    bool IsLocked() const { return m_locked; }
    uint32_t GetPitch() const { return m_pitch; }
    std::vector<uint8_t>& GetBytes() { return m_bytes; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

    // Bytes per pixel of a format; depth formats count as their size, unknown ones as 4.
    static uint32_t GetBytesPerPixel(TDeviceFormat format);

private:
    TSurfaceDesc m_desc;
    uint32_t m_pitch;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
};

} // namespace Velt
