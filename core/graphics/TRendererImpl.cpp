#include "core/graphics/TRendererImpl.h"

#include "core/foundation/TColor32.h"
#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TString.h"
#include "core/graphics/NormalizationCubeMap.h"
#include "core/graphics/device/PixelFormats.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/device/TDeviceCubeTexture.h"
#include "core/graphics/device/TDeviceShader.h"
#include "core/graphics/device/TDeviceSurface.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/assets/TLoaderControl.h"
#include "core/graphics/TNullTexture.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/device/TRendererHost.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Velt {

namespace {

TRendererImpl* s_instance = nullptr;

// The engine's background loader, whichever exists when it is paused or resumed.
class TEngineLoaderControl : public TLoaderControl {
public:
    void Pause() override
    {
        if (TLoader* loader = TLoader::GetInstance()) {
            loader->Pause();
        }
    }
    void Resume() override
    {
        if (TLoader* loader = TLoader::GetInstance()) {
            loader->Resume();
        }
    }
};

TEngineLoaderControl s_engineLoader;

// The byte that fills the caches: an entry of four such bytes stands for a value never sent.
constexpr int kUnsentByte = 0xCD;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int32_t kUndecided = 2;
constexpr int32_t kAffected = 0;
constexpr int32_t kNotAffected = 1;

uint32_t Value(TBlendFactor factor) { return uint32_t(factor); }
uint32_t Value(TCompareFunc func) { return uint32_t(func); }
uint32_t Value(TTextureArg arg) { return uint32_t(arg); }
uint32_t Value(TTextureOp op) { return uint32_t(op); }
uint32_t Value(TTextureFilterValue filter) { return uint32_t(filter); }
uint32_t Value(TTextureAddressValue address) { return uint32_t(address); }

uint32_t CullValueOf(int32_t mode)
{
    switch (mode) {
    case 2:
        return uint32_t(TCullValue::kClockwise);
    case 3:
        return uint32_t(TCullValue::kCounterClockwise);
    default:
        return uint32_t(TCullValue::kNone);
    }
}

uint32_t AddressValueOf(int32_t mode)
{
    switch (mode) {
    case 1:
        return Value(TTextureAddressValue::kWrap);
    case 2:
        return Value(TTextureAddressValue::kMirror);
    default:
        return Value(TTextureAddressValue::kClamp);
    }
}

TDeviceLightType DeviceLightTypeOf(int32_t type)
{
    switch (type) {
    case TLight::kPoint:
        return TDeviceLightType::kPoint;
    case TLight::kSpot:
        return TDeviceLightType::kSpot;
    default:
        return TDeviceLightType::kDirectional;
    }
}

TDeviceLight DeviceLightOf(const TLight& light)
{
    TDeviceLight device;
    device.type = DeviceLightTypeOf(light.type);
    device.diffuse = light.diffuse;
    device.specular = light.specular;
    device.ambient = light.ambient;
    device.position = light.position;
    device.direction = light.direction;
    device.range = light.range;
    device.falloff = 1.0f;
    device.attenuation0 = light.attenuation0;
    device.attenuation1 = light.attenuation1;
    device.attenuation2 = light.attenuation2;
    device.theta = light.theta;
    device.phi = light.phi;
    return device;
}

TVertexLayout LayoutOf(int32_t format)
{
    switch (format) {
    case TVertexArray::kMeshFormat:
        return TVertexLayout::kPositionNormalTexture;
    case TVertexArray::kScreenFormat:
        return TVertexLayout::kTransformedColorTexture;
    default:
        return TVertexLayout::kPositionColorTexture;
    }
}

uint32_t PrimitiveCountOf(int32_t primitiveType, uint32_t count)
{
    switch (primitiveType) {
    case kLineList:
        return count / 2;
    case kLineStrip:
        return count - 1;
    case kTriangleList:
        return count / 3;
    case kTriangleStrip:
    case kTriangleFan:
        return count - 2;
    default:
        return count;
    }
}

int32_t Width(const TRect& rect) { return rect.right - rect.left; }
int32_t Height(const TRect& rect) { return rect.bottom - rect.top; }

bool IsThirtyTwoBit(TDeviceFormat format)
{
    return format == TDeviceFormat::kA8R8G8B8 || format == TDeviceFormat::kX8R8G8B8;
}

// The top-left width x height pixels of a locked 32-bit surface as opaque engine pixels.
bool CopyOpaquePixels(const TLockedRect& from, TDeviceFormat format, uint32_t width, uint32_t height,
                      uint32_t* pixels)
{
    if (!IsThirtyTwoBit(format) || from.bits == nullptr) {
        LogMessage("The screen capture reads 32-bit back buffers only");
        return false;
    }
    for (uint32_t row = 0; row < height; ++row) {
        const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from.bits) +
                                                               std::size_t(row) * uint32_t(from.pitch));
        for (uint32_t column = 0; column < width; ++column) {
            pixels[std::size_t(row) * width + column] = source[column] | 0xFF000000u;
        }
    }
    return true;
}

bool WriteOpaquePixels(const uint32_t* pixels, uint32_t width, uint32_t height, const TLockedRect& to,
                       TDeviceFormat format)
{
    if (!IsThirtyTwoBit(format) || to.bits == nullptr) {
        LogMessage("The screen capture writes 32-bit textures only");
        return false;
    }
    for (uint32_t row = 0; row < height; ++row) {
        std::memcpy(static_cast<uint8_t*>(to.bits) + std::size_t(row) * uint32_t(to.pitch),
                    pixels + std::size_t(row) * width, std::size_t(width) * 4);
    }
    return true;
}

uint32_t ScaleToDevice(uint32_t value, float scale)
{
    return uint32_t(int64_t(float(value) * scale + 0.5f));
}

} // namespace

TRendererImpl* TRendererImpl::GetInstance()
{
    return s_instance;
}

TRendererImpl::TRendererImpl()
    : m_loader(&s_engineLoader)
{
    ResetCaches();
    s_instance = this;
}

