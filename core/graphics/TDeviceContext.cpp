/*
 * Filters state changes on their way to the graphics device by comparing each with the value last
 * sent. The setters look into their cache, store the new value and pass the call on, and the
 * results go through Check or ReportFailure into the log. Programs and the vertex layout keep a
 * known-or-unknown mark instead of a table entry. ForgetSentStates must follow a device reset, or
 * values the device has lost would be skipped as already sent.
 */
#include "core/graphics/TDeviceContext.h"

#include "core/foundation/Log.h"
#include "core/foundation/TString.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/device/TRendererHost.h"

#include <cstring>

namespace Velt {

namespace {

// The byte that fills the caches: an entry of four such bytes stands for a value never sent.
constexpr int kUnsentByte = 0xCD;

} // namespace

TDeviceContext::TDeviceContext()
{
    ForgetSentStates();
}

void TDeviceContext::ForgetSentStates()
{
    std::memset(m_renderStateCache, kUnsentByte, sizeof(m_renderStateCache));
    std::memset(m_stageStateCache, kUnsentByte, sizeof(m_stageStateCache));
    std::memset(m_samplerStateCache, kUnsentByte, sizeof(m_samplerStateCache));
    // Unknown differs from kNone, so even a null program is sent next.
    m_vertexProgram = TProgramSlot::kUnknown;
    m_pixelProgram = TProgramSlot::kUnknown;
    m_layoutKnown = false;
    ++m_cacheGeneration;
}

void TDeviceContext::SetRenderStateCached(TRenderStateType state, uint32_t value)
{
    if (m_device == nullptr) {
        return;
    }
    // The remainder keeps the index inside the table: state 300 would use entry 44.
    uint32_t& entry = m_renderStateCache[uint32_t(state) % kCacheSize];
    if (entry == value) {
        return;
    }
    entry = value;
    Check(m_device->SetRenderState(state, value), __LINE__);
}

void TDeviceContext::SetTextureStageStateCached(uint32_t stage, TTextureStageStateType type, uint32_t value)
{
    if (m_device == nullptr) {
        return;
    }
    if (stage < kCacheUnitsCovered) {
        // Each stage owns 64 consecutive entries, so stage 2 with type 5 uses entry 133, and
        // stages 0 to 3 fill the 256 entries exactly.
        uint32_t& entry = m_stageStateCache[stage * kStatesPerUnit + uint32_t(type) % kStatesPerUnit];
        if (entry == value) {
            return;
        }
        entry = value;
    }
    Check(m_device->SetTextureStageState(stage, type, value), __LINE__);
}

void TDeviceContext::SetSamplerStateCached(uint32_t sampler, TSamplerStateType type, uint32_t value)
{
    if (m_device == nullptr) {
        return;
    }
    if (sampler < kCacheUnitsCovered) {
        uint32_t& entry = m_samplerStateCache[sampler * kStatesPerUnit + uint32_t(type) % kStatesPerUnit];
        if (entry == value) {
            return;
        }
        entry = value;
    }
    Check(m_device->SetSamplerState(sampler, type, value), __LINE__);
}

void TDeviceContext::SetRenderStateDirect(TRenderStateType state, uint32_t value)
{
    if (m_device != nullptr) {
        Check(m_device->SetRenderState(state, value), __LINE__);
    }
}

void TDeviceContext::SendShader(TDeviceShader* shader, TProgramSlot& slot, bool vertex)
{
    if (m_device == nullptr) {
        return;
    }
    const HRESULT result = vertex ? m_device->SetVertexShader(shader) : m_device->SetPixelShader(shader);
    if (Succeeded(result)) {
        // Remembering kNone lets the inline setters skip further null programs until a real one is
        // set.
        slot = shader == nullptr ? TProgramSlot::kNone : TProgramSlot::kProgram;
        return;
    }
    slot = TProgramSlot::kUnknown;
    ReportFailure(result, __LINE__);
}

void TDeviceContext::SendVertexLayout(TVertexLayout layout)
{
    if (m_device == nullptr) {
        return;
    }
    const HRESULT result = m_device->SetVertexLayout(layout);
    // After a failure the stored layout no longer counts, so the same layout is sent again next
    // time.
    m_layoutKnown = Succeeded(result);
    m_layout = layout;
    Check(result, __LINE__);
}

void TDeviceContext::ReportFailure(HRESULT result, int line) const
{
    if (result == D3DERR_OUTOFVIDEOMEMORY && m_host != nullptr) {
        m_host->OnOutOfVideoMemory();
    }
    LogMessage(TString::Format("DX Error: %s (0x%x), File %s, Line %d", GetDxErrorText(result),
        uint32_t(result), "rendererimpl", line));
}

} // namespace Velt
