#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

namespace Velt {

// The formats of the OpenGL device. Its textures and plain surfaces keep four 8-bit
// channels (an opaque format ignores the alpha), whatever their usage; its depth buffers
// keep 16 or 32 bits. Header only: the application framework reports the same formats
// for the device before the device is made.
inline constexpr TDeviceFormat kGlColorFormats[] = {TDeviceFormat::kA8R8G8B8, TDeviceFormat::kX8R8G8B8};

constexpr bool IsGlColorFormat(TDeviceFormat format)
{
    for (TDeviceFormat color : kGlColorFormats) {
        if (color == format) {
            return true;
        }
    }
    return false;
}

constexpr bool IsGlDepthFormat(TDeviceFormat format)
{
    return format == TDeviceFormat::kD16 || format == TDeviceFormat::kD32;
}

} // namespace Velt