TRendererImpl::~TRendererImpl()
{
    if (m_loaderHeld) {
        ResumeLoader();
    }
    m_savedBackBuffer.reset();
    m_savedDepthStencil.reset();
    m_normalCubeMap.reset();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void TRendererImpl::ResetCaches()
{
    std::memset(m_renderStateCache, kUnsentByte, sizeof(m_renderStateCache));
    std::memset(m_stageStateCache, kUnsentByte, sizeof(m_stageStateCache));
    std::memset(m_samplerStateCache, kUnsentByte, sizeof(m_samplerStateCache));
}

bool TRendererImpl::IsDrawingToScreen() const
{
    return m_frontEnd == nullptr || m_frontEnd->IsDrawingToScreen();
}

void TRendererImpl::ReportFailure(HRESULT result, int line) const
{
    if (result == D3DERR_OUTOFVIDEOMEMORY && m_host != nullptr) {
        m_host->OnOutOfVideoMemory();
    }
    LogMessage(TString::Format("DX Error: %s (0x%x), File %s, Line %d", GetDxErrorText(result),
                               uint32_t(result), "rendererimpl", line));
}

void TRendererImpl::Check(HRESULT result, int line) const
{
    if (!Succeeded(result)) {
        ReportFailure(result, line);
    }
}

// ---- capabilities -------------------------------------------------------------------

uint32_t TRendererImpl::GetMaxPrimitiveCount() const
{
    if (m_device == nullptr) {
        return 0;
    }
    TDeviceCaps caps;
    m_device->GetCaps(caps);
    return caps.maxPrimitiveCount;
}

bool TRendererImpl::HasQuirk(int32_t& field, const char* adapterText)
{
    if (field != kUndecided) {
        return field == kAffected;
    }
    const char* description = m_device != nullptr ? m_device->GetAdapterDescription() : nullptr;
    if (description == nullptr) {
        return false;
    }
    field = std::strstr(description, adapterText) != nullptr ? kAffected : kNotAffected;
    return field == kAffected;
}

bool TRendererImpl::IsMirage3Adapter()
{
    return HasQuirk(m_mirageQuirk, "Mirage 3");
}

bool TRendererImpl::IsRadeon9600XTAdapter()
{
    return HasQuirk(m_radeonQuirk, "Radeon 9600 XT");
}

// ---- wanted state -------------------------------------------------------------------

void TRendererImpl::SetTextureAddress(int u, int v, int sampler)
{
    if (sampler >= 0 && sampler < TRenderState::kSamplerCount) {
        m_wanted.address[sampler] = TRenderState::TAddress{u, v};
    }
}

void TRendererImpl::SetLight(uint32_t index, const TLight& light)
{
    if (index >= m_wanted.lights.size()) {
        // Lights that nobody set stay dark.
        TLight filler;
        filler.enabled = 0;
        m_wanted.lights.resize(index + 1, filler);
    }
    m_wanted.lights[index] = light;
}

// ---- cached device setters ------------------------------------------------------------

void TRendererImpl::SetRenderStateCached(TRenderStateType state, uint32_t value)
{
    if (m_device == nullptr) {
        return;
    }
    uint32_t& entry = m_renderStateCache[uint32_t(state) % kCacheSize];
    if (entry == value) {
        return;
    }
    entry = value;
    Check(m_device->SetRenderState(state, value), __LINE__);
}

void TRendererImpl::SetTextureStageStateCached(uint32_t stage, TTextureStageStateType type, uint32_t value)
{
    if (m_device == nullptr) {
        return;
    }
    if (stage < kCacheUnitsCovered) {
        uint32_t& entry = m_stageStateCache[stage * 64 + uint32_t(type) % 64];
        if (entry == value) {
            return;
        }
        entry = value;
    }
    Check(m_device->SetTextureStageState(stage, type, value), __LINE__);
}

void TRendererImpl::SetSamplerStateCached(uint32_t sampler, TSamplerStateType type, uint32_t value)
{
    if (m_device == nullptr) {
        return;
    }
    if (sampler < kCacheUnitsCovered) {
        uint32_t& entry = m_samplerStateCache[sampler * 64 + uint32_t(type) % 64];
        if (entry == value) {
            return;
        }
        entry = value;
    }
    Check(m_device->SetSamplerState(sampler, type, value), __LINE__);
}

void TRendererImpl::SetRenderStateDirect(TRenderStateType state, uint32_t value)
{
    if (m_device != nullptr) {
        Check(m_device->SetRenderState(state, value), __LINE__);
    }
}

// ---- applying the wanted state ---------------------------------------------------------

void TRendererImpl::ApplyState()
{
    if (!HasUsableDevice()) {
        return;
    }
    bool stagesDirty = false;

    if (m_wanted.colorWrite != m_applied.colorWrite || m_wanted.alphaWrite != m_applied.alphaWrite) {
        m_applied.colorWrite = m_wanted.colorWrite;
        m_applied.alphaWrite = m_wanted.alphaWrite;
        m_applied.blendMode = -1;  // the blend table reads both flags
    }
    if (m_wanted.ambient != m_applied.ambient) {
        m_applied.ambient = m_wanted.ambient;
        SetRenderStateDirect(TRenderStateType::kAmbient, TColor32(m_applied.ambient).GetValue());
    }
    stagesDirty |= ApplyTexture();
    if (m_wanted.shadeMode != m_applied.shadeMode && ApplyShadeMode()) {
        m_applied.shadeMode = m_wanted.shadeMode;
        stagesDirty = true;
    }
    if (m_wanted.blendMode != m_applied.blendMode && ApplyBlendMode()) {
        m_applied.blendMode = m_wanted.blendMode;
        stagesDirty = true;
    }
    ApplyAlphaRef();
    ApplyTextureFilter();
    ApplyCullMode();
    ApplyAddresses();
    if (stagesDirty) {
        SetUpStageZero();
    }
    ApplyDepth();
    if (!ApplyLights()) {
        return;
    }
    if (m_wanted.material != m_applied.material) {
        m_applied.material = m_wanted.material;
        Check(m_device->SetMaterial(m_applied.material), __LINE__);
    }
}

bool TRendererImpl::ApplyTexture()
{
    if (m_wanted.texture == m_applied.texture) {
        return false;
    }
    m_applied.texture = m_wanted.texture;
    if (m_wanted.texture == nullptr) {
        // The null texture differs from an empty reference, so this repeats at every draw
        // while no texture is wanted.
        m_applied.texture = TNullTexture::GetInstance();
        m_applied.boundTexture = m_applied.texture;
        Check(m_device->SetTexture(0, nullptr), __LINE__);
        return true;
    }
    std::shared_ptr<TTexture> storage = TProxyTexture::GetParentOf(*m_wanted.texture);
    if (storage == nullptr) {
        storage = m_wanted.texture;
    } else if (storage == m_applied.boundTexture) {
        return true;  // another rectangle of the texture already bound
    }
    m_applied.boundTexture = storage;
    Check(m_device->SetTexture(0, storage->GetDeviceTexture()), __LINE__);
    return true;
}

bool TRendererImpl::ApplyShadeMode()
{
    if (m_device == nullptr) {
        return false;
    }
    // Wireframe and the toon path act when the draw is prepared.
    if (m_wanted.shadeMode == 1) {
        SetRenderStateDirect(TRenderStateType::kShadeMode, uint32_t(TShadeValue::kFlat));
    } else if (m_wanted.shadeMode == 2) {
        SetRenderStateDirect(TRenderStateType::kShadeMode, uint32_t(TShadeValue::kGouraud));
    }
    return true;
}

bool TRendererImpl::ApplyBlendMode()
{
    if (m_device == nullptr) {
        return false;
    }
    const bool alphaWrite = m_applied.alphaWrite != 0;
    const bool colorWrite = m_applied.colorWrite != 0;
    const uint32_t srcAlpha = Value(alphaWrite ? TBlendFactor::kOne : TBlendFactor::kZero);
    const uint32_t destAlpha = Value(alphaWrite ? TBlendFactor::kZero : TBlendFactor::kOne);
    SetRenderStateCached(TRenderStateType::kSrcBlendAlpha, srcAlpha);
    SetRenderStateCached(TRenderStateType::kDestBlendAlpha, destAlpha);
    if (!colorWrite) {
        SetRenderStateCached(TRenderStateType::kSeparateAlphaBlendEnable, 1);
        SetRenderStateCached(TRenderStateType::kSrcBlendAlpha, srcAlpha);
        SetRenderStateCached(TRenderStateType::kDestBlendAlpha, destAlpha);
        SetRenderStateCached(TRenderStateType::kSrcBlend, Value(TBlendFactor::kZero));
        SetRenderStateCached(TRenderStateType::kDestBlend, Value(TBlendFactor::kOne));
        SetRenderStateCached(TRenderStateType::kAlphaBlendEnable, 1);
    }
    ApplyBlendRow(m_wanted.blendMode);
    return true;
}

void TRendererImpl::ApplyBlendRow(int32_t mode)
{
    const bool colorWrite = m_applied.colorWrite != 0;
    const bool alphaWrite = m_applied.alphaWrite != 0;
    auto row = [this](uint32_t separate, const TBlendFactor* src, const TBlendFactor* dest, uint32_t blend) {
        SetRenderStateCached(TRenderStateType::kSeparateAlphaBlendEnable, separate);
        if (src != nullptr) {
            SetRenderStateCached(TRenderStateType::kSrcBlend, Value(*src));
            SetRenderStateCached(TRenderStateType::kDestBlend, Value(*dest));
        }
        SetRenderStateCached(TRenderStateType::kAlphaBlendEnable, blend);
    };
    using F = TBlendFactor;
    switch (mode) {
    case 0: {
        const F src = F::kSrcAlpha, dest = F::kInvSrcAlpha;
        row(0, &src, &dest, 1);
        break;
    }
    case 1:
        row(0, nullptr, nullptr, 0);
        break;
    case 2: {
        const F src = F::kSrcAlpha, dest = F::kOne;
        row(0, &src, &dest, 1);
        break;
    }
    case 3: {
        const F src = F::kZero, dest = F::kInvSrcColor;
        row(0, &src, &dest, 1);
        break;
    }
    case 4: {
        const F src = F::kZero, dest = F::kSrcColor;
        row(0, &src, &dest, 1);
        break;
    }
    case 5: {
        const F src = F::kOne, dest = F::kZero;
        row(1, &src, &dest, 1);
        break;
    }
    case 6:
        if (IsMirage3Adapter() || IsRadeon9600XTAdapter()) {
            const F src = F::kOne, dest = F::kOne;
            row(0, &src, &dest, 1);
        } else {
            const F src = colorWrite ? F::kSrcAlpha : F::kZero;
            const F dest = colorWrite ? F::kInvSrcAlpha : F::kOne;
            row(1, &src, &dest, 1);
            SetRenderStateCached(TRenderStateType::kSrcBlendAlpha, Value(alphaWrite ? F::kOne : F::kZero));
            SetRenderStateCached(TRenderStateType::kDestBlendAlpha, Value(F::kOne));
        }
        break;
    default:
        LogMessage(TString::Format("Unknown blendMode %x", mode));
        break;
    }
}

void TRendererImpl::ApplyAlphaRef()
{
    if (m_wanted.alphaRef == m_applied.alphaRef) {
        return;
    }
    m_applied.alphaRef = m_wanted.alphaRef;
    if (m_applied.alphaRef == 0) {
        SetRenderStateCached(TRenderStateType::kAlphaTestEnable, 0);
        return;
    }
    SetRenderStateCached(TRenderStateType::kAlphaTestEnable, 1);
    SetRenderStateCached(TRenderStateType::kAlphaRef, m_applied.alphaRef);
    SetRenderStateCached(TRenderStateType::kAlphaFunc, Value(TCompareFunc::kGreaterEqual));
}

void TRendererImpl::ApplyTextureFilter()
{
    if (m_wanted.textureFilter == m_applied.textureFilter) {
        return;
    }
    m_applied.textureFilter = m_wanted.textureFilter;
    if (m_applied.textureFilter != 0 && m_applied.textureFilter != 1) {
        return;
    }
    const uint32_t filter =
        Value(m_applied.textureFilter == 0 ? TTextureFilterValue::kPoint : TTextureFilterValue::kLinear);
    SetSamplerStateCached(0, TSamplerStateType::kMagFilter, filter);
    SetSamplerStateCached(0, TSamplerStateType::kMinFilter, filter);
    SetSamplerStateCached(0, TSamplerStateType::kMipFilter, filter);
}

void TRendererImpl::ApplyCullMode()
{
    if (m_wanted.cullMode == m_applied.cullMode) {
        return;
    }
    m_applied.cullMode = m_wanted.cullMode;
    SetRenderStateDirect(TRenderStateType::kCullMode, CullValueOf(m_applied.cullMode));
}

void TRendererImpl::ApplyAddresses()
{
    if (std::memcmp(m_wanted.address, m_applied.address, sizeof(m_wanted.address)) == 0) {
        return;
    }
    for (uint32_t sampler = 0; sampler < uint32_t(TRenderState::kSamplerCount); ++sampler) {
        const TRenderState::TAddress& wanted = m_wanted.address[sampler];
        TRenderState::TAddress& applied = m_applied.address[sampler];
        if (wanted.u != applied.u) {
            applied.u = wanted.u;
            SetSamplerStateCached(sampler, TSamplerStateType::kAddressU, AddressValueOf(applied.u));
        }
        if (wanted.v != applied.v) {
            applied.v = wanted.v;
            SetSamplerStateCached(sampler, TSamplerStateType::kAddressV, AddressValueOf(applied.v));
        }
    }
}

void TRendererImpl::SetUpStageZero()
{
    using S = TTextureStageStateType;
    SetRenderStateCached(TRenderStateType::kTextureFactor, kOpaqueWhite);
    SetTextureStageStateCached(0, S::kColorArg1, Value(TTextureArg::kTexture));
    SetTextureStageStateCached(0, S::kColorArg2, Value(TTextureArg::kCurrent));
    SetTextureStageStateCached(0, S::kColorOp, Value(TTextureOp::kModulate));
    switch (m_applied.blendMode) {
    case 1:
    case 3:
        // Opaque and darkening draws take alpha 1 from the texture factor.
        SetTextureStageStateCached(0, S::kAlphaArg1, Value(TTextureArg::kTextureFactor));
        SetTextureStageStateCached(0, S::kAlphaOp, Value(TTextureOp::kSelectArg1));
        break;
    case 5:
        SetTextureStageStateCached(0, S::kAlphaArg1, Value(TTextureArg::kTexture));
        SetTextureStageStateCached(0, S::kAlphaOp, Value(TTextureOp::kSelectArg1));
        break;
    default:
        SetTextureStageStateCached(0, S::kAlphaArg1, Value(TTextureArg::kTexture));
        SetTextureStageStateCached(0, S::kAlphaOp, Value(TTextureOp::kModulate));
        break;
    }
}

void TRendererImpl::ApplyDepth()
{
    if (m_wanted.depthWrite == m_applied.depthWrite && m_wanted.depthTest == m_applied.depthTest) {
        return;
    }
    m_applied.depthWrite = m_wanted.depthWrite;
    m_applied.depthTest = m_wanted.depthTest;
    const bool enable = m_applied.depthWrite != 0 || m_applied.depthTest != 0;
    SetRenderStateDirect(TRenderStateType::kZEnable, enable ? 1 : 0);
    SetRenderStateDirect(TRenderStateType::kZWriteEnable, uint32_t(m_applied.depthWrite));
    SetRenderStateDirect(TRenderStateType::kZFunc,
                         Value(m_applied.depthTest != 0 ? TCompareFunc::kLessEqual : TCompareFunc::kAlways));
}

bool TRendererImpl::ApplyLights()
{
    if (m_applied.lights.size() < m_wanted.lights.size()) {
        TLight neverSent;
        neverSent.ambient.a = -1.0f;
        m_applied.lights.resize(m_wanted.lights.size(), neverSent);
    }
    for (uint32_t i = 0; i < m_wanted.lights.size(); ++i) {
        if (m_wanted.lights[i] != m_applied.lights[i] && !ApplyLight(i, m_wanted.lights[i])) {
            return false;
        }
    }
    return true;
}

bool TRendererImpl::ApplyLight(uint32_t index, const TLight& light)
{
    m_applied.lights[index] = light;
    if (light.enabled == 0) {
        Check(m_device->LightEnable(index, false), __LINE__);
        return true;
    }
    const HRESULT enabled = m_device->LightEnable(index, true);
    if (!Succeeded(enabled)) {
        ReportFailure(enabled, __LINE__);
        return false;
    }
    const HRESULT set = m_device->SetLight(index, DeviceLightOf(light));
    if (!Succeeded(set)) {
        ReportFailure(set, __LINE__);
        Check(m_device->LightEnable(index, false), __LINE__);
    }
    return true;
}

// ---- draws ------------------------------------------------------------------------------

uint32_t TRendererImpl::PrepareDraw(int32_t vertexFormat, int32_t primitiveType, uint32_t count)
{
    ApplyState();
    if (vertexFormat != TVertexArray::kMeshFormat) {
        SetRenderStateCached(TRenderStateType::kLighting, 0);
        SetUpFixedFunctionInput(vertexFormat);
        return PrimitiveCountOf(primitiveType, count);
    }
    SetRenderStateCached(TRenderStateType::kLighting, 1);
    const int32_t shade = m_applied.shadeMode;
    if (shade == 3) {
        SetUpToonDraw();
        return PrimitiveCountOf(primitiveType, count);
    }
    // -1, 1 and 2 draw solid; anything else draws wireframe.
    if (shade != -1 && shade != 1 && shade != 2) {
        SetRenderStateDirect(TRenderStateType::kFillMode, uint32_t(TFillValue::kWireframe));
    }
    SetUpFixedFunctionInput(vertexFormat);
    return PrimitiveCountOf(primitiveType, count);
}

// Also ends a toon draw's programs: every fixed-function draw sets none.
void TRendererImpl::SetUpFixedFunctionInput(int32_t vertexFormat)
{
    Check(m_device->SetPixelShader(nullptr), __LINE__);
    Check(m_device->SetVertexShader(nullptr), __LINE__);
    Check(m_device->SetVertexLayout(LayoutOf(vertexFormat)), __LINE__);
}

// ---- toon shader path ----------------------------------------------------------------------

// A mesh lit cel-style by its programs: the diffuse term of light 0 looks up a ramp
// texture (stage 2), modulated by the object's texture (stage 3), with the normal
// renormalised through the normalisation cube map (stage 0).
void TRendererImpl::SetUpToonDraw()
{
    SetToonShaders();
    SetToonConstants();
    // The programs read position, normal and texture coordinates: the mesh layout.
    Check(m_device->SetVertexLayout(TVertexLayout::kPositionNormalTexture), __LINE__);
    SetToonStages();
}

// A program that cannot be made leaves the one set before.
void TRendererImpl::SetToonShaders()
{
    std::shared_ptr<TDeviceShader> pixelShader;
    const HRESULT pixelMade = m_device->CreatePixelShader(TShaderProgram::kToonPixel, pixelShader);
    if (Succeeded(pixelMade) && pixelShader != nullptr) {
        Check(m_device->SetPixelShader(pixelShader.get()), __LINE__);
    } else {
        ReportFailure(pixelMade, __LINE__);
    }
    std::shared_ptr<TDeviceShader> vertexShader;
    const HRESULT vertexMade = m_device->CreateVertexShader(TShaderProgram::kToonVertex, vertexShader);
    if (Succeeded(vertexMade) && vertexShader != nullptr) {
        Check(m_device->SetVertexShader(vertexShader.get()), __LINE__);
    } else {
        ReportFailure(vertexMade, __LINE__);
    }
    // The device keeps the programs while they are set; ours go at the end of the scope.
    const uint32_t filter =
        Value(m_wanted.textureFilter == 1 ? TTextureFilterValue::kLinear : TTextureFilterValue::kPoint);
    SetSamplerStateCached(0, TSamplerStateType::kMagFilter, filter);
    SetSamplerStateCached(0, TSamplerStateType::kMinFilter, filter);
    SetSamplerStateCached(0, TSamplerStateType::kMipFilter, filter);
}

// Vertex c0-c3: world x view x projection, transposed (one output coordinate per
// register); c4-c6: the inverse world's first three rows, which turn normals into world
// space; c7 and c8: towards light 0, w 1. Pixel c2: the material's diffuse colour; c3:
// light 0's. Without lights the light registers are zero and the mesh is black.
void TRendererImpl::SetToonConstants()
{
    TMat4 world;
    TMat4 view;
    TMat4 projection;
    GetWorldTransform(world);
    GetViewTransform(view);
    GetProjection(projection);
    const TMat4 clip = (world * view * projection).Transposed();
    const TMat4 inverseWorld = world.Inverted();
    TVec4 towardsLight;
    TColor lightColor(0, 0, 0, 0);
    if (!m_wanted.lights.empty()) {
        const TLight& light = m_wanted.lights[0];
        towardsLight = TVec4(-light.direction.x, -light.direction.y, -light.direction.z, 1.0f);
        lightColor = light.diffuse;
    }
    const TVec4 vertexConstants[9] = {clip.m[0],         clip.m[1],         clip.m[2],
                                      clip.m[3],         inverseWorld.m[0], inverseWorld.m[1],
                                      inverseWorld.m[2], towardsLight,      towardsLight};
    Check(m_device->SetVertexShaderConstantF(0, &vertexConstants[0].x, 9), __LINE__);
    const TColor& diffuse = m_wanted.material.diffuse;
    const TVec4 pixelConstants[2] = {TVec4(diffuse.r, diffuse.g, diffuse.b, 0.4f),
                                     TVec4(lightColor.r, lightColor.g, lightColor.b, lightColor.a)};
    Check(m_device->SetPixelShaderConstantF(2, &pixelConstants[0].x, 2), __LINE__);
}

void TRendererImpl::SetToonStages()
{
    using S = TTextureStageStateType;
    SetTextureStageStateCached(3, S::kColorArg1, Value(TTextureArg::kCurrent));
    SetTextureStageStateCached(3, S::kColorOp, Value(TTextureOp::kModulate));
    SetTextureStageStateCached(3, S::kColorArg2, Value(TTextureArg::kTexture));
    SetTextureStageStateCached(3, S::kAlphaArg1, Value(TTextureArg::kTexture));
    SetTextureStageStateCached(3, S::kAlphaOp, Value(TTextureOp::kSelectArg1));
    SetSamplerStateCached(3, TSamplerStateType::kAddressU, Value(TTextureAddressValue::kWrap));
    SetSamplerStateCached(3, TSamplerStateType::kAddressV, Value(TTextureAddressValue::kWrap));
    SetSamplerStateCached(3, TSamplerStateType::kMinFilter, Value(TTextureFilterValue::kLinear));
    SetSamplerStateCached(3, TSamplerStateType::kMagFilter, Value(TTextureFilterValue::kLinear));
    SetSamplerStateCached(3, TSamplerStateType::kMipFilter, Value(TTextureFilterValue::kLinear));
    // A fully lit normal reads the ramp at exactly (1, 1): wrapping would bring that back
    // to the ramp's first, darkest texel, so the ramp is clamped.
    SetSamplerStateCached(2, TSamplerStateType::kAddressU, Value(TTextureAddressValue::kClamp));
    SetSamplerStateCached(2, TSamplerStateType::kAddressV, Value(TTextureAddressValue::kClamp));

    if (m_wanted.texture != nullptr) {
        Check(m_device->SetTexture(3, m_wanted.texture->GetDeviceTexture()), __LINE__);
    }
    const std::shared_ptr<TTexture>& ramp = m_wanted.rampTexture;
    if (ramp != nullptr && ramp != TNullTexture::GetInstance()) {
        Check(m_device->SetTexture(2, ramp->GetDeviceTexture()), __LINE__);
    }
    Check(m_device->SetTexture(0, m_normalCubeMap.get()), __LINE__);
    // Stage 0 now holds the cube map. Forgetting which texture was applied makes the next
    // fixed-function draw bind its texture at stage 0 again even when it wants the same
    // one as before; otherwise that draw would sample the cube map.
    m_applied.boundTexture = TNullTexture::GetInstance();
    m_applied.texture = TNullTexture::GetInstance();
}

void TRendererImpl::FinishDraw()
{
    if (m_applied.shadeMode == 4) {
        SetRenderStateDirect(TRenderStateType::kFillMode, uint32_t(TFillValue::kSolid));
        SetRenderStateDirect(TRenderStateType::kAntialiasedLineEnable, 0);
    }
}

void TRendererImpl::DrawVertices(int primitiveType, const TVertexArray& vertices)
{
    const uint32_t stride = TVertexArray::GetStride(vertices.GetFormat());
    if (!HasUsableDevice() || stride == 0) {
        return;
    }
    const uint32_t primitives = PrepareDraw(vertices.GetFormat(), primitiveType, vertices.GetCount());
    const HRESULT result = m_device->DrawPrimitiveUp(primitiveType, primitives, vertices.GetVertices(), stride);
    if (result == D3DERR_OUTOFVIDEOMEMORY) {
        LogMessage("DrawVertices out of video memory");
    } else {
        Check(result, __LINE__);
    }
    FinishDraw();
}

void TRendererImpl::DrawIndexedVertices(int primitiveType, const TVertexArray& vertices, const uint16_t* indices,
                                        uint32_t indexCount)
{
    const uint32_t stride = TVertexArray::GetStride(vertices.GetFormat());
    if (!HasUsableDevice() || stride == 0) {
        return;
    }
    const uint32_t primitives = PrepareDraw(vertices.GetFormat(), primitiveType, indexCount);
    Check(m_device->DrawIndexedPrimitiveUp(primitiveType, 0, vertices.GetCount(), primitives, indices,
                                           vertices.GetVertices(), stride),
          __LINE__);
    FinishDraw();
}

// ---- transforms, viewport, clip ----------------------------------------------------------

void TRendererImpl::GetWorldTransform(TMat4& matrix) const
{
    if (m_device != nullptr) {
        Check(m_device->GetTransform(TTransformType::kWorld, matrix), __LINE__);
    }
}

void TRendererImpl::GetViewTransform(TMat4& matrix) const
{
    if (m_device != nullptr) {
        Check(m_device->GetTransform(TTransformType::kView, matrix), __LINE__);
    }
}

void TRendererImpl::GetProjection(TMat4& matrix) const
{
    if (m_device != nullptr) {
        Check(m_device->GetTransform(TTransformType::kProjection, matrix), __LINE__);
    }
}

void TRendererImpl::SetWorldTransform(const TMat4& matrix)
{
    if (m_device != nullptr) {
        Check(m_device->SetTransform(TTransformType::kWorld, matrix), __LINE__);
    }
}

void TRendererImpl::SetViewTransform(const TMat4& matrix)
{
    if (m_device != nullptr) {
        Check(m_device->SetTransform(TTransformType::kView, matrix), __LINE__);
    }
}

void TRendererImpl::SetProjection(const TMat4& matrix)
{
    if (m_device != nullptr) {
        Check(m_device->SetTransform(TTransformType::kProjection, matrix), __LINE__);
    }
}

void TRendererImpl::Set2dProjection(float zNear, float zFar)
{
    const TRect& view = m_viewportRect;
    const TRect& target = m_targetRect;
    const float left = view.left < target.left ? float(target.left - view.left) : 0.0f;
    const float top = view.top < target.top ? float(target.top - view.top) : 0.0f;
    const float right = float(Width(view) - std::max(0, view.right - target.right));
    const float bottom = float(Height(view) - std::max(0, view.bottom - target.bottom));
    // One unit per pixel, y downwards, moved by half a pixel so that texels meet pixels.
    TMat4 projection;
    projection.SetOrthoOffCenter(left + 0.5f, right + 0.5f, bottom + 0.5f, top + 0.5f, zNear, zFar);
    SetProjection(projection);
}

void TRendererImpl::ApplyViewport(const TRect& rect, HRESULT& result)
{
    const int32_t width = Width(m_targetRect);
    const int32_t height = Height(m_targetRect);
    const int32_t x0 = std::max(0, std::min(std::max(rect.left, 0), width - 1));
    const int32_t y0 = std::max(0, std::min(std::max(rect.top, 0), height - 1));
    const TPoint offset =
        IsDrawingToScreen() && m_host != nullptr ? m_host->GetCenteringOffset() : TPoint(0, 0);

    TDeviceViewport viewport;
    viewport.x = uint32_t(std::max(0, offset.x + x0));
    viewport.y = uint32_t(std::max(0, offset.y + y0));
    viewport.width = uint32_t(std::max(std::min(rect.right, width), x0) - x0);
    viewport.height = uint32_t(std::max(std::min(rect.bottom, height), y0) - y0);
    viewport.minZ = 0.0f;
    viewport.maxZ = 1.0f;

    if (m_host != nullptr && m_host->IsViewportScaling()) {
        const float scale = m_host->GetViewportScale();
        viewport.x = ScaleToDevice(viewport.x, scale);
        viewport.y = ScaleToDevice(viewport.y, scale);
        viewport.width = ScaleToDevice(viewport.width, scale);
        viewport.height = ScaleToDevice(viewport.height, scale);
        if (scale != 0.0f) {
            // Never reach past the window's client area.
            const int clientWidth = m_host->GetClientWidth();
            const int clientHeight = m_host->GetClientHeight();
            if (float(clientWidth) < float(viewport.x + viewport.width) / scale) {
                const int64_t limit = int64_t(float(clientWidth) * scale + 0.5f);
                viewport.width = uint32_t(std::max<int64_t>(0, limit - int64_t(viewport.x)));
            }
            if (float(clientHeight) < float(viewport.y + viewport.height) / scale) {
                const int64_t limit = int64_t(float(clientHeight) * scale + 0.5f);
                viewport.height = uint32_t(std::max<int64_t>(0, limit - int64_t(viewport.y)));
            }
        }
    }
    result = m_device->SetViewport(viewport);
}

void TRendererImpl::SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (m_device == nullptr) {
        return;
    }
    const TRect previous = m_viewportRect;
    m_viewportRect = TRect(left, top, right, bottom);
    HRESULT result = D3D_OK;
    ApplyViewport(m_viewportRect, result);
    if (!Succeeded(result)) {
        ReportFailure(result, __LINE__);
        m_viewportRect = previous;
    }
}

