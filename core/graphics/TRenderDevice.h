#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TRect.h"
#include "core/graphics/RenderDeviceTypes.h"

#include <memory>

namespace Velt {

class TDeviceShader;
class TDeviceSurface;
class TDeviceTexture;
class TMaterial;

// The graphics device as the renderer's back end sees it: fixed-function render,
// texture-stage and sampler states, transforms, viewport, scissor, lights and material,
// draws from system memory with 16-bit indices, textures, surfaces and render targets.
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
    virtual TDeviceResult BeginScene() = 0;
    virtual TDeviceResult EndScene() = 0;
    // flags are the kClear bits; colour is 0xAARRGGBB.
    virtual TDeviceResult Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;

    // States.
    virtual TDeviceResult SetRenderState(TRenderStateType state, uint32_t value) = 0;
    virtual TDeviceResult SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value) = 0;
    virtual TDeviceResult SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value) = 0;
    virtual TDeviceResult SetTransform(TTransformType type, const TMat4& matrix) = 0;
    virtual TDeviceResult GetTransform(TTransformType type, TMat4& matrix) const = 0;
    virtual TDeviceResult SetViewport(const TDeviceViewport& viewport) = 0;
    virtual TDeviceResult GetViewport(TDeviceViewport& viewport) const = 0;
    virtual TDeviceResult SetScissorRect(const TRect& rect) = 0;
    virtual TDeviceResult SetLight(uint32_t index, const TDeviceLight& light) = 0;
    virtual TDeviceResult LightEnable(uint32_t index, bool enable) = 0;
    virtual TDeviceResult SetMaterial(const TMaterial& material) = 0;
    // A null texture unbinds the stage.
    virtual TDeviceResult SetTexture(uint32_t stage, TDeviceTexture* texture) = 0;
    // Null selects the fixed-function pipeline.
    virtual TDeviceResult SetVertexShader(TDeviceShader* shader) = 0;
    virtual TDeviceResult SetPixelShader(TDeviceShader* shader) = 0;
    virtual TDeviceResult SetVertexLayout(TVertexLayout layout) = 0;

    // Draws from system memory; primitiveType is the engine's primitive type code.
    virtual TDeviceResult DrawPrimitiveUp(int32_t primitiveType, uint32_t primitiveCount, const void* vertices,
                                          uint32_t stride) = 0;
    virtual TDeviceResult DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex,
                                                 uint32_t vertexCount, uint32_t primitiveCount,
                                                 const uint16_t* indices, const void* vertices,
                                                 uint32_t stride) = 0;

    // Resources. levels 0 asks for a full mipmap chain; usage is the kUsage bits.
    virtual TDeviceResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                        TDeviceFormat format, TDevicePool pool,
                                        std::shared_ptr<TDeviceTexture>& texture) = 0;
    virtual TDeviceResult CreateDepthStencilSurface(uint32_t width, uint32_t height, TDeviceFormat format,
                                                    bool discard, std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual TDeviceResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, TDeviceFormat format,
                                                      TDevicePool pool,
                                                      std::shared_ptr<TDeviceSurface>& surface) = 0;

    // Render targets.
    virtual TDeviceResult GetRenderTarget(uint32_t index, std::shared_ptr<TDeviceSurface>& surface) = 0;
    // Also resets the viewport to the whole of the new target.
    virtual TDeviceResult SetRenderTarget(uint32_t index, const std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual TDeviceResult GetDepthStencilSurface(std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual TDeviceResult SetDepthStencilSurface(const std::shared_ptr<TDeviceSurface>& surface) = 0;
    virtual TDeviceResult GetBackBuffer(std::shared_ptr<TDeviceSurface>& surface) = 0;
    // Copies a render target into a system-memory surface of the same size and format.
    virtual TDeviceResult GetRenderTargetData(TDeviceSurface& renderTarget, TDeviceSurface& destination) = 0;

    // The hardware cursor.
    virtual TDeviceResult SetCursorProperties(int32_t hotX, int32_t hotY, TDeviceSurface& image) = 0;
    virtual void SetCursorPosition(int32_t x, int32_t y) = 0;
};

} // namespace Velt
