#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <memory>

namespace Velt {
class TAnimatedTexture;
class TAssetMap;
class TDrawSpec;
class TTexture;
} // namespace Velt

// Texture look-up through the game-wide asset map, two immediate 2D draws, and the draw-block
// test and identity spec that the game's drawing objects share. Main thread.

// The game-wide asset map that GetGameTexture looks in first: the root window's, set while
// it lives (null clears it). The caller keeps the map alive while it is set.
void SetGameAssetMap(Velt::TAssetMap* map);
Velt::TAssetMap* GetGameAssetMap();

// The texture of that name from the game-wide asset map, else through TTexture::Get
// (found, or made and loaded on demand); null when neither has it.
std::shared_ptr<Velt::TTexture> GetGameTexture(const Velt::TString& name);
// The animated texture of that name from the game-wide asset map, else through
// TAnimatedTexture::Get (loaded when first needed); null when neither has it.
std::shared_ptr<Velt::TAnimatedTexture> GetGameAnimatedTexture(const Velt::TString& name);

// One textured quad as a triangle fan through the renderer's shared 2D effect: the corners
// at z 1.0, the colour packed on all four, the texture set on the effect and both of its
// wrap settings set to wrapMode (0 clamp, 1 wrap). Inside a 2D draw block only.
void DrawTexturedQuad(const Velt::TVec3 corners[4], const Velt::TVec2 uvs[4], const Velt::TColor& color,
    const std::shared_ptr<Velt::TTexture>& texture, int wrapMode);

// One convex polygon of one colour, points in fan order (z as given), with no texture and
// both wrap settings 1. Inside a 2D draw block only; fewer than three points draw nothing.
void DrawColoredPolygon(const Velt::TVec3* points, int count, const Velt::TColor& color);

// True while there is a renderer and it is inside a draw block: the game's objects draw
// nothing outside one.
bool IsRendererDrawing();

// The spec that draws at the origin, opaque, unscaled and unflipped.
Velt::TDrawSpec IdentitySpec();
