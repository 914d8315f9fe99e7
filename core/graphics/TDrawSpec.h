#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TMat3.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"

#include <cstdint>

namespace Velt {

// The parameters of one 2D draw. Every texture, sprite and window draw takes one; a sprite
// tree concatenates them from the root down.
class TDrawSpec {
public:
    // Flag bits, read by TTexture::GetQuad.
    static constexpr uint32_t kFlipHorizontal = 1;
    static constexpr uint32_t kFlipVertical = 2;
    static constexpr uint32_t kUseSourceRect = 4;
    static constexpr uint32_t kAnchorAtOrigin = 8; // else the image is centred on the position
    static constexpr uint32_t kFlipInPlace = 16;   // swap corners instead of mirroring about the anchor
    static constexpr uint32_t kRotatedSource = 32; // the source rectangle holds the image turned a quarter
    static constexpr uint32_t kFlipBits = kFlipHorizontal | kFlipVertical;
    // The widgets' "hflip" and "vflip": the image mirrored inside its own box.
    static constexpr uint32_t kMirrorHorizontally = kFlipInPlace | kFlipHorizontal;
    static constexpr uint32_t kMirrorVertically = kFlipInPlace | kFlipVertical;

    // Identity transform scaled by scale (when it differs from 1) and moved to position.
    TDrawSpec(const TVec2& position, float alpha, float scale, uint32_t flags);

    // The world spec of a node whose local spec is this one, under a
    // parent whose world spec is given: this transform applies first, alphas
    // multiply, the flips toggle, and a blend mode of -1 takes the parent's.
    TDrawSpec Concat(const TDrawSpec& parent) const;

    TMat3 transform;                   // row vectors, translation in row 2
    TVec2 origin;                      // anchor inside the image in pixels (kAnchorAtOrigin)
    TColor color = TColor(1, 1, 1, 1); // tint; the quad takes its opacity from alpha
    float alpha = 1.0f;
    TRect sourceRect; // pixel rectangle of the texture (kUseSourceRect)
    uint32_t flags = 0;
    int32_t blendMode = -1; // -1 leaves the 2D effect's blend mode unchanged
};

} // namespace Velt
