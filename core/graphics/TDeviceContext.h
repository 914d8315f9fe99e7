#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>
#include <type_traits>

namespace Velt {

class TDeviceShader;
class TRenderDevice;
class TRendererHost;

// A value of the device's state vocabulary as the number that the state setters take.
template <typename TStateValue>
constexpr uint32_t DeviceValue(TStateValue value)
{
    static_assert(std::is_enum<TStateValue>::value, "device state values are enumerations");
    return uint32_t(value);
}

// The back end's line to the graphics device: the device and the platform host it works
// with, value caches in front of the render, texture-stage and sampler states, the
// programs and the vertex layout, and the report of failing device calls. Neither the
// device nor the host is owned. Without a device the setters send nothing; without a host
// nobody hears of an exhausted video memory. Main thread only.
class TDeviceContext {
    // What a program slot of the device is known to hold.
    enum class TProgramSlot : uint8_t { kUnknown, kNone, kProgram };

public:
    // Every cache entry starts as never sent.
    TDeviceContext();
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    void SetDevice(TRenderDevice* device) { m_device = device; }
    TRenderDevice* GetDevice() const { return m_device; }
    void SetHost(TRendererHost* host) { m_host = host; }
    TRendererHost* GetHost() const { return m_host; }

    // Every cached value back to never sent: the next value of each state, program and
    // layout is sent, whatever it is. For a device whose states were reset.
    void ForgetSentStates();
    // Changes with every ForgetSentStates: while it stays the same, values sent through the
    // caches are still known to the device.
    uint32_t GetCacheGeneration() const { return m_cacheGeneration; }
    // Sent only when unequal to the value last sent through the cache, which keeps the new
    // value even when the call fails. Stages and samplers above 3 are not cached.
    void SetRenderStateCached(TRenderStateType state, uint32_t value);
    void SetTextureStageStateCached(uint32_t stage, TTextureStageStateType type, uint32_t value);
    void SetSamplerStateCached(uint32_t sampler, TSamplerStateType type, uint32_t value);
    // Sent every time, past the cache: for the states that the render-state comparison
    // already filters.
    void SetRenderStateDirect(TRenderStateType state, uint32_t value);

    // The programs of the next draw. A program is always sent (each programmable draw makes
    // its own); no program, the fixed-function pipeline, is sent only while the device may
    // hold a program. The layout is sent only when it differs from the one last sent. A
    // failing call leaves the device's program or layout unknown, so the next one is sent.
    void SetVertexShader(TDeviceShader* shader)
    {
        if (shader != nullptr || m_vertexProgram != TProgramSlot::kNone) {
            SendShader(shader, m_vertexProgram, true);
        }
    }
    void SetPixelShader(TDeviceShader* shader)
    {
        if (shader != nullptr || m_pixelProgram != TProgramSlot::kNone) {
            SendShader(shader, m_pixelProgram, false);
        }
    }
    void SetVertexLayoutCached(TVertexLayout layout)
    {
        if (!m_layoutKnown || layout != m_layout) {
            SendVertexLayout(layout);
        }
    }

    // Logs the failing call in the engine's DX-error form with the line that made it; an
    // exhausted video memory is told to the host first.
    void ReportFailure(HRESULT result, int line) const;
    // ReportFailure when the result is a failure. Inline: every device call is checked.
    void Check(HRESULT result, int line) const
    {
        if (!Succeeded(result)) {
            ReportFailure(result, line);
        }
    }

private:
    void SendShader(TDeviceShader* shader, TProgramSlot& slot, bool vertex);
    void SendVertexLayout(TVertexLayout layout);

    static constexpr int kCacheSize = 256;
    static constexpr uint32_t kCacheUnitsCovered = 4;
    static constexpr uint32_t kStatesPerUnit = 64;

    TRenderDevice* m_device = nullptr;
    TRendererHost* m_host = nullptr;
    uint32_t m_renderStateCache[kCacheSize];
    uint32_t m_stageStateCache[kCacheSize];
    uint32_t m_samplerStateCache[kCacheSize];
    TProgramSlot m_vertexProgram = TProgramSlot::kUnknown;
    TProgramSlot m_pixelProgram = TProgramSlot::kUnknown;
    uint32_t m_cacheGeneration = 0;
    bool m_layoutKnown = false;
    TVertexLayout m_layout = TVertexLayout::kPositionColorTexture;
};

} // namespace Velt
