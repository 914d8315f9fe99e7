#pragma once

#include <memory>

namespace Velt {

class TTexture;

// What the renderer needs to know of animated textures: the frame texture an animated
// texture currently shows. The animated texture kind answers through the installed links;
// with none installed, no texture has a frame.
class TTextureLinks {
public:
    virtual ~TTextureLinks() = default;

    // An animated texture's current frame texture; null for any other texture.
    virtual std::shared_ptr<TTexture> GetCurrentFrame(const TTexture& texture) const = 0;

    // Installs the process-wide links (null removes them). The caller keeps them alive.
    static void Install(const TTextureLinks* links);
    static std::shared_ptr<TTexture> CurrentFrameOf(const TTexture& texture);
};

} // namespace Velt