void TRendererImpl::SetTargetSize(int32_t width, int32_t height)
{
    m_targetRect = TRect(0, 0, width, height);
    SetViewport(0, 0, width, height);
}

void TRendererImpl::SetClipRect(const TRect& rect)
{
    m_clipRect = rect;
    if (m_device == nullptr) {
        return;
    }
    const TPoint offset =
        IsDrawingToScreen() && m_host != nullptr ? m_host->GetCenteringOffset() : TPoint(0, 0);
    Check(m_device->SetScissorRect(TRect(rect.left + offset.x, rect.top + offset.y, rect.right + offset.x,
                                         rect.bottom + offset.y)),
          __LINE__);
    const TRect& target = m_targetRect;
    const bool clips = rect.left > target.left || rect.right < target.right || rect.top > target.top ||
                       rect.bottom < target.bottom;
    SetRenderStateCached(TRenderStateType::kScissorTestEnable, clips ? 1 : 0);
}

void TRendererImpl::ClearDepth(float z)
{
    if (m_device == nullptr) {
        return;
    }
    TDeviceViewport saved;
    Check(m_device->GetViewport(saved), __LINE__);
    TDeviceViewport whole = saved;
    whole.x = 0;
    whole.y = 0;
    whole.width = uint32_t(std::max(0, Width(m_targetRect)));
    whole.height = uint32_t(std::max(0, Height(m_targetRect)));
    Check(m_device->SetViewport(whole), __LINE__);
    Check(m_device->Clear(kClearZBuffer, 0, z, 0), __LINE__);
    Check(m_device->SetViewport(saved), __LINE__);
}

