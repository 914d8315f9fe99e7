#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Velt {

// The settings the framework creates or changes its device with.
struct TDeviceSettings {
    // The display the window is shown on (0: the primary one).
    int adapter = 0;
    int backBufferWidth = 640;
    int backBufferHeight = 480;
    int backBufferCount = 1;
    // 2, 4 or 6 samples; anything else is no multisampling.
    int multisampleSamples = 0;
    bool windowed = true;
    // 1: wait for the vertical retrace at every present; 0: present at once.
    int presentInterval = 0;
    // Device objects are also made from other threads (the asset loader).
    bool multithreaded = false;
    // The back buffer may be read back (only without multisampling).
    bool lockableBackBuffer = false;
};

// A format that the device makes textures in, with the usage bits it allows with it
// (kUsageRenderTarget, kUsageDynamic, kUsageAutoGenMipmap).
struct TTextureFormatSupport {
    TDeviceFormat format = TDeviceFormat::kUnknown;
    uint32_t usages = 0;
};

// What the device can do, for the engine's acceptance test.
struct TDeviceFeatures {
    // Whether textures of the format can be made with every one of the usage bits.
    bool SupportsTextureFormat(TDeviceFormat format, uint32_t usage) const
    {
        for (const TTextureFormatSupport& offered : textureFormats) {
            if (offered.format == format) {
                return (usage & ~offered.usages) == 0;
            }
        }
        return false;
    }

    bool alphaTestGreaterEqual = false;
    bool alphaBlending = false;
    bool textureWrapAndMipmap = false;
    bool renderTargetTextures = false;
    bool dynamicTextures = false;
    // Shader models in the usual packed form: major << 8 | minor (0x104 is 1.4).
    int pixelShaderVersion = 0;
    int vertexShaderVersion = 0;
    // The back buffer has 8 bits of red, green and blue (and no alpha needed).
    bool backBufferX8R8G8B8 = false;
    // The texture formats the device makes.
    std::vector<TTextureFormatSupport> textureFormats;
};

// The size and sample count of the back buffer the device got.
struct TBackBufferDesc {
    int width = 0;
    int height = 0;
    int multisampleSamples = 0;
};

} // namespace Velt
