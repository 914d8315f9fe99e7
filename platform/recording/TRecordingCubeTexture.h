#pragma once

#include "core/graphics/device/TDeviceCubeTexture.h"

#include <memory>
#include <vector>

namespace Velt {

class TRecordingSurface;

// A cube texture of the recording device: one memory surface per face and level. Its
// number names it in the recorded calls ("cube1", "cube2", ...).
class TRecordingCubeTexture : public TDeviceCubeTexture {
public:
    TRecordingCubeTexture(int number, const TSurfaceDesc& level0, uint32_t levels);

    uint32_t GetLevelCount() const override { return m_levelCount; }
    HRESULT GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const override;
    HRESULT LockRect(
        TCubeMapFace face, uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags) override;
    HRESULT UnlockRect(TCubeMapFace face, uint32_t level) override;

    int GetNumber() const { return m_number; }
    // Null for a face or level that does not exist.
    TRecordingSurface* GetFace(TCubeMapFace face, uint32_t level) const;

private:
    int m_number;
    uint32_t m_levelCount;
    std::vector<std::shared_ptr<TRecordingSurface>> m_surfaces; // face after face, levels within
};

} // namespace Velt