// ---- blocks -------------------------------------------------------------------------------

bool TRendererImpl::BeginDraw()
{
    if (!HasUsableDevice()) {
        return false;
    }
    const HRESULT result = m_device->BeginScene();
    if (Succeeded(result)) {
        return true;
    }
    if (result == D3DERR_DEVICELOST) {
        LogMessage("TRenderer::BeginDraw: D3DERR_DEVICELOST on BeginScene");
        m_deviceLost = true;
        return false;
    }
    ReportFailure(result, __LINE__);
    return false;
}

bool TRendererImpl::Begin2d()
{
    SetRenderStateCached(TRenderStateType::kSpecularEnable, 0);
    SetRenderStateCached(TRenderStateType::kClipping, 0);
    return true;
}

bool TRendererImpl::Begin3d()
{
    SetRenderStateCached(TRenderStateType::kSpecularEnable, 1);
    SetRenderStateCached(TRenderStateType::kClipping, 1);
    return true;
}

void TRendererImpl::EndScene(bool)
{
    if (m_device == nullptr) {
        return;
    }
    Check(m_device->EndScene(), __LINE__);
    if (m_frontEnd != nullptr && m_frontEnd->GetCaptureTexture() != nullptr) {
        ServeCapture();
    }
}

void TRendererImpl::ServeCapture()
{
    const std::shared_ptr<TTexture> capture = m_frontEnd->GetCaptureTexture();
    TDeviceTexture* storage = capture->GetDeviceTexture();
    std::shared_ptr<TDeviceSurface> captureSurface;
    if (storage == nullptr || !Succeeded(storage->GetSurfaceLevel(0, captureSurface))) {
        // Tried again at the end of the next scene.
        LogMessage("Error getting the DX surface for a capture texture!");
        return;
    }
    CopyBackBufferInto(*captureSurface, capture->GetWidth(), capture->GetHeight());
    // A capture is made once per request, whether the copy worked or not.
    m_frontEnd->SetCaptureTexture(nullptr);
}

