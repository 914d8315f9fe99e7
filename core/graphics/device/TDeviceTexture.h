#pragma once

#include "core/foundation/TRect.h"
#include "core/graphics/device/TDeviceBaseTexture.h"

#include <cstddef>
#include <memory>

namespace Velt {

class TDeviceSurface;

// A device texture with its chain of mipmap levels. Held by shared pointer.
class TDeviceTexture : public TDeviceBaseTexture {
public:
    virtual HRESULT GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const = 0;
    virtual HRESULT LockRect(uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags) = 0;
    virtual HRESULT UnlockRect(uint32_t level) = 0;
    virtual HRESULT GetSurfaceLevel(uint32_t level, std::shared_ptr<TDeviceSurface>& surface) = 0;
    // Asks a managed texture to move into video memory now.
    virtual void PreLoad() = 0;
    // PreLoad in parts: moves about the given bytes of pixels (at least one part) into video
    // memory and answers true once the whole texture is there or nothing is left to move. A
    // texture drawn before then moves the rest first, so that no draw shows it half moved.
    // A device that cannot move a texture in parts moves it whole.
    virtual bool PreLoadPart(std::size_t bytes)
    {
        (void)bytes;
        PreLoad();
        return true;
    }
};

} // namespace Velt
