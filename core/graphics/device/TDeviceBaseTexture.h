#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

namespace Velt {

// What every device texture is, whatever its shape: the thing bound at a texture stage.
class TDeviceBaseTexture {
public:
    virtual ~TDeviceBaseTexture() = default;

    virtual uint32_t GetLevelCount() const = 0;
};

} // namespace Velt