bool TRendererImpl::CopyBackBufferInto(TDeviceSurface& captureSurface, uint32_t width, uint32_t height)
{
    std::shared_ptr<TDeviceSurface> backBuffer;
    const HRESULT got = m_device->GetBackBuffer(backBuffer);
    if (!Succeeded(got)) {
        ReportFailure(got, __LINE__);
        LogMessage("Failed to get a back buffer surface from DirectX");
        return false;
    }
    TSurfaceDesc backDesc;
    Check(backBuffer->GetDesc(backDesc), __LINE__);
    std::shared_ptr<TDeviceSurface> copy;
    const HRESULT created = m_device->CreateOffscreenPlainSurface(backDesc.width, backDesc.height, backDesc.format,
                                                                  TDevicePool::kSystemMemory, copy);
    if (!Succeeded(created)) {
        ReportFailure(created, __LINE__);
        return false;
    }
    const HRESULT read = m_device->GetRenderTargetData(*backBuffer, *copy);
    backBuffer.reset();
    if (!Succeeded(read)) {
        ReportFailure(read, __LINE__);
        return false;
    }
    // The picture is the back buffer's top-left corner, opaque.
    width = std::min(width, backDesc.width);
    height = std::min(height, backDesc.height);
    std::vector<uint32_t> pixels(std::size_t(width) * height);
    TLockedRect from;
    if (!Succeeded(copy->LockRect(from, nullptr, kLockReadOnly))) {
        return false;
    }
    const bool extracted = CopyOpaquePixels(from, backDesc.format, width, height, pixels.data());
    Check(copy->UnlockRect(), __LINE__);
    TSurfaceDesc captureDesc;
    Check(captureSurface.GetDesc(captureDesc), __LINE__);
    TLockedRect to;
    if (!extracted || !Succeeded(captureSurface.LockRect(to, nullptr, 0))) {
        return false;
    }
    const bool written = WriteOpaquePixels(pixels.data(), width, height, to, captureDesc.format);
    Check(captureSurface.UnlockRect(), __LINE__);
    return written;
}

