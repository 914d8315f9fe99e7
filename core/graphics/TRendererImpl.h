#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/graphics/TAdapterQuirks.h"
#include "core/graphics/TDeviceContext.h"
#include "core/graphics/TRenderState.h"
#include "core/graphics/TRenderStateApplier.h"
#include "core/graphics/TToonShaderPath.h"
#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TDeviceCubeTexture;
class TDeviceResourceQuery;
class TDeviceSurface;
class TLoaderControl;
class TRenderDevice;
class TRenderer;
class TRendererHost;
class TTexture;
class TVertexArray;

// The back end of the renderer: the only object that talks to the graphics device.
// Effects and the front end write a wanted render state through cheap setters; before
// every draw the back end compares it with the state the device is known to have and sends
// only the differences (TRenderStateApplier). Most states also pass through value caches
// (TDeviceContext), so a value equal to the last one sent is never sent again. Meshes of
// the toon shade mode take the toon shader path (TToonShaderPath). Main thread only.
class TRendererImpl {
public:
    // Device events.
    static constexpr int kEventResetFinished = 0;
    static constexpr int kEventResetBegins = 1;
    static constexpr int kEventCreated = 2;
    static constexpr int kEventDestroyed = 3;
    static constexpr int kEventLost = 4;

    // The back end; null before it is constructed and after it is destroyed.
    static TRendererImpl* GetInstance();

    TRendererImpl();
    ~TRendererImpl();
    TRendererImpl(const TRendererImpl&) = delete;
    TRendererImpl& operator=(const TRendererImpl&) = delete;

    // The device (null: none) and the platform host (null: display at scale 1, no offset).
    // Neither is owned. Nothing is known of the states of another device: the next draw
    // sends the whole wanted state.
    void SetDevice(TRenderDevice* device);
    TRenderDevice* GetDevice() const { return m_context.GetDevice(); }
    void SetHost(TRendererHost* host) { m_context.SetHost(host); }
    // The front end, asked whether drawing goes to the screen.
    void SetFrontEnd(TRenderer* frontEnd) { m_frontEnd = frontEnd; }
    // The background loader, paused while the device is lost: the engine's loader unless
    // another is given (null: none). Not owned.
    void SetLoaderControl(TLoaderControl* loader) { m_loader = loader; }
    bool IsLoaderHeld() const { return m_loaderHeld; }
    // The toon path's normalisation cube map: built when a reset finishes, gone while the
    // device is lost or destroyed (null then, or when it could not be made).
    TDeviceCubeTexture* GetNormalCubeMap() const { return m_toonPath.GetNormalCubeMap(); }
    int GetLastDeviceEvent() const { return m_lastDeviceEvent; }

    // Capabilities.
    // False once a scene could not begin because the device was lost, until a reset begins.
    bool IsDeviceAvailable() const { return !m_deviceLost; }
    uint32_t GetMaxPrimitiveCount() const;
    bool IsMirage3Adapter() { return m_quirks.IsMirage3Adapter(); }
    bool IsRadeon9600XTAdapter() { return m_quirks.IsRadeon9600XTAdapter(); }

    // The wanted state; none of these touches the device. The modes are those of
    // RenderModes.h; the back end answers every other number as well.
    void SetShadeMode(int mode) { m_wanted.shadeMode = mode; }
    void SetBlendMode(int mode) { m_wanted.blendMode = mode; }
    void SetTextureFilter(int filter) { m_wanted.textureFilter = filter; }
    void SetTextureAddress(int u, int v, int sampler);
    void SetCullMode(int mode) { m_wanted.cullMode = mode; }
    void SetDepthWrite(bool enable) { m_wanted.depthWrite = enable ? 1 : 0; }
    void SetDepthTest(bool enable) { m_wanted.depthTest = enable ? 1 : 0; }
    void SetColorWrite(bool enable) { m_wanted.colorWrite = enable ? 1 : 0; }
    void SetAlphaWrite(bool enable) { m_wanted.alphaWrite = enable ? 1 : 0; }
    void SetAlphaRef(uint8_t reference) { m_wanted.alphaRef = reference; }
    void SetAmbient(const TColor& color) { m_wanted.ambient = color; }
    void SetMaterial(const TMaterial& material) { m_wanted.material = material; }
    void SetLight(uint32_t index, const TLight& light);
    void SetTexture(std::shared_ptr<TTexture> texture) { m_wanted.texture = std::move(texture); }
    const std::shared_ptr<TTexture>& GetTexture() const { return m_wanted.texture; }
    // The second texture, read only by the toon shader path.
    void SetRampTexture(std::shared_ptr<TTexture> texture) { m_wanted.rampTexture = std::move(texture); }
    TRenderState& GetWantedState() { return m_wanted; }
    const TRenderState& GetAppliedState() const { return m_states.GetApplied(); }
    const TRect& GetViewportRect() const { return m_viewportRect; }
    const TRect& GetTargetRect() const { return m_targetRect; }
    const TRect& GetClipRect() const { return m_clipRect; }

    // Draws, with the wanted state applied first.
    void DrawVertices(int primitiveType, const TVertexArray& vertices);
    void DrawIndexedVertices(
        int primitiveType, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount);

