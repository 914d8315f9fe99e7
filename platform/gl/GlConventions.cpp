/*
 * Translates the engine's device conventions into OpenGL's: matrices that shift pixel centres and
 * widen depth, window rectangles counted from the bottom, windings, enum values, vertex counts and
 * colours. Nothing here calls OpenGL or keeps changing state, so the functions need no current
 * context and no order of calls. The flipped argument runs through the projection, rectangle and
 * culling functions and must be the same in all of them for one target, or the image, its clipping
 * and its visible faces disagree.
 */
#include "platform/gl/GlConventions.h"

#include "core/graphics/TVertexArray.h"

#include <epoxy/gl.h>

namespace Velt {

const uint32_t kGlPixelFormat = GL_BGRA;
const uint32_t kGlPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;

TMat4 MakeProjectionCorrection(uint32_t viewportWidth, uint32_t viewportHeight, bool flipped)
{
    // An empty viewport counts as one pixel, so the divisions below stay finite. Clip space is 2
    // units wide, so 1 / width is half a pixel: at 800 pixels a pixel is 0.0025 and the shift
    // 0.00125.
    const float width = viewportWidth > 0 ? float(viewportWidth) : 1.0f;
    const float height = viewportHeight > 0 ? float(viewportHeight) : 1.0f;
    const float mirror = flipped ? -1.0f : 1.0f;
    // x' = x + w / width, y' = mirror (y - w / height), z' = 2z - w, w' = w: a pixel centre
    // of the device (integer) lands on a pixel centre of OpenGL (half-integer).
    return TMat4(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, mirror, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 1.0f / width,
        -mirror / height, -1.0f, 1.0f);
}

TMat4 MakeScreenProjection(const TDeviceViewport& viewport, bool flipped)
{
    const float width = viewport.width > 0 ? float(viewport.width) : 1.0f;
    const float height = viewport.height > 0 ? float(viewport.height) : 1.0f;
    // Undo the device's viewport mapping: screen x, y back to -1..1 (y up), depth as it is.
    const TMat4 toClip(2.0f / width, 0.0f, 0.0f, 0.0f, 0.0f, -2.0f / height, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
        0.0f, -1.0f - 2.0f * float(viewport.x) / width, 1.0f + 2.0f * float(viewport.y) / height, 0.0f, 1.0f);
    // With row vectors the left matrix acts first. In an unflipped 800 x 600 viewport at 0, 0,
    // screen x 0 becomes -1 and then -1 + 1/800, which is window x 0.5; screen y 0 becomes 1 -
    // 1/600, window y 599.5, the centre of the top row.
    return toClip * MakeProjectionCorrection(viewport.width, viewport.height, flipped);
}

TGlWindowRect ToGlWindowRect(
    int32_t left, int32_t top, int32_t width, int32_t height, int32_t targetHeight, bool flipped)
{
    TGlWindowRect rect;
    rect.x = left;
    // In a target 600 high, top 10 and height 100 give y = 600 - 110 = 490, the rectangle's lower
    // edge counted from the bottom; flipped, y stays 10.
    rect.y = flipped ? top : targetHeight - (top + height);
    rect.width = width;
    rect.height = height;
    return rect;
}

TGlCulling CullingFor(uint32_t cullValue, bool flipped)
{
    TGlCulling culling;
    // A cull value other than these two returns the defaults, with culling off.
    if (cullValue != uint32_t(TCullValue::kClockwise)
        && cullValue != uint32_t(TCullValue::kCounterClockwise)) {
        return culling;
    }
    culling.enabled = true;
    // Culling clockwise faces keeps the counter-clockwise ones, as the viewer sees them.
    bool frontIsCounterClockwise = cullValue == uint32_t(TCullValue::kClockwise);
    if (flipped) {
        frontIsCounterClockwise = !frontIsCounterClockwise;
    }
    culling.frontFace = frontIsCounterClockwise ? GL_CCW : GL_CW;
    return culling;
}

uint32_t GlBlendFactor(uint32_t factor)
{
    switch (TBlendFactor(factor)) {
    case TBlendFactor::kZero:
        return GL_ZERO;
    case TBlendFactor::kOne:
        return GL_ONE;
    case TBlendFactor::kSrcColor:
        return GL_SRC_COLOR;
    case TBlendFactor::kInvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case TBlendFactor::kSrcAlpha:
        return GL_SRC_ALPHA;
    case TBlendFactor::kInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

uint32_t GlCompareFunc(uint32_t func)
{
    switch (TCompareFunc(func)) {
    case TCompareFunc::kLessEqual:
        return GL_LEQUAL;
    case TCompareFunc::kGreaterEqual:
        return GL_GEQUAL;
    case TCompareFunc::kAlways:
        return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

uint32_t GlWrapMode(uint32_t address)
{
    switch (TTextureAddressValue(address)) {
    case TTextureAddressValue::kWrap:
        return GL_REPEAT;
    case TTextureAddressValue::kMirror:
        return GL_MIRRORED_REPEAT;
    case TTextureAddressValue::kClamp:
        return GL_CLAMP_TO_EDGE;
    }
    return GL_CLAMP_TO_EDGE;
}

uint32_t GlMinFilter(uint32_t minFilter, uint32_t mipFilter, bool hasMipmaps)
{
    const bool linear = minFilter == uint32_t(TTextureFilterValue::kLinear);
    // Must come before the mipmap filters: OpenGL treats a texture as incomplete when such a
    // filter asks for levels it lacks.
    if (!hasMipmaps || mipFilter == uint32_t(TTextureFilterValue::kNone)) {
        return linear ? GL_LINEAR : GL_NEAREST;
    }
    const bool mipLinear = mipFilter == uint32_t(TTextureFilterValue::kLinear);
    if (linear) {
        return mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    return mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

uint32_t GlMagFilter(uint32_t magFilter)
{
    return magFilter == uint32_t(TTextureFilterValue::kLinear) ? GL_LINEAR : GL_NEAREST;
}

uint32_t GlPrimitive(int32_t primitiveType)
{
    switch (primitiveType) {
    case kLineList:
        return GL_LINES;
    case kLineStrip:
        return GL_LINE_STRIP;
    case kTriangleList:
        return GL_TRIANGLES;
    case kTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kTriangleFan:
        return GL_TRIANGLE_FAN;
    default:
        return GL_POINTS;
    }
}

uint32_t VertexCountOf(int32_t primitiveType, uint32_t primitiveCount)
{
    // Strips and fans add a fixed 1 or 2, so without this test an empty strip would ask for
    // vertices. Four triangles take 12 vertices as a list and 6 as a strip or fan.
    if (primitiveCount == 0) {
        return 0;
    }
    switch (primitiveType) {
    case kLineList:
        return primitiveCount * 2;
    case kLineStrip:
        return primitiveCount + 1;
    case kTriangleList:
        return primitiveCount * 3;
    case kTriangleStrip:
    case kTriangleFan:
        return primitiveCount + 2;
    default:
        return primitiveCount;
    }
}

TVec4 GlLightPosition(TDeviceLightType type, const TVec3& position, const TVec3& direction)
{
    if (type == TDeviceLightType::kDirectional) {
        return TVec4(-direction.x, -direction.y, -direction.z, 0.0f);
    }
    return TVec4(position.x, position.y, position.z, 1.0f);
}

void UnpackColor(uint32_t argb, float rgba[4])
{
    // 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255, about 0.502.
    rgba[0] = float((argb >> 16) & 0xFF) / 255.0f;
    rgba[1] = float((argb >> 8) & 0xFF) / 255.0f;
    rgba[2] = float(argb & 0xFF) / 255.0f;
    rgba[3] = float(argb >> 24) / 255.0f;
}

} // namespace Velt