bool TRendererImpl::BeginRenderTarget(std::shared_ptr<TTexture> target)
{
    TDeviceTexture* storage = target != nullptr && target->IsRenderTarget() ? target->GetDeviceTexture()
                                                                             : nullptr;
    if (storage == nullptr) {
        return false;
    }
    if (m_device == nullptr) {
        LogMessage("BeginRenderTarget called with no D3D device active.");
        return false;
    }
    std::shared_ptr<TDeviceSurface> saved;
    const HRESULT gotTarget = m_device->GetRenderTarget(0, saved);
    if (!Succeeded(gotTarget)) {
        ReportFailure(gotTarget, __LINE__);
        return false;
    }
    std::shared_ptr<TDeviceSurface> surface;
    const HRESULT gotSurface = storage->GetSurfaceLevel(0, surface);
    if (!Succeeded(gotSurface)) {
        ReportFailure(gotSurface, __LINE__);
        return false;
    }
    m_savedBackBuffer = std::move(saved);
    m_savedTargetRect = m_targetRect;
    const int32_t width = int32_t(target->GetWidth());
    const int32_t height = int32_t(target->GetHeight());
    m_targetRect.right = width;
    m_targetRect.bottom = height;
    if (m_frontEnd != nullptr) {
        m_frontEnd->PushViewport(TRect(0, 0, width, height));
    }
    GiveRenderTargetItsDepth(*surface);
    Check(m_device->SetRenderTarget(0, surface), __LINE__);
    // A new render target resets the device's viewport to the whole of it.
    SetViewport(0, 0, width, height);
    return BeginDraw();
}

