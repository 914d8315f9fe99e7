#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/animation/TAnimDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TTexture;

// The private state of an animated texture: its description (frames, timelines, image
// and mask names), where it was read from, the frame shown, the source image and one
// frame texture per frame.
struct TAnimatedTextureData {
    TString assetName; // as created, options included
    TString folder;    // of the description file, with its trailing separator
    TAnimDescription description;
    int32_t currentFrame = 0; // -1 draws nothing
    std::vector<std::shared_ptr<TTexture>> frameTextures;
    bool hasAlpha = false;
    bool noRotate = false;
    bool keepSurface = false; // read by the texture atlas
    std::shared_ptr<TTexture> sourceImage;

    int GetFrameCount() const { return description.GetFrameCount(); }
    bool IsFrame(int frame) const { return frame >= 0 && frame < GetFrameCount(); }
    // The texture of the current frame, or null.
    std::shared_ptr<TTexture> GetCurrentFrameTexture() const;

    // For the texture atlas, once it has registered this animation's frames: takes the
    // registered frame textures, "<name without options>[<i>]", one per frame.
    void BindFrameTextures();
};

} // namespace Velt
