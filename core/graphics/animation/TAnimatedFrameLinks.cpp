#include "core/graphics/animation/TAnimatedFrameLinks.h"

#include "core/graphics/TAnimatedTexture.h"

namespace Velt {

std::shared_ptr<TTexture> TAnimatedFrameLinks::GetCurrentFrame(const TTexture& texture) const
{
    if (!texture.IsKindOf(&TAnimatedTexture::ClassId))
        return nullptr;
    // Asking for the frame may load the texture, which changes it; the links only read.
    return const_cast<TAnimatedTexture&>(static_cast<const TAnimatedTexture&>(texture))
        .GetCurrentFrameTexture();
}

void TAnimatedFrameLinks::InstallForProcess()
{
    static const TAnimatedFrameLinks links;
    Install(&links);
}

} // namespace Velt