// The back buffer's depth buffer serves a target that fits in it; a texture padded
// beyond the target, or a multisampled display, needs a depth buffer of its own.
void TRendererImpl::GiveRenderTargetItsDepth(const TDeviceSurface& targetSurface)
{
    TSurfaceDesc desc;
    Check(targetSurface.GetDesc(desc), __LINE__);
    const bool padded = int32_t(desc.width) > Width(m_targetRect) || int32_t(desc.height) > Height(m_targetRect);
    const bool multisampled = m_host != nullptr && m_host->IsMultisampling();
    if (!padded && !multisampled) {
        return;
    }
    Check(m_device->GetDepthStencilSurface(m_savedDepthStencil), __LINE__);
    std::shared_ptr<TDeviceSurface> depth;
    HRESULT made = m_device->CreateDepthStencilSurface(desc.width, desc.height, TDeviceFormat::kD16, true, depth);
    if (!Succeeded(made)) {
        ReportFailure(made, __LINE__);
        made = m_device->CreateDepthStencilSurface(desc.width, desc.height, TDeviceFormat::kD32, true, depth);
        Check(made, __LINE__);
    }
    if (Succeeded(made) && depth != nullptr) {
        Check(m_device->SetDepthStencilSurface(depth), __LINE__);
    }
}

void TRendererImpl::EndRenderTarget()
{
    if (m_device == nullptr) {
        LogMessage("EndRenderTarget called with no D3D device active.");
        return;
    }
    EndScene(false);
    if (m_savedDepthStencil != nullptr) {
        Check(m_device->SetDepthStencilSurface(m_savedDepthStencil), __LINE__);
        m_savedDepthStencil.reset();
    }
    if (m_savedBackBuffer != nullptr) {
        Check(m_device->SetRenderTarget(0, m_savedBackBuffer), __LINE__);
        m_savedBackBuffer.reset();
    }
    m_targetRect = m_savedTargetRect;
    if (m_frontEnd != nullptr) {
        m_frontEnd->PopViewport();
    }
    // Changing the render target also reset the device's scissor rectangle.
    SetClipRect(m_clipRect);
}

void TRendererImpl::SetCursorTexture(std::shared_ptr<TTexture> cursor, int32_t hotX, int32_t hotY)
{
    if (cursor == nullptr) {
        return;
    }
    if (cursor->GetLoadState() == TAsset::kNotLoaded) {
        cursor->LoadAndWait();
    }
    TDeviceTexture* storage = cursor->GetDeviceTexture();
    if (storage == nullptr || m_device == nullptr) {
        LogMessage("ERROR setting cursor: Cursor surface null.");
        return;
    }
    std::shared_ptr<TDeviceSurface> surface;
    const HRESULT got = storage->GetSurfaceLevel(0, surface);
    if (!Succeeded(got)) {
        LogMessage("ERROR setting cursor: GetSurfaceLevel failed.");
        ReportFailure(got, __LINE__);
        return;
    }
    Check(m_device->SetCursorProperties(hotX, hotY, *surface), __LINE__);
}

void TRendererImpl::GetCursorPosition(TPoint& position) const
{
    position = m_host != nullptr ? m_host->GetCursorPosition() : TPoint(0, 0);
    if (IsDrawingToScreen() && m_host != nullptr) {
        const TPoint offset = m_host->GetCenteringOffset();
        position.x -= offset.x;
        position.y -= offset.y;
    }
}

TPoint TRendererImpl::SetCursorPosition(int32_t x, int32_t y)
{
    if (x != -1 && m_device != nullptr) {
        m_device->SetCursorPosition(x, y);
    }
    TPoint position;
    GetCursorPosition(position);
    return position;
}

