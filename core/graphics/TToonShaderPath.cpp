/*
 * Prepares the device for a toon-shaded mesh: programs, their constants, the vertex layout, then
 * the textures and sampler states of stages 0, 2 and 3. State goes through the device context's
 * cached setters where it has them, while constants and textures go straight to the device with
 * their results checked. BuildNormalCubeMap fills the cube map that SetStages binds to stage 0, so
 * it has to run before the first draw that relies on it.
 */
#include "core/graphics/TToonShaderPath.h"

#include "core/foundation/TMat4.h"
#include "core/graphics/NormalizationCubeMap.h"
#include "core/graphics/TDeviceContext.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TNullTexture.h"
#include "core/graphics/TRenderState.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/device/PixelFormats.h"
#include "core/graphics/device/TDeviceCubeTexture.h"
#include "core/graphics/device/TDeviceShader.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/effects/RenderModes.h"

#include <vector>

namespace Velt {

void TToonShaderPath::SetUpDraw(const TRenderState& wanted)
{
    SetShaders(wanted.textureFilter);
    SetConstants(wanted);
    // The programs read position, normal and texture coordinates: the mesh layout.
    m_context.SetVertexLayoutCached(TVertexLayout::kPositionNormalTexture);
    SetStages(wanted);
}

// The device keeps the programs while they are set; ours go at the end of the scope.
void TToonShaderPath::SetShaders(int32_t textureFilter)
{
    TRenderDevice& device = *m_context.GetDevice();
    std::shared_ptr<TDeviceShader> pixelShader;
    // Result and pointer are both tested before use, and a failure here does not stop the vertex
    // program from being tried.
    const HRESULT pixelMade = device.CreatePixelShader(TShaderProgram::kToonPixel, pixelShader);
    if (Succeeded(pixelMade) && pixelShader != nullptr) {
        m_context.SetPixelShader(pixelShader.get());
    } else {
        m_context.ReportFailure(pixelMade, __LINE__);
    }
    std::shared_ptr<TDeviceShader> vertexShader;
    const HRESULT vertexMade = device.CreateVertexShader(TShaderProgram::kToonVertex, vertexShader);
    if (Succeeded(vertexMade) && vertexShader != nullptr) {
        m_context.SetVertexShader(vertexShader.get());
    } else {
        m_context.ReportFailure(vertexMade, __LINE__);
    }
    // Stage 0 carries the cube map, so this sets how normals are looked up; a value other than
    // kFilterLinear means point sampling.
    const uint32_t filter = DeviceValue(
        textureFilter == kFilterLinear ? TTextureFilterValue::kLinear : TTextureFilterValue::kPoint);
    m_context.SetSamplerStateCached(0, TSamplerStateType::kMagFilter, filter);
    m_context.SetSamplerStateCached(0, TSamplerStateType::kMinFilter, filter);
    m_context.SetSamplerStateCached(0, TSamplerStateType::kMipFilter, filter);
}

// Vertex c0-c3: world x view x projection, transposed (one output coordinate per
// register); c4-c6: the inverse world's first three rows, which turn normals into world
// space; c7 and c8: towards light 0, w 1. Pixel c2: the material's diffuse colour; c3:
// light 0's. Without lights the light registers are zero and the mesh is black.
void TToonShaderPath::SetConstants(const TRenderState& wanted)
{
    // The matrices are read back from the device, not taken from the wanted state, so they must be
    // set there before SetUpDraw runs.
    TMat4 world;
    TMat4 view;
    TMat4 projection;
    ReadTransform(TTransformType::kWorld, world);
    ReadTransform(TTransformType::kView, view);
    ReadTransform(TTransformType::kProjection, projection);
    // Row vectors multiply from the left, hence world first; after transposing, a register holds
    // one column and a single dot product yields one clip coordinate.
    const TMat4 clip = (world * view * projection).Transposed();
    // Left untransposed on purpose: dotting a normal with the inverse's rows applies the inverse
    // transpose, which keeps it perpendicular under uneven scaling. With x stretched by 2, the
    // normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction (1, -1,
    // 0), now (2, -1, 0).
    const TMat4 inverseWorld = world.Inverted();
    TVec4 towardsLight;
    TColor lightColor(0, 0, 0, 0);
    if (!wanted.lights.empty()) {
        const TLight& light = wanted.lights[0];
        // The direction is the way the light travels, so it is negated: light shining straight
        // down, (0, -1, 0), gives (0, 1, 0, 1). Lights after the first are ignored.
        towardsLight = TVec4(-light.direction.x, -light.direction.y, -light.direction.z, 1.0f);
        lightColor = light.diffuse;
    }
    // Uploaded as one run from c0, so the order here is the register order. The count passed below
    // is in registers of four floats, not in floats, and must match the array's length.
    const TVec4 vertexConstants[9] = {clip.m[0], clip.m[1], clip.m[2], clip.m[3], inverseWorld.m[0],
        inverseWorld.m[1], inverseWorld.m[2], towardsLight, towardsLight};
    TRenderDevice& device = *m_context.GetDevice();
    m_context.Check(device.SetVertexShaderConstantF(0, &vertexConstants[0].x, 9), __LINE__);
    const TColor& diffuse = wanted.material.diffuse;
    // The run starts at c2, so the first entry lands in c2 and the second in c3.
    const TVec4 pixelConstants[2] = {TVec4(diffuse.r, diffuse.g, diffuse.b, 0.4f),
        TVec4(lightColor.r, lightColor.g, lightColor.b, lightColor.a)};
    m_context.Check(device.SetPixelShaderConstantF(2, &pixelConstants[0].x, 2), __LINE__);
}

void TToonShaderPath::SetStages(const TRenderState& wanted)
{
    using S = TTextureStageStateType;
    // Stage 3 multiplies the colour so far by the object's texture and takes alpha from that
    // texture alone.
    m_context.SetTextureStageStateCached(3, S::kColorArg1, DeviceValue(TTextureArg::kCurrent));
    m_context.SetTextureStageStateCached(3, S::kColorOp, DeviceValue(TTextureOp::kModulate));
    m_context.SetTextureStageStateCached(3, S::kColorArg2, DeviceValue(TTextureArg::kTexture));
    m_context.SetTextureStageStateCached(3, S::kAlphaArg1, DeviceValue(TTextureArg::kTexture));
    m_context.SetTextureStageStateCached(3, S::kAlphaOp, DeviceValue(TTextureOp::kSelectArg1));
    // Wrapping lets the object's texture repeat: a coordinate of 1.25 reads the same place as
    // 0.25.
    m_context.SetSamplerStateCached(
        3, TSamplerStateType::kAddressU, DeviceValue(TTextureAddressValue::kWrap));
    m_context.SetSamplerStateCached(
        3, TSamplerStateType::kAddressV, DeviceValue(TTextureAddressValue::kWrap));
    m_context.SetSamplerStateCached(
        3, TSamplerStateType::kMinFilter, DeviceValue(TTextureFilterValue::kLinear));
    m_context.SetSamplerStateCached(
        3, TSamplerStateType::kMagFilter, DeviceValue(TTextureFilterValue::kLinear));
    m_context.SetSamplerStateCached(
        3, TSamplerStateType::kMipFilter, DeviceValue(TTextureFilterValue::kLinear));
    // A fully lit normal reads the ramp at exactly (1, 1): wrapping would bring that back
    // to the ramp's first, darkest texel, so the ramp is clamped.
    m_context.SetSamplerStateCached(
        2, TSamplerStateType::kAddressU, DeviceValue(TTextureAddressValue::kClamp));
    m_context.SetSamplerStateCached(
        2, TSamplerStateType::kAddressV, DeviceValue(TTextureAddressValue::kClamp));

    TRenderDevice& device = *m_context.GetDevice();
    if (wanted.texture != nullptr) {
        m_context.Check(device.SetTexture(3, wanted.texture->GetDeviceTexture()), __LINE__);
    }
    const std::shared_ptr<TTexture>& ramp = wanted.rampTexture;
    // The shared null texture stands for "no ramp" just as a null pointer does; in both cases
    // stage 2 is not bound here.
    if (ramp != nullptr && ramp != TNullTexture::GetInstance()) {
        m_context.Check(device.SetTexture(2, ramp->GetDeviceTexture()), __LINE__);
    }
    m_context.Check(device.SetTexture(0, m_normalCubeMap.get()), __LINE__);
}

void TToonShaderPath::ReadTransform(TTransformType type, TMat4& matrix) const
{
    // Without a device the matrix keeps the value the caller gave it.
    if (TRenderDevice* device = m_context.GetDevice()) {
        m_context.Check(device->GetTransform(type, matrix), __LINE__);
    }
}

void TToonShaderPath::BuildNormalCubeMap()
{
    TRenderDevice* device = m_context.GetDevice();
    if (device == nullptr) {
        return;
    }
    // Built in a local and stored only at the end, so an early return leaves m_normalCubeMap as it
    // was.
    std::shared_ptr<TDeviceCubeTexture> cube;
    const HRESULT created = device->CreateCubeTexture(
        kNormalizationCubeEdge, 1, 0, TDxTextureData::GetOpaqueFormat(), TDevicePool::kManaged, cube);
    if (!Succeeded(created) || cube == nullptr) {
        m_context.ReportFailure(created, __LINE__);
        return;
    }
    // Level 0's description is fetched once, because the faces of a cube texture share one size
    // and format.
    TSurfaceDesc desc;
    m_context.Check(cube->GetLevelDesc(0, desc), __LINE__);
    // One buffer serves all the faces in turn.
    std::vector<uint32_t> pixels;
    for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
        MakeNormalizationFace(TCubeMapFace(face), pixels);
        TLockedRect locked;
        const HRESULT lockedResult = cube->LockRect(TCubeMapFace(face), 0, locked, nullptr, 0);
        // Nothing was locked, so the unlock must be skipped too; the remaining faces are still
        // filled and the cube is kept.
        if (!Succeeded(lockedResult)) {
            m_context.ReportFailure(lockedResult, __LINE__);
            continue;
        }
        ConvertPixels(locked, desc, kNormalizationCubeEdge, kNormalizationCubeEdge, false, pixels.data());
        m_context.Check(cube->UnlockRect(TCubeMapFace(face), 0), __LINE__);
    }
    m_normalCubeMap = std::move(cube);
}

} // namespace Velt
