/*
 * Turns four corner positions into four sprite vertices that share one depth and one packed
 * colour. The transformed builder first works out its positions, then both builders hand over to
 * the same fill step.
 */
#include "core/graphics/SpriteQuad.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

// Which uv entries each corner takes: corner i uses u = uv[2 x column], v = uv[2 x row + 1].
constexpr int kCornerColumn[4] = {0, 1, 1, 0};
constexpr int kCornerRow[4] = {0, 0, 1, 1};
constexpr float kSpriteDepth = 0.1f;

// NaN becomes 0, and the clamp to 1e9 either way keeps the value inside a 32-bit long before
// lround, whose result is unspecified out of range.
long RoundToByteRange(float value)
{
    return std::isnan(value) ? 0 : std::lround(std::clamp(value, -1.0e9f, 1.0e9f));
}

uint8_t LowByte(float channel)
{
    // The mask wraps instead of saturating: a channel of 1.2 gives 306, which is stored as 50.
    return uint8_t(RoundToByteRange(channel * 255.0f) & 0xFF);
}

uint8_t ClampedByte(float value)
{
    return uint8_t(std::clamp(RoundToByteRange(value * 255.0f), 0L, 255L));
}

void FillQuad(
    TSpriteVertex vertices[4], const TVec2 positions[4], const float uv[4], float alpha, const TColor& color)
{
    const TColor32 packed(LowByte(color.r), LowByte(color.g), LowByte(color.b), ClampedByte(alpha));
    for (int i = 0; i < 4; ++i) {
        TSpriteVertex& vertex = vertices[i];
        vertex = TSpriteVertex();
        vertex.x = positions[i].x;
        vertex.y = positions[i].y;
        vertex.z = kSpriteDepth;
        vertex.color = packed;
        vertex.u = uv[2 * kCornerColumn[i]];
        vertex.v = uv[2 * kCornerRow[i] + 1];
    }
}

} // namespace

void BuildSpriteQuad(
    TSpriteVertex vertices[4], const TVec2 corners[4], const float uv[4], float alpha, const TColor& color)
{
    FillQuad(vertices, corners, uv, alpha, color);
}

void BuildTransformedSpriteQuad(const TVec2& offset, TSpriteVertex vertices[4], TVec2 corners[4],
    const float uv[4], const TMat3& transform, float alpha, const TColor& color)
{
    // Kept apart from corners, so the caller gets the transformed corners back without the offset.
    TVec2 positions[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = corners[i] * transform;
        positions[i] = corners[i] + offset;
    }
    FillQuad(vertices, positions, uv, alpha, color);
}

} // namespace Velt