void TRendererImpl::FillRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color,
                             std::shared_ptr<TTexture> target)
{
    if (left >= right || top >= bottom) {
        return;
    }
    if (target != nullptr) {
        FillTexture(left, top, right, bottom, color, *target);
    } else if (m_frontEnd != nullptr) {
        FillOnTarget(left, top, right, bottom, color);
    }
}

void TRendererImpl::FillTexture(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color,
                                TTexture& target)
{
    const uint32_t packed = TColor32(color).GetValue();
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!target.Lock(pixels, pitch, TTexture::kLockReadWrite)) {
        return;
    }
    for (uint32_t row = top; row < bottom; ++row) {
        std::fill(pixels + size_t(row) * pitch + left, pixels + size_t(row) * pitch + right, packed);
    }
    target.Unlock();
}

void TRendererImpl::FillOnTarget(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color)
{
    TRenderer& frontEnd = *m_frontEnd;
    const bool wasInDraw = frontEnd.IsInDrawBlock();
    if (m_host != nullptr && m_host->IsViewportScaling() && frontEnd.IsDrawingToScreen()) {
        const float scale = m_host->GetViewportScale();
        left = uint32_t(std::lround(float(left) * scale));
        top = uint32_t(std::lround(float(top) * scale));
        right = uint32_t(std::lround(float(right) * scale));
        bottom = uint32_t(std::lround(float(bottom) * scale));
    }
    const TRenderState saved = m_wanted;
    if (!wasInDraw && !frontEnd.BeginDraw()) {
        m_wanted = saved;
        return;
    }
    const bool was2d = frontEnd.IsIn2d();
    const bool was3d = frontEnd.IsIn3d();
    TMat4 view;
    TMat4 world;
    TMat4 projection;
    if (was3d) {
        frontEnd.GetViewTransform(view);
        frontEnd.GetWorldTransform(world);
        frontEnd.GetProjection(projection);
        frontEnd.End3d();
    }
    if (!was2d) {
        frontEnd.Begin2d();
    }

    TVec2 corners[4] = {TVec2(float(left), float(top)), TVec2(float(right), float(top)),
                        TVec2(float(right), float(bottom)), TVec2(float(left), float(bottom))};
    const float uv[4] = {0, 0, 1, 1};
    const TVec2 offset(-float(m_viewportRect.left), -float(m_viewportRect.top));
    TSpriteVertex vertices[4];
    BuildTransformedSpriteQuad(offset, vertices, corners, uv, TMat3(), color.a, color);
    // Copy blending writes the colour and its alpha unblended over what was there.
    m_wanted.texture = nullptr;
    m_wanted.blendMode = 5;
    m_wanted.alphaRef = 0;
    m_wanted.depthWrite = 0;
    m_wanted.depthTest = 0;
    DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(vertices, 4));

    if (!was2d) {
        frontEnd.End2d();
    }
    if (was3d) {
        frontEnd.Begin3d();
        frontEnd.SetViewTransform(view);
        frontEnd.SetWorldTransform(world);
        frontEnd.SetProjection(projection);
    }
    if (!wasInDraw) {
        frontEnd.EndDraw(true);
    }
    m_wanted = saved;
}

// ---- device events ----------------------------------------------------------------------

void TRendererImpl::SetOption(const TString& key, const TString& value)
{
    if (key == "failure") {
        LogMessage(TString::Format("DirectX Failure: %s", value));
    }
}

TString TRendererImpl::GetOption(const TString& key) const
{
    if (key == "gfxnull") {
        return m_device == nullptr || GetSetting(TSettingKeys::kShutdown, TString()) == "1" ? "1" : "0";
    }
    return TString();
}

void TRendererImpl::OnDeviceEvent(int event)
{
    const int last = m_lastDeviceEvent;
    if (event == kEventResetBegins && m_loaderHeld) {
        ResumeLoader();
    }
    if (event == kEventResetFinished && last == kEventResetBegins && m_normalCubeMap == nullptr) {
        BuildNormalCubeMap();
    }
    if (event == kEventLost && last != kEventLost && !m_loaderHeld) {
        PauseLoader();
    }
    m_lastDeviceEvent = event;
    if (event == kEventResetBegins) {
        // Drawing resumes with the reset: a device that was lost is usable again once the
        // platform has reset it.
        m_deviceLost = false;
        SetViewport(0, 0, Width(m_targetRect), Height(m_targetRect));
        if (m_device != nullptr) {
            for (uint32_t i = 0; i < m_wanted.lights.size(); ++i) {
                Check(m_device->LightEnable(i, false), __LINE__);
            }
        }
        m_applied.Invalidate();
        ResetCaches();
    }
    if (event == kEventCreated || event == kEventDestroyed || event == kEventLost) {
        m_savedBackBuffer.reset();
    }
    if (event == kEventDestroyed || event == kEventLost) {
        m_normalCubeMap.reset();
    }
}

// The six faces are computed here rather than read from pictures. A failure is logged;
// a cube map that could not be made is tried again at the next reset.
void TRendererImpl::BuildNormalCubeMap()
{
    if (m_device == nullptr) {
        return;
    }
    std::shared_ptr<TDeviceCubeTexture> cube;
    const HRESULT created = m_device->CreateCubeTexture(kNormalizationCubeEdge, 1, 0, TDxTextureData::GetOpaqueFormat(),
                                                        TDevicePool::kManaged, cube);
    if (!Succeeded(created) || cube == nullptr) {
        ReportFailure(created, __LINE__);
        return;
    }
    TSurfaceDesc desc;
    Check(cube->GetLevelDesc(0, desc), __LINE__);
    std::vector<uint32_t> pixels;
    for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
        MakeNormalizationFace(TCubeMapFace(face), pixels);
        TLockedRect locked;
        const HRESULT lockedResult = cube->LockRect(TCubeMapFace(face), 0, locked, nullptr, 0);
        if (!Succeeded(lockedResult)) {
            ReportFailure(lockedResult, __LINE__);
            continue;
        }
        ConvertPixels(locked, desc, kNormalizationCubeEdge, kNormalizationCubeEdge, false, pixels.data());
        Check(cube->UnlockRect(TCubeMapFace(face), 0), __LINE__);
    }
    m_normalCubeMap = std::move(cube);
}

void TRendererImpl::PauseLoader()
{
    if (m_loader == nullptr) {
        return;
    }
    // From now on the loader cannot start its next job, so no load touches the lost device.
    m_loader->Pause();
    m_loaderHeld = true;
}

void TRendererImpl::ResumeLoader()
{
    m_loaderHeld = false;
    if (m_loader != nullptr) {
        m_loader->Resume();
    }
}

void TRendererImpl::EnableResourceStats(bool enable)
{
    if (enable) {
        LogMessage("Error creating D3DQUERYTYPE_RESOURCEMANAGER query: This requires that you're running the debug "
                   "DX libs.");
    }
}

void TRendererImpl::ReportResourceStats()
{
}

} // namespace Velt
