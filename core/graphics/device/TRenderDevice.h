#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TRect.h"
#include "core/graphics/device/RenderDeviceTypes.h"

#include <memory>

namespace Velt {

class TDeviceBaseTexture;
class TDeviceCubeTexture;
class TDeviceResourceQuery;
class TDeviceShader;
class TDeviceSurface;
class TDeviceTexture;
class TMaterial;

// The graphics device as the renderer's back end sees it: fixed-function render,
// texture-stage and sampler states, transforms, viewport, scissor, lights and material,
// draws from system memory with 16-bit indices, textures, cube textures, surfaces and
// render targets, and the few programs of its own that the programmable draws use.
// Implementations live with the platform (OpenGL for the game, a recording device for
// tests); the back end talks to nothing else.
class TRenderDevice {
public:
    virtual ~TRenderDevice() = default;

    // Capabilities and the adapter.
    virtual void GetCaps(TDeviceCaps& caps) const = 0;
    // The adapter's unique description (UTF-8), or null when there is no adapter information.
    virtual const char* GetAdapterDescription() const = 0;
    // Whether textures of the format and usage bits can be made.
    virtual bool CheckTextureFormat(TDeviceFormat format, uint32_t usage) const = 0;

    // Scenes. BeginScene answers kDeviceLost once the device is gone.
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // flags are the kClear bits; colour is 0xAARRGGBB.
    virtual HRESULT Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;

    // States.
    virtual HRESULT SetRenderState(TRenderStateType state, uint32_t value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value) = 0;
    virtual HRESULT SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value) = 0;
    virtual HRESULT SetTransform(TTransformType type, const TMat4& matrix) = 0;
    virtual HRESULT GetTransform(TTransformType type, TMat4& matrix) const = 0;
    virtual HRESULT SetViewport(const TDeviceViewport& viewport) = 0;
    virtual HRESULT GetViewport(TDeviceViewport& viewport) const = 0;
    virtual HRESULT SetScissorRect(const TRect& rect) = 0;
    virtual HRESULT SetLight(uint32_t index, const TDeviceLight& light) = 0;
    virtual HRESULT LightEnable(uint32_t index, bool enable) = 0;
    virtual HRESULT SetMaterial(const TMaterial& material) = 0;
    // A null texture unbinds the stage.
    virtual HRESULT SetTexture(uint32_t stage, TDeviceBaseTexture* texture) = 0;
    // Null selects the fixed-function pipeline. The device keeps what it needs of a shader
    // while it is set, so the caller may drop its reference at once.
    virtual HRESULT SetVertexShader(TDeviceShader* shader) = 0;
    virtual HRESULT SetPixelShader(TDeviceShader* shader) = 0;
    // Float4 constants of the programs from startRegister on, vector4Count of them.
    virtual HRESULT SetVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t vector4Count)
        = 0;
    virtual HRESULT SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t vector4Count)
        = 0;
    virtual HRESULT SetVertexLayout(TVertexLayout layout) = 0;

    // Draws from system memory; primitiveType is the engine's primitive type code.
    virtual HRESULT DrawPrimitiveUp(
        int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride)
        = 0;
    virtual HRESULT DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex,
        uint32_t vertexCount, uint32_t primitiveCount, const uint16_t* indices, const void* vertices,
        uint32_t stride)
        = 0;

    // Resources. levels 0 asks for a full mipmap chain; usage is the kUsage bits.
    virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
        TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceTexture>& texture)
        = 0;
    // A cube texture of six edgeLength x edgeLength faces.
    virtual HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage,
        TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceCubeTexture>& texture)
        = 0;
    // The device compiles the program from its own source; a vertex program made as a
    // pixel shader (or the other way round) is refused.
    virtual HRESULT CreateVertexShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader) = 0;
    virtual HRESULT CreatePixelShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader) = 0;
    virtual HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, TDeviceFormat format,
        bool discard, std::shared_ptr<TDeviceSurface>& surface)
        = 0;
    virtual HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, TDeviceFormat format,
        TDevicePool pool, std::shared_ptr<TDeviceSurface>& surface)
        = 0;

    // Render targets.
    virtual HRESULT GetRenderTarget(uint32_t index, std::shared_ptr<TDeviceSurface>& surface) = 0;
    // Also resets the viewport to the whole of the new target.
    virtual HRESULT SetRenderTarget(uint32_t index, const std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual HRESULT GetDepthStencilSurface(std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual HRESULT SetDepthStencilSurface(const std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual HRESULT GetBackBuffer(std::shared_ptr<TDeviceSurface>& surface) = 0;
    // Copies a render target into a system-memory surface of the same size and format.
    virtual HRESULT GetRenderTargetData(TDeviceSurface& renderTarget, TDeviceSurface& destination) = 0;

    // A query of the resource manager's statistics (TDeviceResourceQuery.h);
    // D3DERR_NOTAVAILABLE from a device that keeps none.
    virtual HRESULT CreateResourceQuery(std::shared_ptr<TDeviceResourceQuery>& query) = 0;

    // The hardware cursor.
    virtual HRESULT SetCursorProperties(int32_t hotX, int32_t hotY, TDeviceSurface& image) = 0;
    virtual void SetCursorPosition(int32_t x, int32_t y) = 0;
};

} // namespace Velt
