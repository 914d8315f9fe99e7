/*
 * Turns one wanted render state into device calls by comparing it with a record of what was last
 * applied and sending the differences. Apply drives everything: it walks the fields in a fixed
 * order, and each step updates the record as it sends. The order matters, because the write flags
 * feed the blend factors, and the blend mode in turn selects the setup of texture stage 0. Lights
 * and then the material come last, so a light that fails can hold the material back. Invalidate
 * and ForgetStageZeroTexture alter the record alone, which makes a later Apply send again.
 */
#include "core/graphics/TRenderStateApplier.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor32.h"
#include "core/foundation/TString.h"
#include "core/graphics/TAdapterQuirks.h"
#include "core/graphics/TDeviceContext.h"
#include "core/graphics/TNullTexture.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/effects/RenderModes.h"

#include <cstring>

namespace Velt {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// A mode outside the two named ones turns culling off, so both faces of each triangle are drawn.
uint32_t CullValueOf(int32_t mode)
{
    switch (mode) {
    case kCullClockwise:
        return uint32_t(TCullValue::kClockwise);
    case kCullCounterClockwise:
        return uint32_t(TCullValue::kCounterClockwise);
    default:
        return uint32_t(TCullValue::kNone);
    }
}

// Unlisted modes fall back to clamping, so a device value comes out of any input.
uint32_t AddressValueOf(int32_t mode)
{
    switch (mode) {
    case kAddressWrap:
        return DeviceValue(TTextureAddressValue::kWrap);
    case kAddressMirror:
        return DeviceValue(TTextureAddressValue::kMirror);
    default:
        return DeviceValue(TTextureAddressValue::kClamp);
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

// The enabled flag is not carried over, because ApplyLight passes it to the device through
// LightEnable. The falloff has no source field and is fixed at 1.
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

// One row of the blend table that blends: separate alpha blending on or off, the colour
// factors, blending on.
void SendBlendRow(TDeviceContext& context, uint32_t separateAlpha, TBlendFactor src, TBlendFactor dest)
{
    // With separate alpha off, the two factors below serve the alpha channel as well. With it on,
    // alpha uses the factors that ApplyBlendMode or ApplyAccumulateAlphaRow sends.
    context.SetRenderStateCached(TRenderStateType::kSeparateAlphaBlendEnable, separateAlpha);
    context.SetRenderStateCached(TRenderStateType::kSrcBlend, DeviceValue(src));
    context.SetRenderStateCached(TRenderStateType::kDestBlend, DeviceValue(dest));
    context.SetRenderStateCached(TRenderStateType::kAlphaBlendEnable, 1);
}

// Whether two records (a material, a light) differ in any bit, compared inline a word at a
// time: every draw that reaches the device asks, and nearly always they are the same bits,
// for which the library's memcmp or the field by field float comparison costs more.
template <typename Record>
bool BitsDiffer(const Record& a, const Record& b)
{
    // A record of 68 bytes, for example, gives 8 whole words covering bytes 0 to 63 and one 32-bit
    // word at offset 64. The assertion below rejects sizes such as 66, whose last two bytes
    // neither part would compare.
    constexpr size_t kWholeWords = sizeof(Record) / sizeof(uint64_t);
    constexpr bool kHalfWord = sizeof(Record) % sizeof(uint64_t) != 0;
    static_assert(sizeof(Record) % sizeof(uint32_t) == 0, "whole 32-bit words");
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    uint64_t difference = 0;
    for (size_t offset = 0; offset < kWholeWords * sizeof(uint64_t); offset += sizeof(uint64_t)) {
        uint64_t wordX = 0;
        uint64_t wordY = 0;
        // Copying through memcpy keeps the read valid when a record is aligned to only 4 bytes,
        // and avoids reading floats through an integer pointer.
        std::memcpy(&wordX, x + offset, sizeof(wordX));
        std::memcpy(&wordY, y + offset, sizeof(wordY));
        // Differences are gathered with OR and tested once at the end, so the loop has no early
        // exit and a later equal word cannot hide an earlier difference.
        difference |= wordX ^ wordY;
    }
    if (kHalfWord) {
        uint32_t lastX = 0;
        uint32_t lastY = 0;
        std::memcpy(&lastX, x + kWholeWords * sizeof(uint64_t), sizeof(lastX));
        std::memcpy(&lastY, y + kWholeWords * sizeof(uint64_t), sizeof(lastY));
        difference |= lastX ^ lastY;
    }
    return difference != 0;
}

} // namespace

TRenderStateApplier::TRenderStateApplier(TDeviceContext& context, TAdapterQuirks& quirks)
    : m_context(context), m_quirks(quirks), m_stageZeroBlendMode(kModeUnset)
{}

// The stage 0 mode has to be forgotten together with the record. Otherwise SetUpStageZero could
// find the old mode and an unchanged cache generation, and skip its work.
void TRenderStateApplier::Invalidate()
{
    m_applied.Invalidate();
    m_stageZeroBlendMode = kModeUnset;
}

// Without a device the record stays untouched, so the differences are still there for a later
// call. The helpers that dereference the device without a test of their own, such as ApplyTexture
// and ApplyLight, rely on this check.
void TRenderStateApplier::Apply(const TRenderState& wanted)
{
    if (m_context.GetDevice() == nullptr) {
        return;
    }
    // Each step is entered only when its fields differ: a draw that changes nothing but the
    // texture compares the rest without a call.
    bool stagesDirty = false;
    // This step must come before the blend step. It resets the applied blend mode, so a changed
    // flag alone, say alphaWrite going from 1 to 0 under the same blend mode, still sends the
    // blend factors again below.
    if (wanted.colorWrite != m_applied.colorWrite || wanted.alphaWrite != m_applied.alphaWrite) {
        ApplyWriteFlags(wanted);
    }
    if (wanted.ambient != m_applied.ambient) {
        ApplyAmbient(wanted.ambient);
    }
    if (wanted.texture != m_applied.texture) {
        ApplyTexture(wanted.texture);
        stagesDirty = true;
    }
    // The mode is recorded here and not in the helper, so a false result leaves the old value in
    // place and the step is tried again.
    if (wanted.shadeMode != m_applied.shadeMode && ApplyShadeMode(wanted.shadeMode)) {
        m_applied.shadeMode = wanted.shadeMode;
        stagesDirty = true;
    }
    if (wanted.blendMode != m_applied.blendMode && ApplyBlendMode(wanted.blendMode)) {
        m_applied.blendMode = wanted.blendMode;
        stagesDirty = true;
    }
    if (wanted.alphaRef != m_applied.alphaRef) {
        ApplyAlphaRef(wanted.alphaRef);
    }
    if (wanted.textureFilter != m_applied.textureFilter) {
        ApplyTextureFilter(wanted.textureFilter);
    }
    if (wanted.cullMode != m_applied.cullMode) {
        ApplyCullMode(wanted.cullMode);
    }
    if (AddressesDiffer(wanted)) {
        ApplyAddresses(wanted);
    }
    // Runs after the blend step because the setup reads the applied blend mode, which by now is
    // the new one.
    if (stagesDirty) {
        SetUpStageZero();
    }
    if (wanted.depthWrite != m_applied.depthWrite || wanted.depthTest != m_applied.depthTest) {
        ApplyDepth(wanted);
    }
    // No wanted light leaves nothing to grow or compare.
    if (!wanted.lights.empty() && !ApplyLights(wanted)) {
        return;
    }
    // The same bits are what the device holds already; the float comparison decides only
    // for a material that really was rewritten.
    if (BitsDiffer(wanted.material, m_applied.material) && wanted.material != m_applied.material) {
        ApplyMaterial(wanted.material);
    }
}

// Both fields have to be replaced. If boundTexture kept the old parent, a proxy of that parent
// would take the early return in ApplyTexture and the device would keep the foreign texture.
void TRenderStateApplier::ForgetStageZeroTexture()
{
    m_applied.texture = TNullTexture::GetInstance();
    m_applied.boundTexture = m_applied.texture.get();
}

// The flags themselves are not sent from here. They reach the device as blend factors, which
// ApplyBlendMode derives from the applied record.
void TRenderStateApplier::ApplyWriteFlags(const TRenderState& wanted)
{
    m_applied.colorWrite = wanted.colorWrite;
    m_applied.alphaWrite = wanted.alphaWrite;
    m_applied.blendMode = kModeUnset; // the blend table reads both flags
}

void TRenderStateApplier::ApplyAmbient(const TColor& ambient)
{
    m_applied.ambient = ambient;
    m_context.SetRenderStateDirect(TRenderStateType::kAmbient, TColor32(m_applied.ambient).GetValue());
}

// Binds the parent in place of a proxy. When proxies P1 and P2 share parent A, P1 binds A and
// records it as boundTexture; P2 then finds its parent equal to wasBound and makes no device call,
// though the record now names P2.
void TRenderStateApplier::ApplyTexture(const std::shared_ptr<TTexture>& texture)
{
    TRenderDevice& device = *m_context.GetDevice();
    // Only compared: a texture alive now cannot share the address of one that was bound.
    const TTexture* wasBound = m_applied.boundTexture;
    m_applied.texture = texture;
    if (texture == nullptr) {
        // The null texture differs from an empty reference, so this repeats at every draw
        // while no texture is wanted.
        m_applied.texture = TNullTexture::GetInstance();
        m_applied.boundTexture = m_applied.texture.get();
        m_context.Check(device.SetTexture(0, nullptr), __LINE__);
        return;
    }
    TTexture* parent = TProxyTexture::GetParentOf(*texture).get();
    if (parent == nullptr) {
        m_applied.boundTexture = texture.get();
    } else if (parent == wasBound) {
        return; // another rectangle of the texture already bound
    } else {
        m_applied.boundTexture = parent;
    }
    m_context.Check(device.SetTexture(0, m_applied.boundTexture->GetDeviceTexture()), __LINE__);
}

// Modes other than flat and Gouraud send nothing but still return true, so Apply records them and
// does not come back here until the mode changes.
bool TRenderStateApplier::ApplyShadeMode(int32_t mode)
{
    if (m_context.GetDevice() == nullptr) {
        return false;
    }
    // Wireframe and the toon path act when the draw is prepared.
    if (mode == kShadeFlat) {
        m_context.SetRenderStateDirect(TRenderStateType::kShadeMode, uint32_t(TShadeValue::kFlat));
    } else if (mode == kShadeGouraud) {
        m_context.SetRenderStateDirect(TRenderStateType::kShadeMode, uint32_t(TShadeValue::kGouraud));
    }
    return true;
}

// The alpha factors follow the alpha-write flag; without colour write the colour stays
// as it is; then the mode's own row.
bool TRenderStateApplier::ApplyBlendMode(int32_t mode)
{
    if (m_context.GetDevice() == nullptr) {
        return false;
    }
    // Taken from the applied record, which ApplyWriteFlags has already brought up to date in the
    // same pass.
    const bool alphaWrite = m_applied.alphaWrite != 0;
    const bool colorWrite = m_applied.colorWrite != 0;
    // Alpha write on gives source × 1 + target × 0, so the new alpha replaces the old. Off gives
    // source × 0 + target × 1, so the target's alpha is kept. The device uses these factors only
    // while separate alpha blending is on.
    const uint32_t srcAlpha = DeviceValue(alphaWrite ? TBlendFactor::kOne : TBlendFactor::kZero);
    const uint32_t destAlpha = DeviceValue(alphaWrite ? TBlendFactor::kZero : TBlendFactor::kOne);
    m_context.SetRenderStateCached(TRenderStateType::kSrcBlendAlpha, srcAlpha);
    m_context.SetRenderStateCached(TRenderStateType::kDestBlendAlpha, destAlpha);
    if (!colorWrite) {
        m_context.SetRenderStateCached(TRenderStateType::kSeparateAlphaBlendEnable, 1);
        m_context.SetRenderStateCached(TRenderStateType::kSrcBlendAlpha, srcAlpha);
        m_context.SetRenderStateCached(TRenderStateType::kDestBlendAlpha, destAlpha);
        m_context.SetRenderStateCached(TRenderStateType::kSrcBlend, DeviceValue(TBlendFactor::kZero));
        m_context.SetRenderStateCached(TRenderStateType::kDestBlend, DeviceValue(TBlendFactor::kOne));
        m_context.SetRenderStateCached(TRenderStateType::kAlphaBlendEnable, 1);
    }
    ApplyBlendRow(mode);
    return true;
}

void TRenderStateApplier::ApplyBlendRow(int32_t mode)
{
    using F = TBlendFactor;
    switch (mode) {
    case kBlendAlpha:
        // A source alpha of 0.25 gives a quarter of the source colour plus three quarters of what
        // is already there.
        SendBlendRow(m_context, 0, F::kSrcAlpha, F::kInvSrcAlpha);
        break;
    case kBlendOpaque:
        // No factors are sent, since the device does not read them while blending is off. The
        // caches keep the earlier ones for the next blending mode.
        m_context.SetRenderStateCached(TRenderStateType::kSeparateAlphaBlendEnable, 0);
        m_context.SetRenderStateCached(TRenderStateType::kAlphaBlendEnable, 0);
        break;
    case kBlendAdditive:
        SendBlendRow(m_context, 0, F::kSrcAlpha, F::kOne);
        break;
    case kBlendDarken:
        // The target is scaled by one minus the source colour: a source channel of 0.25 leaves
        // 0.75 of the target, and black leaves it unchanged.
        SendBlendRow(m_context, 0, F::kZero, F::kInvSrcColor);
        break;
    case kBlendMultiply:
        SendBlendRow(m_context, 0, F::kZero, F::kSrcColor);
        break;
    case kBlendCopy:
        // The colour is replaced outright, while separate alpha lets the alpha-write flag decide
        // whether the target's alpha is replaced or kept.
        SendBlendRow(m_context, 1, F::kOne, F::kZero);
        break;
    case kBlendAccumulateAlpha:
        ApplyAccumulateAlphaRow();
        break;
    default:
        // ApplyBlendMode still reports success, so the unknown mode is recorded and the message is
        // not repeated at every draw that uses it.
        LogMessage(TString::Format("Unknown blendMode %x", mode));
        break;
    }
}

void TRenderStateApplier::ApplyAccumulateAlphaRow()
{
    using F = TBlendFactor;
    if (m_quirks.IsMirage3Adapter() || m_quirks.IsRadeon9600XTAdapter()) {
        SendBlendRow(m_context, 0, F::kOne, F::kOne);
        return;
    }
    const bool colorWrite = m_applied.colorWrite != 0;
    const bool alphaWrite = m_applied.alphaWrite != 0;
    // Without colour write the factors become zero and one, which leaves the target's colour as it
    // was.
    SendBlendRow(m_context, 1, colorWrite ? F::kSrcAlpha : F::kZero, colorWrite ? F::kInvSrcAlpha : F::kOne);
    m_context.SetRenderStateCached(
        TRenderStateType::kSrcBlendAlpha, DeviceValue(alphaWrite ? F::kOne : F::kZero));
    // Replaces the target factor that ApplyBlendMode sent just before, which is zero while alpha
    // is written and would discard the sum so far. The next blend mode sends both alpha factors
    // again, so this does not leak into it.
    m_context.SetRenderStateCached(TRenderStateType::kDestBlendAlpha, DeviceValue(F::kOne));
}

// A reference of 0 would let every pixel pass, so the test is switched off instead. With a
// reference of 8, alpha 8 is drawn and alpha 7 is rejected.
void TRenderStateApplier::ApplyAlphaRef(uint32_t reference)
{
    m_applied.alphaRef = reference;
    if (reference == 0) {
        m_context.SetRenderStateCached(TRenderStateType::kAlphaTestEnable, 0);
        return;
    }
    m_context.SetRenderStateCached(TRenderStateType::kAlphaTestEnable, 1);
    m_context.SetRenderStateCached(TRenderStateType::kAlphaRef, reference);
    m_context.SetRenderStateCached(TRenderStateType::kAlphaFunc, DeviceValue(TCompareFunc::kGreaterEqual));
}

// Covers sampler 0 alone. An unknown filter is recorded but not sent, so the sampler keeps the
// filter it had.
void TRenderStateApplier::ApplyTextureFilter(int32_t filter)
{
    m_applied.textureFilter = filter;
    if (filter != kFilterPoint && filter != kFilterLinear) {
        return;
    }
    const uint32_t value
        = DeviceValue(filter == kFilterPoint ? TTextureFilterValue::kPoint : TTextureFilterValue::kLinear);
    m_context.SetSamplerStateCached(0, TSamplerStateType::kMagFilter, value);
    m_context.SetSamplerStateCached(0, TSamplerStateType::kMinFilter, value);
    m_context.SetSamplerStateCached(0, TSamplerStateType::kMipFilter, value);
}

void TRenderStateApplier::ApplyCullMode(int32_t mode)
{
    m_applied.cullMode = mode;
    m_context.SetRenderStateDirect(TRenderStateType::kCullMode, CullValueOf(mode));
}

bool TRenderStateApplier::AddressesDiffer(const TRenderState& wanted) const
{
    // A sampler's pair as one 64-bit word: all sixteen words compared without a branch.
    uint64_t difference = 0;
    // The copies make a bitwise comparison of each u and v pair. A change in either half leaves a
    // set bit in the result, and ApplyAddresses then finds out which half it was.
    for (int sampler = 0; sampler < TRenderState::kSamplerCount; ++sampler) {
        static_assert(sizeof(TRenderState::TAddress) == sizeof(uint64_t), "a pair is two 32-bit words");
        uint64_t want = 0;
        uint64_t applied = 0;
        std::memcpy(&want, &wanted.address[sampler], sizeof(want));
        std::memcpy(&applied, &m_applied.address[sampler], sizeof(applied));
        difference |= want ^ applied;
    }
    return difference != 0;
}

// Visits each sampler, sending only the words that differ.
void TRenderStateApplier::ApplyAddresses(const TRenderState& wanted)
{
    for (uint32_t sampler = 0; sampler < uint32_t(TRenderState::kSamplerCount); ++sampler) {
        const TRenderState::TAddress& want = wanted.address[sampler];
        TRenderState::TAddress& applied = m_applied.address[sampler];
        if (want.u != applied.u) {
            // The record is updated per word, so a sampler whose u alone changed costs one call
            // and its v is left alone.
            applied.u = want.u;
            m_context.SetSamplerStateCached(sampler, TSamplerStateType::kAddressU, AddressValueOf(applied.u));
        }
        if (want.v != applied.v) {
            applied.v = want.v;
            m_context.SetSamplerStateCached(sampler, TSamplerStateType::kAddressV, AddressValueOf(applied.v));
        }
    }
}

// Stage 0 depends on the blend mode alone, and nothing else sends its states or the
// texture factor. While the caches still hold what the last setup sent for this blend
// mode, another setup would send nothing, so it is skipped (a texture change alone costs
// no stage work).
void TRenderStateApplier::SetUpStageZero()
{
    using S = TTextureStageStateType;
    const uint32_t generation = m_context.GetCacheGeneration();
    // The test for kModeUnset matters after Invalidate, when both modes can be unset and would
    // otherwise count as equal. The generation test catches caches that were reset since, where an
    // equal mode proves nothing about the device.
    if (m_applied.blendMode != kModeUnset && m_applied.blendMode == m_stageZeroBlendMode
        && generation == m_stageZeroCacheGeneration) {
        return;
    }
    m_stageZeroBlendMode = m_applied.blendMode;
    m_stageZeroCacheGeneration = generation;
    // Its alpha byte is 255, which is the alpha of 1 that the opaque and darkening cases select
    // below.
    m_context.SetRenderStateCached(TRenderStateType::kTextureFactor, kOpaqueWhite);
    m_context.SetTextureStageStateCached(0, S::kColorArg1, DeviceValue(TTextureArg::kTexture));
    m_context.SetTextureStageStateCached(0, S::kColorArg2, DeviceValue(TTextureArg::kCurrent));
    m_context.SetTextureStageStateCached(0, S::kColorOp, DeviceValue(TTextureOp::kModulate));
    switch (m_applied.blendMode) {
    case kBlendOpaque:
    case kBlendDarken:
        // Opaque and darkening draws take alpha 1 from the texture factor.
        m_context.SetTextureStageStateCached(0, S::kAlphaArg1, DeviceValue(TTextureArg::kTextureFactor));
        m_context.SetTextureStageStateCached(0, S::kAlphaOp, DeviceValue(TTextureOp::kSelectArg1));
        break;
    case kBlendCopy:
        // Copying takes the texture's alpha unmodified, whereas the default case multiplies it by
        // the second alpha argument.
        m_context.SetTextureStageStateCached(0, S::kAlphaArg1, DeviceValue(TTextureArg::kTexture));
        m_context.SetTextureStageStateCached(0, S::kAlphaOp, DeviceValue(TTextureOp::kSelectArg1));
        break;
    default:
        m_context.SetTextureStageStateCached(0, S::kAlphaArg1, DeviceValue(TTextureArg::kTexture));
        m_context.SetTextureStageStateCached(0, S::kAlphaOp, DeviceValue(TTextureOp::kModulate));
        break;
    }
}

// Depth writes need the depth buffer enabled even when no test is wanted. With depthWrite 1 and
// depthTest 0 the buffer is on and the comparison is set to always pass, so every pixel writes its
// depth. With both 0 it is off.
void TRenderStateApplier::ApplyDepth(const TRenderState& wanted)
{
    m_applied.depthWrite = wanted.depthWrite;
    m_applied.depthTest = wanted.depthTest;
    const bool enable = m_applied.depthWrite != 0 || m_applied.depthTest != 0;
    m_context.SetRenderStateDirect(TRenderStateType::kZEnable, enable ? 1 : 0);
    m_context.SetRenderStateDirect(TRenderStateType::kZWriteEnable, uint32_t(m_applied.depthWrite));
    m_context.SetRenderStateDirect(TRenderStateType::kZFunc,
        DeviceValue(m_applied.depthTest != 0 ? TCompareFunc::kLessEqual : TCompareFunc::kAlways));
}

// The applied list grows to the wanted length and is not shortened. Entries past the end of a
// shorter wanted list are not visited, so a light is turned off by passing it disabled, not by
// dropping it.
bool TRenderStateApplier::ApplyLights(const TRenderState& wanted)
{
    if (m_applied.lights.size() < wanted.lights.size()) {
        TLight neverSent;
        // An ambient alpha of -1 makes a new slot differ from ordinary lights, disabled ones
        // included. Going from 1 applied light to 3 wanted ones thus sends slots 1 and 2 at least
        // once.
        neverSent.ambient.a = -1.0f;
        m_applied.lights.resize(wanted.lights.size(), neverSent);
    }
    for (uint32_t i = 0; i < wanted.lights.size(); ++i) {
        const TLight& light = wanted.lights[i];
        if (BitsDiffer(light, m_applied.lights[i]) && light != m_applied.lights[i] && !ApplyLight(i, light)) {
            return false;
        }
    }
    return true;
}

// The light is recorded before the device answers, so one that fails is not tried again while it
// stays the same. The next Apply passes over it and reaches the lights behind it.
bool TRenderStateApplier::ApplyLight(uint32_t index, const TLight& light)
{
    TRenderDevice& device = *m_context.GetDevice();
    m_applied.lights[index] = light;
    if (light.enabled == 0) {
        m_context.Check(device.LightEnable(index, false), __LINE__);
        return true;
    }
    const HRESULT enabled = device.LightEnable(index, true);
    if (!Succeeded(enabled)) {
        m_context.ReportFailure(enabled, __LINE__);
        return false;
    }
    const HRESULT set = device.SetLight(index, DeviceLightOf(light));
    if (!Succeeded(set)) {
        m_context.ReportFailure(set, __LINE__);
        // A light whose values were refused is switched off again, so it does not shine with other
        // values. The result is still true, and the pass goes on to the next light.
        m_context.Check(device.LightEnable(index, false), __LINE__);
    }
    return true;
}

void TRenderStateApplier::ApplyMaterial(const TMaterial& material)
{
    m_applied.material = material;
    m_context.Check(m_context.GetDevice()->SetMaterial(m_applied.material), __LINE__);
}

} // namespace Velt
