#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TDeviceTexture;
class TTexture;

// What the renderer needs to know of the texture kinds: a proxy texture draws from a
// rectangle of its parent, an animated texture shows one frame texture, a surface texture
// owns the device texture, and textures are found by name through the asset registry.
// The texture kinds answer through the installed links; with none installed, no texture
// has a parent, a frame or device storage, and no name finds a texture.
class TTextureLinks {
public:
    virtual ~TTextureLinks() = default;

    // A proxy texture's parent; null for a texture that is not a proxy.
    virtual std::shared_ptr<TTexture> GetProxyParent(const TTexture& texture) const = 0;
    // An animated texture's current frame texture; null for any other texture.
    virtual std::shared_ptr<TTexture> GetCurrentFrame(const TTexture& texture) const = 0;
    // The device texture of the surface texture that stores the texture's pixels (the
    // texture itself or a proxy's parent), or null.
    virtual TDeviceTexture* GetDeviceTexture(const TTexture& texture) const = 0;
    // The texture registered under exactly this name, else a new image texture queued for
    // loading; null when none can be made.
    virtual std::shared_ptr<TTexture> GetTextureNamed(const TString& name) const = 0;

    // Installs the process-wide links (null removes them). The caller keeps them alive.
    static void Install(const TTextureLinks* links);
    static std::shared_ptr<TTexture> ProxyParentOf(const TTexture& texture);
    static std::shared_ptr<TTexture> CurrentFrameOf(const TTexture& texture);
    static TDeviceTexture* DeviceTextureOf(const TTexture& texture);
    static std::shared_ptr<TTexture> TextureNamed(const TString& name);
};

} // namespace Velt
