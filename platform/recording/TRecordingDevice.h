#pragma once

#include "core/foundation/TVec4.h"
#include "core/graphics/device/TDeviceResourceQuery.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/effects/TMaterial.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Velt {

class TRecordingResourceQuery;
class TRecordingSurface;

// A device without a display: it keeps the states it is given, owns memory textures and
// surfaces, and writes every call as one line of text, so that a test can see exactly what
// reached the device. Small render targets (the sprites' hit-test probes) are cleared and
// drawn into as a display device would (TRecordingRasterizer); the back buffer and big
// targets are never drawn into. Capabilities, the adapter description, supported formats, a lost
// device, failing calls and the resource manager's statistics can be forced.
class TRecordingDevice : public TRenderDevice {
public:
    // One recorded draw with a copy of what it drew.
    struct TDraw {
        int32_t primitiveType = 0;
        uint32_t primitiveCount = 0;
        uint32_t vertexCount = 0; // indexed draws: the vertex count given; plain draws: derived
        uint32_t stride = 0;
        bool indexed = false;
        TVertexLayout layout = TVertexLayout::kPositionColorTexture;
        int textureNumber = 0; // the texture at stage 0 (0: none)
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };

    TRecordingDevice();
    ~TRecordingDevice() override;

    // What was recorded.
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    // The calls recorded so far; the record starts again empty.
    std::vector<std::string> TakeCalls();
    // The recorded calls whose text starts with prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    const std::vector<TDraw>& GetDraws() const { return m_draws; }
    // Forgets the recorded calls and draws.
    void ClearRecord();
    // Keeps counting draws but stops storing lines and vertex copies (for benchmarks).
    void SetRecordingLines(bool record) { m_recordLines = record; }
    uint64_t GetDrawCallCount() const { return m_drawCallCount; }

    // Forcing.
    TDeviceCaps& GetCapsForEdit() { return m_caps; }
    void SetAdapterDescription(const char* description);
    void SetFormatSupported(TDeviceFormat format, uint32_t usage, bool supported);
    // While lost, BeginScene answers kDeviceLost.
    void SetLost(bool lost) { m_lost = lost; }
    // The next `times` calls of the named operation (its name as recorded) fail with result.
    void FailCall(const std::string& operation, HRESULT result, int times = 1);
    void SetBackBufferSize(uint32_t width, uint32_t height);
    // From now on CreateResourceQuery makes queries that report these texture statistics
    // after pendingAnswers "not ready yet" answers; before, the device keeps none.
    void OfferResourceStats(const TDeviceResourceStats& textures, int pendingAnswers = 0);
    // The last query made, while its user keeps it; null otherwise.
    std::shared_ptr<TRecordingResourceQuery> GetResourceQuery() const { return m_resourceQuery.lock(); }

    // The device's current state.
    uint32_t GetRenderState(TRenderStateType state) const;
    uint32_t GetTextureStageState(uint32_t stage, TTextureStageStateType type) const;
    uint32_t GetSamplerState(uint32_t sampler, TSamplerStateType type) const;
    TDeviceBaseTexture* GetBoundTexture(uint32_t stage) const;
    // The programs set (null: none) and their constant registers (zero until set).
    const TShaderProgram* GetVertexShaderProgram() const;
    const TShaderProgram* GetPixelShaderProgram() const;
    TVec4 GetVertexShaderConstant(uint32_t index) const;
    TVec4 GetPixelShaderConstant(uint32_t index) const;
    const TMaterial& GetMaterial() const { return m_material; }
    const TDeviceLight* GetLight(uint32_t index) const;
    bool IsLightEnabled(uint32_t index) const;
    TRect GetScissorRect() const { return m_scissor; }
    const std::shared_ptr<TRecordingSurface>& GetBackBuffer() const { return m_backBuffer; }
    TVertexLayout GetVertexLayout() const { return m_layout; }