    // Device state sent at once.
    void GetWorldTransform(TMat4& matrix) const;
    void GetViewTransform(TMat4& matrix) const;
    void GetProjection(TMat4& matrix) const;
    void SetWorldTransform(const TMat4& matrix);
    void SetViewTransform(const TMat4& matrix);
    void SetProjection(const TMat4& matrix);
    // The pixel-exact orthographic projection of the current viewport.
    void Set2dProjection(float zNear, float zFar);
    void SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetTargetSize(int32_t width, int32_t height);
    void SetClipRect(const TRect& rect);
    void ClearDepth(float z);

    // Blocks.
    bool BeginDraw();
    bool Begin2d();
    void End2d() {}
    bool Begin3d();
    void End3d() {}
    // Ends the scene; a capture the front end asked for copies the back buffer into its
    // capture texture, once.
    void EndScene(bool present);
    // Presenting is the application framework's, after the frame.
    void Present(bool) {}
    // Draws into a render-target texture (with a depth buffer of its size when it is
    // larger than the target) until EndRenderTarget brings back the back buffer.
    bool BeginRenderTarget(std::shared_ptr<TTexture> target);
    void EndRenderTarget();
    // Fills the rectangle of the texture's pixels, or (target null) of the current target,
    // replacing what was there. The rectangle is already clipped.
    void FillRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color,
        std::shared_ptr<TTexture> target);

    // The hardware cursor shows the texture with its hot spot; a null texture changes nothing.
    void SetCursorTexture(std::shared_ptr<TTexture> cursor, int32_t hotX, int32_t hotY);
    // The system cursor in game coordinates (the window's, less the display's centring
    // offset while drawing to the screen).
    void GetCursorPosition(TPoint& position) const;
    // Moves the device cursor unless x is -1; returns the cursor position.
    TPoint SetCursorPosition(int32_t x, int32_t y);

    // Where the game's display sits in the window: the host's centring offset while drawing
    // to the screen; none inside a render target or without a host. Whatever draws in
    // window pixels past the device viewport (screen vertices) adds it itself.
    TPoint ScreenOffset() const;
    // True when the host scales the display into the window, with its factor in scale;
    // false (scale untouched) when it does not or there is no host.
    bool GetDisplayScale(float& scale) const;

    void OnDeviceEvent(int event);
    // The device's render states are unknown (the display mode changed, which may have
    // brought a new device): the next draw sends the whole wanted state again, past the
    // value caches as well.
    void InvalidateRenderStates();
    // The statistics of the device's resource manager: switching them on makes a query of
    // the device (a device that keeps none, such as OpenGL, gets a log line saying so);
    // switching them off, a device loss or the device's destruction drops it. The report
    // writes the texture statistics to the log, one line; nothing without a query.
    void EnableResourceStats(bool enable);
    void ReportResourceStats();
    // "failure" reports a device failure of another part to the log; other keys are ignored.
    void SetOption(const TString& key, const TString& value);
    // "gfxnull": "1" while there is no device or the setting "shutdown" is "1", else "0";
    // other keys: empty.
    TString GetOption(const TString& key) const;

private:
    TRenderDevice* Device() const { return m_context.GetDevice(); }
    TRendererHost* Host() const { return m_context.GetHost(); }
    bool HasUsableDevice() const { return Device() != nullptr && !m_deviceLost; }
    bool IsDrawingToScreen() const;

    uint32_t PrepareDraw(int32_t vertexFormat, int32_t primitiveType, uint32_t count);
    void SetUpFixedFunctionInput(int32_t vertexFormat);
    void SetUpToonDraw();
    void FinishDraw();
    void ResetDeviceState();
    void ReleaseDeviceObjects(int event);
    void PauseLoader();
    void ResumeLoader();

    // Render targets, capture, fills and the cursor (TRendererImplTargets.cpp).
    void FillTexture(
        uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color, TTexture& target);
    void FillOnTarget(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color);
    void DrawFillQuad(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color);
    void GiveRenderTargetItsDepth(const TDeviceSurface& targetSurface);
    void ServeCapture();
    bool CopyBackBufferInto(TDeviceSurface& captureSurface, uint32_t width, uint32_t height);

    TDeviceContext m_context;
    TAdapterQuirks m_quirks{m_context};
    TRenderStateApplier m_states{m_context, m_quirks};
    TToonShaderPath m_toonPath{m_context};
    TRenderer* m_frontEnd = nullptr;
    TLoaderControl* m_loader;
    bool m_loaderHeld = false;

    bool m_deviceLost = false;
    TRenderState m_wanted;
    TRect m_targetRect;
    TRect m_savedTargetRect;
    TRect m_viewportRect;
    TRect m_clipRect;
    int32_t m_lastDeviceEvent = 0;
    std::shared_ptr<TDeviceSurface> m_savedBackBuffer;
    std::shared_ptr<TDeviceSurface> m_savedDepthStencil;
    std::shared_ptr<TDeviceResourceQuery> m_resourceQuery;
};

} // namespace Velt
