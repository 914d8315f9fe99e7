#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TMat3.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TVertexArray.h"

namespace Velt {

// The builders that turn the four corners of a draw into sprite vertices (format 2). The
// corners come in fan order: top-left, top-right, bottom-right, bottom-left; uv is
// {left u, top v, right u, bottom v}. Red, green and blue are rounded from channel x 255
// and keep their low 8 bits; the alpha byte is rounded from alpha x 255 and clamped.
void BuildSpriteQuad(
    TSpriteVertex vertices[4], const TVec2 corners[4], const float uv[4], float alpha, const TColor& color);

// As BuildSpriteQuad, but each corner is first replaced by itself times transform (in the
// caller's array) and then moved by offset.
void BuildTransformedSpriteQuad(const TVec2& offset, TSpriteVertex vertices[4], TVec2 corners[4],
    const float uv[4], const TMat3& transform, float alpha, const TColor& color);

} // namespace Velt
