#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>

namespace Velt {

// Bits per pixel and channel masks of a device format; 0 bits for a format the engine
// does not convert (A8R3G3B2, depth formats, unknown).
struct TPixelFormatInfo {
    uint32_t bits = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
};

TPixelFormatInfo GetPixelFormatInfo(TDeviceFormat format);

// The two directions between engine pixels (32-bit 0xAARRGGBB, rows of width pixels) and
// a locked surface of the description's size and format.
//
// ConvertPixels writes width x height pixels into the surface: each 8-bit channel becomes
// the top bits of its field; without alpha the alpha field is set whole (opaque). A
// picture smaller than the surface gets one texel of border, so that filtering at its
// edge picks up no undefined texels: the last pixel of each row is repeated to its right
// and the last row is repeated below. A format that cannot be converted writes nothing
// and still succeeds. A picture larger than the surface is cut to the surface.
bool ConvertPixels(const TLockedRect& locked, const TSurfaceDesc& desc, uint32_t width, uint32_t height,
    bool alpha, const uint32_t* pixels);
// ExtractSurface reads width x height pixels of the surface (cut to the surface) into
// engine pixels: each field's top bit becomes bit 7 of its channel; alpha is 255 without
// alpha and for 24-bit formats. False (logged) for a format that cannot be converted.
bool ExtractSurface(const TSurfaceDesc& desc, uint32_t width, uint32_t height, bool alpha, uint32_t* pixels,
    const TLockedRect& locked);

} // namespace Velt
