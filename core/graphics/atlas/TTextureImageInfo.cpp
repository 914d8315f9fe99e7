/*
 * Keeps the source rectangle of an atlas image inside its source texture and answers which pixels
 * to copy. Validate cuts sourceRect in place and GetCopyRect reads the same field, so the cut
 * shows in the copy only if Validate ran first. Both measure the texture through one helper, which
 * gives 0 x 0 without a texture.
 */
#include "core/graphics/atlas/TTextureImageInfo.h"

#include "core/foundation/Log.h"
#include "core/graphics/TTexture.h"

#include <algorithm>
#include <utility>

namespace Velt {

namespace {

// A record without a source (an animation whose sheet another atlas took) has no pixels.
void SourceSizeOf(const std::shared_ptr<TTexture>& texture, int32_t& width, int32_t& height)
{
    width = texture != nullptr ? int32_t(texture->GetWidth()) : 0;
    height = texture != nullptr ? int32_t(texture->GetHeight()) : 0;
}

} // namespace

TTextureImageInfo::TTextureImageInfo(uint32_t width, uint32_t height, bool noRotate,
    std::shared_ptr<TTexture> sourceTexture, const TRect& sourceRect, const TString& name)
    : TImageInfo(TRect(0, 0, int32_t(width), int32_t(height)), noRotate),
      sourceTexture(std::move(sourceTexture)),
      sourceRect(sourceRect),
      name(name)
{}

TTextureImageInfo::~TTextureImageInfo() = default;

void TTextureImageInfo::Validate()
{
    int32_t width = 0;
    int32_t height = 0;
    SourceSizeOf(sourceTexture, width, height);
    // An unset rectangle of four zeros passes for any texture size, so it stays unset and logs
    // nothing.
    if (sourceRect.left >= 0 && sourceRect.top >= 0 && sourceRect.right <= width
        && sourceRect.bottom <= height) {
        return;
    }
    LogMessage(TString::Printf("Bad TTextureInfo [%s] sourceRect[%d,%d][%d,%d] sourceTexture %d,%d",
        name.c_str(), sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom, width, height));
    // With a 64 x 32 source, 48,0 to 80,32 becomes 48,0 to 64,32. The size given to the base class
    // is not adjusted.
    sourceRect.left = std::max(sourceRect.left, 0);
    sourceRect.top = std::max(sourceRect.top, 0);
    sourceRect.right = std::min(sourceRect.right, width);
    sourceRect.bottom = std::min(sourceRect.bottom, height);
}

TRect TTextureImageInfo::GetCopyRect() const
{
    // The right edge alone decides whether the rectangle counts as set.
    if (sourceRect.right != 0) {
        return sourceRect;
    }
    int32_t width = 0;
    int32_t height = 0;
    SourceSizeOf(sourceTexture, width, height);
    return TRect(0, 0, width, height);
}

} // namespace Velt
