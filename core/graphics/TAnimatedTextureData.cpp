/*
 * Looks up the texture of the selected frame and lets the atlas fill the list of frame textures by
 * registered name.
 */
#include "core/graphics/TAnimatedTextureData.h"

#include "core/graphics/TProxyTexture.h"
#include "core/graphics/assets/AssetNames.h"

namespace Velt {

std::shared_ptr<TTexture> TAnimatedTextureData::GetCurrentFrameTexture() const
{
    // The list can be shorter than the frame count, for example before the atlas binds its
    // textures, so both limits are checked.
    if (!IsFrame(currentFrame) || static_cast<std::size_t>(currentFrame) >= frameTextures.size())
        return nullptr;
    return frameTextures[static_cast<std::size_t>(currentFrame)];
}

void TAnimatedTextureData::BindFrameTextures()
{
    const TString baseName = GetAssetBaseName(assetName);
    // Replaced, not appended to: entry i must stay the texture of frame i.
    frameTextures.clear();
    frameTextures.reserve(static_cast<std::size_t>(GetFrameCount()));
    for (int i = 0; i < GetFrameCount(); ++i)
        frameTextures.push_back(TProxyTexture::Find(TString::Format("%s[%d]", baseName, i)));
}

} // namespace Velt
