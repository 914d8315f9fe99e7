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

std::shared_ptr<TTexture> TTextureLinks::ProxyParentOf(const TTexture& texture)
{
    const TTextureLinks* links = s_links;
    return links != nullptr ? links->GetProxyParent(texture) : nullptr;
}

std::shared_ptr<TTexture> TTextureLinks::CurrentFrameOf(const TTexture& texture)
{
    const TTextureLinks* links = s_links;
    return links != nullptr ? links->GetCurrentFrame(texture) : nullptr;
}

TDeviceTexture* TTextureLinks::DeviceTextureOf(const TTexture& texture)
{
    const TTextureLinks* links = s_links;
    return links != nullptr ? links->GetDeviceTexture(texture) : nullptr;
}

std::shared_ptr<TTexture> TTextureLinks::TextureNamed(const TString& name)
{
    const TTextureLinks* links = s_links;
    return links != nullptr ? links->GetTextureNamed(name) : nullptr;
}

} // namespace Velt