    // TRenderDevice
    void GetCaps(TDeviceCaps& caps) const override;
    const char* GetAdapterDescription() const override;
    bool CheckTextureFormat(TDeviceFormat format, uint32_t usage) const override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    HRESULT SetRenderState(TRenderStateType state, uint32_t value) override;
    HRESULT SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value) override;
    HRESULT SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value) override;
    HRESULT SetTransform(TTransformType type, const TMat4& matrix) override;
    HRESULT GetTransform(TTransformType type, TMat4& matrix) const override;
    HRESULT SetViewport(const TDeviceViewport& viewport) override;
    HRESULT GetViewport(TDeviceViewport& viewport) const override;
    HRESULT SetScissorRect(const TRect& rect) override;
    HRESULT SetLight(uint32_t index, const TDeviceLight& light) override;
    HRESULT LightEnable(uint32_t index, bool enable) override;
    HRESULT SetMaterial(const TMaterial& material) override;
    HRESULT SetTexture(uint32_t stage, TDeviceBaseTexture* texture) override;
    HRESULT SetVertexShader(TDeviceShader* shader) override;
    HRESULT SetPixelShader(TDeviceShader* shader) override;
    HRESULT SetVertexShaderConstantF(
        uint32_t startRegister, const float* data, uint32_t vector4Count) override;
    HRESULT SetPixelShaderConstantF(
        uint32_t startRegister, const float* data, uint32_t vector4Count) override;
    HRESULT SetVertexLayout(TVertexLayout layout) override;
    HRESULT DrawPrimitiveUp(
        int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
    HRESULT DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex, uint32_t vertexCount,
        uint32_t primitiveCount, const uint16_t* indices, const void* vertices, uint32_t stride) override;
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
        TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceTexture>& texture) override;
    HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, TDeviceFormat format,
        TDevicePool pool, std::shared_ptr<TDeviceCubeTexture>& texture) override;
    HRESULT CreateVertexShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader) override;
    HRESULT CreatePixelShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader) override;
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, TDeviceFormat format, bool discard,
        std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, TDeviceFormat format,
        TDevicePool pool, std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT GetRenderTarget(uint32_t index, std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT SetRenderTarget(uint32_t index, const std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT GetDepthStencilSurface(std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT SetDepthStencilSurface(const std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT GetBackBuffer(std::shared_ptr<TDeviceSurface>& surface) override;
    HRESULT GetRenderTargetData(TDeviceSurface& renderTarget, TDeviceSurface& destination) override;
    HRESULT CreateResourceQuery(std::shared_ptr<TDeviceResourceQuery>& query) override;
    HRESULT SetCursorProperties(int32_t hotX, int32_t hotY, TDeviceSurface& image) override;
    void SetCursorPosition(int32_t x, int32_t y) override;

private:
    // Records the line and answers the forced failure of the operation, if any.
    HRESULT Record(const char* operation);
    // The same with the arguments' text, which argumentText makes only while lines are
    // recorded: formatting costs more than the rest of a call, and benchmarks switch the
    // lines off.
    template <typename ArgumentText>
    HRESULT Record(const char* operation, const ArgumentText& argumentText)
    {
        return RecordLine(operation, m_recordLines ? std::string(argumentText()) : std::string());
    }
    HRESULT RecordLine(const char* operation, const std::string& arguments);
    std::string NameOf(const TDeviceBaseTexture* texture) const;
    HRESULT CreateShader(
        const char* operation, TShaderProgram program, bool vertex, std::shared_ptr<TDeviceShader>& shader);
    HRESULT SetShaderConstants(const char* operation, TVec4* registers, uint32_t registerCount,
        uint32_t startRegister, const float* data, uint32_t vector4Count);
    std::string NameOf(const TDeviceSurface* surface) const;
    void RecordDraw(TDraw&& draw, const void* vertices, uint32_t vertexBytes);
    void DrawIntoKeptTarget(int32_t primitiveType, uint32_t primitiveCount, const void* vertices,
        uint32_t vertexCount, uint32_t stride, const uint16_t* indices);

    // The record and the forced failures take calls from the loader thread too (it creates
    // textures), while a test on its own thread may clear or read the record between frames:
    // the lock keeps a line appended there from being lost in the vector's growth or clearing.
    mutable std::mutex m_recordLock;
    std::vector<std::string> m_calls;
    std::vector<TDraw> m_draws;
    // Switched by a test between frames, read by every call of either thread.
    std::atomic<bool> m_recordLines{true};
    uint64_t m_drawCallCount = 0;

    TDeviceCaps m_caps;
    std::string m_adapterDescription;
    bool m_hasAdapter = true;
    std::map<std::pair<uint32_t, uint32_t>, bool> m_formatSupport;
    bool m_lost = false;
    struct TFailure {
        HRESULT result;
        int remaining;
    };
    std::map<std::string, TFailure> m_failures;
    bool m_offersResourceStats = false;
    TDeviceResourceStats m_resourceStats;
    int m_pendingResourceAnswers = 0;
    std::weak_ptr<TRecordingResourceQuery> m_resourceQuery;

    std::map<uint32_t, uint32_t> m_renderStates;
    std::map<uint32_t, uint32_t> m_stageStates;
    std::map<uint32_t, uint32_t> m_samplerStates;
    TMat4 m_transforms[3];
    TDeviceViewport m_viewport;
    TRect m_scissor;
    std::map<uint32_t, TDeviceLight> m_lights;
    std::map<uint32_t, bool> m_lightEnabled;
    TMaterial m_material;
    TDeviceBaseTexture* m_stageTextures[8] = {};
    // The programs set are kept by value: the caller may drop its shader at once.
    bool m_hasVertexProgram = false;
    bool m_hasPixelProgram = false;
    TShaderProgram m_vertexProgram = TShaderProgram::kToonVertex;
    TShaderProgram m_pixelProgram = TShaderProgram::kToonPixel;
    TVec4 m_vertexConstants[kVertexShaderConstantCount];
    TVec4 m_pixelConstants[kPixelShaderConstantCount];
    TVertexLayout m_layout = TVertexLayout::kPositionColorTexture;

    int m_nextTextureNumber = 1;
    int m_nextCubeNumber = 1;
    int m_nextSurfaceNumber = 1;
    std::map<const TDeviceSurface*, int> m_surfaceNumbers;
    std::shared_ptr<TRecordingSurface> m_backBuffer;
    std::shared_ptr<TDeviceSurface> m_renderTarget;
    // The render target while it is one whose pixels are drawn (TRecordingRasterizer).
    TRecordingSurface* m_keptTarget = nullptr;
    std::shared_ptr<TDeviceSurface> m_depthStencil;
};

} // namespace Velt
