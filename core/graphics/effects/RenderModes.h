#pragma once

#include <cstdint>

namespace Velt {

// The modes that effects hand to the back end's wanted render state. The numbers are part
// of the model files (stored shifted, see EffectProtoValues.h) and of the render state, so
// they never change. The fields that hold them are plain int32_t: a file or a caller may
// carry a number that is none of these, and the back end has an answer for every number.

// How a draw's colour and alpha combine with the target's.
enum TBlendMode : int32_t {
    kBlendAlpha = 0,    // source x source alpha + destination x (1 - source alpha)
    kBlendOpaque = 1,   // source, no blending
    kBlendAdditive = 2, // source x source alpha + destination
    kBlendDarken = 3,   // destination x (1 - source colour)
    kBlendMultiply = 4, // destination x source colour
    kBlendCopy = 5,     // colour replaced; alpha replaced or kept, per alpha write
    // Colour alpha-blended (or kept, per colour write), source alpha added to the target's
    // (or kept, per alpha write); plain additive on the adapters with the blending quirk.
    kBlendAccumulateAlpha = 6,
};

// How meshes with normals are lit and filled. Every other number but kModeUnset draws
// meshes as wireframe and, unlike kShadeWireframe, leaves the device filling wireframe
// after the draw.
enum TShadeMode : int32_t {
    kShadeFlat = 1,
    kShadeGouraud = 2,
    kShadeToon = 3, // the back end's toon shader path, lit through a ramp texture
    kShadeWireframe = 4,
};

// Which faces are not drawn. Every other number culls nothing.
enum TCullMode : int32_t {
    kCullNone = 1,
    kCullClockwise = 2,
    kCullCounterClockwise = 3,
};

// How texels are filtered. Every other number leaves the fixed-function filters as they
// are; the toon path filters such draws by point.
enum TTextureFilterMode : int32_t {
    kFilterPoint = 0,
    kFilterLinear = 1,
};

// What texture coordinates outside 0 to 1 address. Every other number clamps.
enum TTextureAddressMode : int32_t {
    kAddressClamp = 0,
    kAddressWrap = 1,
    kAddressMirror = 2,
};

// A mode never set: the value an invalidated render state holds, equal to no real mode.
constexpr int32_t kModeUnset = -1;

} // namespace Velt
