#pragma once

#include "core/foundation/TRect.h"
#include "core/graphics/device/TDeviceBaseTexture.h"

namespace Velt {

// A device cube texture: six square faces, each with the same chain of mipmap levels.
// Held by shared pointer.
class TDeviceCubeTexture : public TDeviceBaseTexture {
public:
    virtual HRESULT GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const = 0;
    // rect null locks the whole face level; flags are the kLock bits.
    virtual HRESULT LockRect(
        TCubeMapFace face, uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags)
        = 0;
    virtual HRESULT UnlockRect(TCubeMapFace face, uint32_t level) = 0;
};

} // namespace Velt
