#pragma once

#include "core/graphics/device/TRenderDevice.h"
#include "platform/gl/TGlFixedFunction.h"
#include "platform/gl/TGlToonProgram.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Cursor;

namespace Velt {

class TGlContextLink;
class TGlSurface;

// The renderer's device over the OpenGL 2.1 compatibility context that is current on the
// calling thread when it is made; that thread is the only one that may draw, switch render
// targets or read pixels back. Textures and memory surfaces may be made, locked and filled
// on any thread (their OpenGL side follows on the context thread). One whose memory copy
// cannot be had is refused with E_OUTOFMEMORY, the shortage reported as the run's fatal
// problem (TFatalProblem) naming what was asked for.
//
// The back buffer is the framework's framebuffer, given with SetBackBuffer after every
// device creation and reset. Render targets are framebuffer objects drawing into their
// texture, rows from the top as in an uploaded image; the back buffer keeps OpenGL's rows
// from the bottom, which is how it reaches the window. The cursor is SDL's colour cursor.
//
// A device loss is simulated: OnDeviceLost drops every OpenGL object of the resources
// (memory textures upload again when next bound, render targets come back cleared) and
// makes BeginScene answer D3DERR_DEVICELOST until OnDeviceReset.
//
// The device's own programs are GLSL programs compiled once, when first asked for (and
// again after a device loss). A mesh draw runs them while both the toon vertex and pixel
// programs are set; with either set to none it draws with the fixed-function pipeline.
class TGlRenderDevice : public TRenderDevice {
public:
    TGlRenderDevice();
    ~TGlRenderDevice() override;
    TGlRenderDevice(const TGlRenderDevice&) = delete;
    TGlRenderDevice& operator=(const TGlRenderDevice&) = delete;

    // The framebuffer that stands for the back buffer, its size and sample count.
    void SetBackBuffer(uint32_t framebuffer, uint32_t width, uint32_t height, int samples);
    void OnDeviceLost();
    void OnDeviceReset();
    bool IsLost() const { return m_lost; }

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
    // OpenGL keeps no resource manager and no statistics of one: always D3DERR_NOTAVAILABLE.
    HRESULT CreateResourceQuery(std::shared_ptr<TDeviceResourceQuery>& query) override;
    HRESULT SetCursorProperties(int32_t hotX, int32_t hotY, TDeviceSurface& image) override;
    void SetCursorPosition(int32_t x, int32_t y) override;

private:
    bool OnContextThread() const;
    HRESULT BindTarget(const std::shared_ptr<TGlSurface>& target);
    HRESULT Draw(int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride,
        const uint16_t* indices, uint32_t vertexCount);
    void SetVertexArrays(
        const void* vertices, uint32_t stride, uint32_t vertexCount, uint32_t unitsWithTextures);
    HRESULT CreateProgram(TShaderProgram program, bool vertex, std::shared_ptr<TDeviceShader>& shader);
    bool DrawsWithToonProgram() const;
    // Sends the state of a draw with the toon programs, or of a fixed-function one.
    HRESULT ApplyToonProgram();
    HRESULT ApplyFixedFunction(uint32_t& unitsWithTextures);
    void ForgetPrograms();
    // Reads a render target's pixels, rows from the top, as engine pixels.
    HRESULT ReadTarget(TGlSurface& target, std::vector<uint32_t>& pixels);
    HRESULT ReadSurface(TGlSurface& surface, std::vector<uint32_t>& pixels);
    void RestoreTargetBinding();

    std::shared_ptr<TGlContextLink> m_link;
    TGlFixedFunction m_state;
    std::string m_adapter;
    TDeviceCaps m_caps;
    bool m_bgraColors = false;
    bool m_lost = false;
    bool m_inScene = false;

    std::shared_ptr<TGlSurface> m_backBuffer;
    std::shared_ptr<TGlSurface> m_backBufferDepth;
    std::shared_ptr<TGlSurface> m_renderTarget;
    std::shared_ptr<TGlSurface> m_depthStencil;

    // Pre-transformed vertices become homogeneous positions; colours are reordered when
    // the driver cannot read them as they are.
    std::vector<float> m_positions;
    std::vector<uint8_t> m_colors;
    SDL_Cursor* m_cursor = nullptr;

    // The programs set are kept by value: the caller may drop its handle at once.
    bool m_toonVertexSet = false;
    bool m_toonPixelSet = false;
    float m_vertexConstants[kVertexShaderConstantCount * 4] = {};
    float m_pixelConstants[kPixelShaderConstantCount * 4] = {};
    TGlToonProgram m_toonProgram;
    bool m_programInUse = false;
};

} // namespace Velt
