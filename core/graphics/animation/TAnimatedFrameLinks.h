#pragma once

#include "core/graphics/TTextureLinks.h"

namespace Velt {

// The texture links of the engine: an animated texture answers with the texture of the
// frame it currently shows, so the renderer and the texture tracker treat it as that
// frame.
class TAnimatedFrameLinks : public TTextureLinks {
public:
    std::shared_ptr<TTexture> GetCurrentFrame(const TTexture& texture) const override;

    // Installs one instance for the rest of the process (start-up).
    static void InstallForProcess();
};

} // namespace Velt
