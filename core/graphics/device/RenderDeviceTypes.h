#pragma once

#include "core/foundation/DxErrorText.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TVec3.h"

#include <cstdint>

namespace Velt {

// The vocabulary of TRenderDevice: state numbers, state values, formats and the records
// the device takes. The numbers are this engine's own; a device implementation translates
// them. State numbers stay below 64 so that they index the back end's value caches.

// Device calls answer the engine's HRESULT codes (core/foundation/DxErrorText.h): 0 or
// above is success, below 0 a failure such as D3DERR_DEVICELOST.
inline bool Succeeded(HRESULT result)
{
    return result >= 0;
}

enum class TRenderStateType : uint32_t {
    kZEnable = 1,
    kFillMode = 2,
    kShadeMode = 3,
    kZWriteEnable = 4,
    kAlphaTestEnable = 5,
    kSrcBlend = 6,
    kDestBlend = 7,
    kCullMode = 8,
    kZFunc = 9,
    kAlphaRef = 10,
    kAlphaFunc = 11,
    kAlphaBlendEnable = 12,
    kSpecularEnable = 13,
    kAmbient = 14, // packed colour 0xAARRGGBB
    kLighting = 15,
    kClipping = 16,
    kScissorTestEnable = 17,
    kTextureFactor = 18, // packed colour 0xAARRGGBB
    kAntialiasedLineEnable = 19,
    kSeparateAlphaBlendEnable = 20,
    kSrcBlendAlpha = 21,
    kDestBlendAlpha = 22,
};

enum class TBlendFactor : uint32_t {
    kZero = 1,
    kOne = 2,
    kSrcColor = 3,
    kInvSrcColor = 4,
    kSrcAlpha = 5,
    kInvSrcAlpha = 6,
};

enum class TCompareFunc : uint32_t {
    kAlways = 1,
    kLessEqual = 2,
    kGreaterEqual = 3,
};

enum class TCullValue : uint32_t {
    kNone = 1,
    kClockwise = 2,
    kCounterClockwise = 3,
};

enum class TShadeValue : uint32_t {
    kFlat = 1,
    kGouraud = 2,
};

enum class TFillValue : uint32_t {
    kSolid = 1,
    kWireframe = 2,
};

enum class TTextureStageStateType : uint32_t {
    kColorOp = 1,
    kColorArg1 = 2,
    kColorArg2 = 3,
    kAlphaOp = 4,
    kAlphaArg1 = 5,
    kAlphaArg2 = 6,
};

// Arguments of the texture-stage operations.
enum class TTextureArg : uint32_t {
    kCurrent = 1,
    kTexture = 2,
    kTextureFactor = 3,
    kDiffuse = 4,
};

enum class TTextureOp : uint32_t {
    kDisable = 1,
    kSelectArg1 = 2,
    kModulate = 3,
};

enum class TSamplerStateType : uint32_t {
    kAddressU = 1,
    kAddressV = 2,
    kMagFilter = 3,
    kMinFilter = 4,
    kMipFilter = 5,
};

enum class TTextureAddressValue : uint32_t {
    kWrap = 1,
    kMirror = 2,
    kClamp = 3,
};

enum class TTextureFilterValue : uint32_t {
    kNone = 1,
    kPoint = 2,
    kLinear = 3,
};

enum class TTransformType : uint32_t {
    kWorld = 1,
    kView = 2,
    kProjection = 3,
};

// The fixed-function vertex input of a draw.
enum class TVertexLayout : uint32_t {
    kPositionNormalTexture = 1,   // vertex format 0
    kPositionColorTexture = 2,    // vertex formats 1 and 2
    kTransformedColorTexture = 3, // vertex format 3
};

enum class TDeviceLightType : uint32_t {
    kPoint = 1,
    kSpot = 2,
    kDirectional = 3,
};

enum class TDeviceFormat : uint32_t {
    kUnknown = 0,
    kR8G8B8 = 1,
    kA8R8G8B8 = 2,
    kX8R8G8B8 = 3,
    kR5G6B5 = 4,
    kX1R5G5B5 = 5,
    kA1R5G5B5 = 6,
    kA4R4G4B4 = 7,
    kA8R3G3B2 = 8,
    kX4R4G4B4 = 9,
    kA2B10G10R10 = 10,
    kA8B8G8R8 = 11,
    kX8B8G8R8 = 12,
    kA2R10G10B10 = 13,
    kD16 = 14,
    kD32 = 15,
};

enum class TDevicePool : uint32_t {
    kDefault = 1,
    kManaged = 2,
    kSystemMemory = 3,
    kScratch = 4,
};

// The faces of a cube texture.
enum class TCubeMapFace : uint32_t {
    kPositiveX = 0,
    kNegativeX = 1,
    kPositiveY = 2,
    kNegativeY = 3,
    kPositiveZ = 4,
    kNegativeZ = 5,
};
constexpr uint32_t kCubeMapFaceCount = 6;

// The programs a device compiles from its own source for the programmable draws.
enum class TShaderProgram : uint32_t {
    kToonVertex = 1, // vertex program of the toon-shaded meshes
    kToonPixel = 2,  // its pixel program
};

// Float4 constant registers of the programs.
constexpr uint32_t kVertexShaderConstantCount = 96;
constexpr uint32_t kPixelShaderConstantCount = 8;

// Usage bits of textures and surfaces.
constexpr uint32_t kUsageRenderTarget = 1;
constexpr uint32_t kUsageDynamic = 2;
constexpr uint32_t kUsageAutoGenMipmap = 4;
constexpr uint32_t kUsageDepthStencil = 8;

// Lock flags.
constexpr uint32_t kLockReadOnly = 1;
constexpr uint32_t kLockDiscard = 2;

// Clear flags.
constexpr uint32_t kClearTarget = 1;
constexpr uint32_t kClearZBuffer = 2;
constexpr uint32_t kClearStencil = 4;

struct TDeviceViewport {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

struct TDeviceLight {
    TDeviceLightType type = TDeviceLightType::kDirectional;
    TColor diffuse;
    TColor specular;
    TColor ambient;
    TVec3 position;
    TVec3 direction;
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
};

struct TDeviceCaps {
    bool powerOfTwoTexturesOnly = false;
    bool squareTexturesOnly = false;
    uint32_t maxPrimitiveCount = 65535;
    uint32_t maxTextureWidth = 2048;
    uint32_t maxTextureHeight = 2048;
};

struct TSurfaceDesc {
    TDeviceFormat format = TDeviceFormat::kUnknown;
    uint32_t usage = 0;
    TDevicePool pool = TDevicePool::kDefault;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct TLockedRect {
    int32_t pitch = 0; // bytes from one row to the next
    void* bits = nullptr;
};

} // namespace Velt
