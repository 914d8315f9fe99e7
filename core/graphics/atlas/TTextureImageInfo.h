#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/graphics/atlas/TImageInfo.h"

#include <memory>

namespace Velt {

class TTexture;

// One atlas image: a rectangle of a source texture (a whole image, or one frame of an
// animation sheet) and the name under which its proxy texture will be registered.
class TTextureImageInfo : public TImageInfo {
public:
    TTextureImageInfo(uint32_t width, uint32_t height, bool noRotate, std::shared_ptr<TTexture> sourceTexture,
        const TRect& sourceRect, const TString& name);
    ~TTextureImageInfo() override;

    // Clamps a source rectangle that reaches outside the source texture, with a log line.
    void Validate();
    // The source rectangle to copy: the whole source texture when the rectangle is unset.
    TRect GetCopyRect() const;

    std::shared_ptr<TTexture> sourceTexture;
    // In the source texture's pixels; all four 0 stand for the whole texture.
    TRect sourceRect;
    TString name;
};

} // namespace Velt
