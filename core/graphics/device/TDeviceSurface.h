#pragma once

#include "core/foundation/TRect.h"
#include "core/graphics/device/RenderDeviceTypes.h"

namespace Velt {

// A two-dimensional block of device pixels: a texture level, a render target, a depth
// buffer or a system-memory copy. Held by shared pointer; the device keeps its own
// reference to what it uses.
class TDeviceSurface {
public:
    virtual ~TDeviceSurface() = default;

    virtual HRESULT GetDesc(TSurfaceDesc& desc) const = 0;
    // rect null locks the whole surface; flags are the kLock bits.
    virtual HRESULT LockRect(TLockedRect& locked, const TRect* rect, uint32_t flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

} // namespace Velt
