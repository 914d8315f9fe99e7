#pragma once

#include "core/foundation/TColor.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TTexture;

// The device state that the renderer wants, or that the device is known to have. The back
// end compares a wanted record with the applied one before each draw and sends only the
// differences. An invalidated record holds placeholders that never equal a real setting,
// so the next comparison sends everything.
class TRenderState {
public:
    static constexpr int kSamplerCount = 8;

    struct TAddress {
        int32_t u;
        int32_t v;
    };

    // Built invalidated.
    TRenderState();

    // Every field back to its placeholder; the textures become the null texture and the
    // light list is emptied.
    void Invalidate();

    int32_t shadeMode;               // 1 flat, 2 Gouraud, 3 toon path, 4 wireframe
    int32_t blendMode;               // 0 to 6
    int32_t textureFilter;           // 0 point, 1 linear (sampler 0)
    TAddress address[kSamplerCount]; // 1 wrap, 2 mirror, other clamp
    int32_t cullMode;                // 1 none, 2 clockwise, 3 counter-clockwise
    std::shared_ptr<TTexture> texture;
    // Applied record only: what stage 0 really holds, the texture itself or a proxy's
    // parent; texture keeps it alive.
    TTexture* boundTexture = nullptr;
    int32_t depthWrite;
    int32_t depthTest;
    int32_t colorWrite;
    int32_t alphaWrite;
    uint32_t alphaRef; // a byte; 0 turns the alpha test off
    std::shared_ptr<TTexture> rampTexture;
    std::vector<TLight> lights;
    TColor ambient;
    TMaterial material;
};

} // namespace Velt
