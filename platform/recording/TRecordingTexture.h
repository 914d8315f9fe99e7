#pragma once

#include "core/graphics/device/TDeviceTexture.h"

#include <memory>
#include <vector>

namespace Velt {

class TRecordingSurface;

// A texture of the recording device: one memory surface per mipmap level. Its number
// names it in the recorded calls ("tex1", "tex2", ...).
class TRecordingTexture : public TDeviceTexture {
public:
    TRecordingTexture(int number, const TSurfaceDesc& level0, uint32_t levels);

    uint32_t GetLevelCount() const override;
    HRESULT GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const override;
    HRESULT LockRect(uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags) override;
    HRESULT UnlockRect(uint32_t level) override;
    HRESULT GetSurfaceLevel(uint32_t level, std::shared_ptr<TDeviceSurface>& surface) override;
    void PreLoad() override {}

    int GetNumber() const { return m_number; }
    TRecordingSurface* GetLevel(uint32_t level) const;

private:
    int m_number;
    std::vector<std::shared_ptr<TRecordingSurface>> m_levels;
};

} // namespace Velt
