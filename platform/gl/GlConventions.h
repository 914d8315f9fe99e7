#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"
#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>

namespace Velt {

// Where the device's conventions and OpenGL's part, and how each is bridged. The engine
// speaks in the device's terms: pixel centres on integer coordinates, depth 0 to 1 after
// the projection, rows counted from the top, clockwise front faces, lights in world space
// shining along their direction. OpenGL has pixel centres at half coordinates, depth -1
// to 1, rows counted from the bottom, and takes the direction towards a light.
//
// A target is "flipped" when the engine's top row lies in the first row of its memory (a
// texture drawn into, so that it reads like an uploaded image); the back buffer is not,
// since it goes to the window as it is.

// Multiplied after the engine's projection (row vectors): half a pixel right and down,
// depth 0..1 widened to -1..1, and y mirrored for a flipped target.
TMat4 MakeProjectionCorrection(uint32_t viewportWidth, uint32_t viewportHeight, bool flipped);

// The projection of pre-transformed vertices (screen pixels of the target, pixel centres
// on integers, depth 0..1) for the viewport, correction included.
TMat4 MakeScreenProjection(const TDeviceViewport& viewport, bool flipped);

// A rectangle of target rows counted from the top as OpenGL window coordinates
// {x, y, width, height} of a target of the given height.
struct TGlWindowRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
TGlWindowRect ToGlWindowRect(
    int32_t left, int32_t top, int32_t width, int32_t height, int32_t targetHeight, bool flipped);

// OpenGL's face culling for the device's cull value: whether to cull and which winding
// OpenGL must call front (the other one is culled). Mirroring y turns windings round.
struct TGlCulling {
    bool enabled = false;
    uint32_t frontFace = 0; // GL_CW or GL_CCW
};
TGlCulling CullingFor(uint32_t cullValue, bool flipped);

// OpenGL's enums for the device's blend factors, comparisons, address and filter values.
uint32_t GlBlendFactor(uint32_t factor);
uint32_t GlCompareFunc(uint32_t func);
uint32_t GlWrapMode(uint32_t address);
// The minification filter for the min and mip filter values; without mipmap levels the
// mip filter is ignored.
uint32_t GlMinFilter(uint32_t minFilter, uint32_t mipFilter, bool hasMipmaps);
uint32_t GlMagFilter(uint32_t magFilter);
// The OpenGL primitive of an engine primitive type, and how many vertices a count of
// primitives uses.
uint32_t GlPrimitive(int32_t primitiveType);
uint32_t VertexCountOf(int32_t primitiveType, uint32_t primitiveCount);

// The light position OpenGL wants: a directional light is the point at infinity it comes
// from (w 0, against its direction), the others their position (w 1).
TVec4 GlLightPosition(TDeviceLightType type, const TVec3& position, const TVec3& direction);

// 0xAARRGGBB as red, green, blue, alpha from 0 to 1.
void UnpackColor(uint32_t argb, float rgba[4]);

// OpenGL's format and type of engine pixels: 0xAARRGGBB words, bytes blue, green, red, alpha
// in memory.
extern const uint32_t kGlPixelFormat;
extern const uint32_t kGlPixelType;

} // namespace Velt
