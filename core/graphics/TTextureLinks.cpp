/*
 * Holds the single links pointer through which the renderer reaches animated textures, without
 * owning it.
 */
#include "core/graphics/TTextureLinks.h"

#include <atomic>

namespace Velt {

namespace {

std::atomic<const TTextureLinks*> s_links{nullptr};

} // namespace

void TTextureLinks::Install(const TTextureLinks* links)
{
    s_links = links;
}

std::shared_ptr<TTexture> TTextureLinks::CurrentFrameOf(const TTexture& texture)
{
    // Read once, so that a concurrent Install cannot change the pointer between the test and the
    // call.
    const TTextureLinks* links = s_links;
    return links != nullptr ? links->GetCurrentFrame(texture) : nullptr;
}

} // namespace Velt
