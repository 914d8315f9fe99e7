/*
 * Turns draw requests into device calls and keeps the device usable across losses and resets. A
 * draw checks the device and vertex stride, has PrepareDraw send the wanted state and choose the
 * fixed-function or toon set-up, submits the primitives and lets FinishDraw undo wireframe fill.
 * The target and viewport rectangles are shared: the 2D projection, clip test and depth clear all
 * read them, so the target size has to be set first. A lost device found by BeginDraw stops
 * drawing until a reset-begins event, while device events also pause and resume the background
 * loader and drop stale device objects.
 */
#include "core/graphics/TRendererImpl.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TString.h"
#include "core/graphics/DeviceViewport.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/assets/TLoaderControl.h"
#include "core/graphics/device/TDeviceResourceQuery.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/device/TRendererHost.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TLight.h"

#include <algorithm>

namespace Velt {

namespace {

// Set by the constructor and cleared by the destructor only while it still points at the object
// being destroyed, so an older back end that goes late cannot clear a newer one's entry.
TRendererImpl* s_instance = nullptr;

// The engine's background loader, whichever exists when it is paused or resumed.
class TEngineLoaderControl : public TLoaderControl {
public:
    // The loader is looked up on each call and not stored, so one created or destroyed after the
    // renderer is handled; with none, the call does nothing.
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

// Being static, it outlives an ordinary back end object, which holds only a plain pointer to it.
TEngineLoaderControl s_engineLoader;

TVertexLayout LayoutOf(int32_t format)
{
    switch (format) {
    case TVertexArray::kMeshFormat:
        return TVertexLayout::kPositionNormalTexture;
    case TVertexArray::kScreenFormat:
        return TVertexLayout::kTransformedColorTexture;
    // Every format other than mesh and screen is sent as position, colour and texture. The draws
    // turn away formats with a zero stride before this is reached.
    default:
        return TVertexLayout::kPositionColorTexture;
    }
}

// Converts a vertex or index count into the primitive count the device wants. Lists use separate
// vertices and round down, while strips and fans reuse earlier ones: 6 indices give 2 triangles as
// a list but 4 as a strip or fan, and 6 line vertices give 3 lines as a list but 5 as a strip.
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
    // Other types count one primitive per vertex, as a point list does.
    default:
        return count;
    }
}

// Meshes are filled solid with flat or Gouraud shading, or before any shade mode was set;
// every other mode but the toon path's fills them as wireframe.
bool FillsSolid(int32_t shadeMode)
{
    return shadeMode == kModeUnset || shadeMode == kShadeFlat || shadeMode == kShadeGouraud;
}

int32_t Width(const TRect& rect)
{
    return rect.right - rect.left;
}
int32_t Height(const TRect& rect)
{
    return rect.bottom - rect.top;
}

} // namespace

TRendererImpl* TRendererImpl::GetInstance()
{
    return s_instance;
}

// The state applier, toon path and adapter quirks hold references to m_context, which is why it is
// declared before them in the class.
TRendererImpl::TRendererImpl() : m_loader(&s_engineLoader)
{
    s_instance = this;
}

TRendererImpl::~TRendererImpl()
{
    // A loader paused for a lost device would otherwise stay paused after the back end that was to
    // resume it is gone.
    if (m_loaderHeld) {
        ResumeLoader();
    }
    m_savedBackBuffer.reset();
    m_savedDepthStencil.reset();
    m_toonPath.ReleaseNormalCubeMap();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void TRendererImpl::SetDevice(TRenderDevice* device)
{
    if (device != Device()) {
        m_context.SetDevice(device);
        // Done after the new device is in place. What was recorded as sent describes the old
        // device, and comparing against it would leave out states the new one has never received.
        InvalidateRenderStates();
    }
}

bool TRendererImpl::IsDrawingToScreen() const
{
    // Without a front end, drawing counts as going to the screen.
    return m_frontEnd == nullptr || m_frontEnd->IsDrawingToScreen();
}

TPoint TRendererImpl::ScreenOffset() const
{
    return IsDrawingToScreen() && Host() != nullptr ? Host()->GetCenteringOffset() : TPoint(0, 0);
}

bool TRendererImpl::GetDisplayScale(float& scale) const
{
    // The output is written only on success, so a caller may preset its own default scale.
    if (Host() == nullptr || !Host()->IsViewportScaling()) {
        return false;
    }
    scale = Host()->GetViewportScale();
    return true;
}

// ---- capabilities -------------------------------------------------------------------

uint32_t TRendererImpl::GetMaxPrimitiveCount() const
{
    // Zero means there is no device; a caller that divides work by this number must check for it.
    if (Device() == nullptr) {
        return 0;
    }
    TDeviceCaps caps;
    Device()->GetCaps(caps);
    return caps.maxPrimitiveCount;
}

// ---- wanted state -------------------------------------------------------------------

void TRendererImpl::SetTextureAddress(int u, int v, int sampler)
{
    // Effects set their pair before every draw, nearly always to what it was. Stored only
    // when it differs: the applier compares the pairs as wide words, and a wide read of a
    // pair stored just before waits for that store to land in the cache.
    if (sampler < 0 || sampler >= TRenderState::kSamplerCount) {
        // An out-of-range sampler is ignored, which keeps the index below inside the address
        // array.
        return;
    }
    TRenderState::TAddress& address = m_wanted.address[sampler];
    if (address.u != u || address.v != v) {
        address = TRenderState::TAddress{u, v};
    }
}

void TRendererImpl::SetLight(uint32_t index, const TLight& light)
{
    if (index >= m_wanted.lights.size()) {
        // Lights that nobody set stay dark.
        TLight filler;
        filler.enabled = 0;
        // Growing the list must not switch on lights by accident. Setting index 3 when only light
        // 0 exists resizes the list to 4: entries 1 and 2 become disabled fillers, and entry 3 is
        // overwritten with the given light below.
        m_wanted.lights.resize(index + 1, filler);
    }
    m_wanted.lights[index] = light;
}

// ---- draws ------------------------------------------------------------------------------

uint32_t TRendererImpl::PrepareDraw(int32_t vertexFormat, int32_t primitiveType, uint32_t count)
{
    if (HasUsableDevice()) {
        m_states.Apply(m_wanted);
    }
    if (vertexFormat != TVertexArray::kMeshFormat) {
        m_context.SetRenderStateCached(TRenderStateType::kLighting, 0);
        SetUpFixedFunctionInput(vertexFormat);
        return PrimitiveCountOf(primitiveType, count);
    }
    m_context.SetRenderStateCached(TRenderStateType::kLighting, 1);
    // Read from the applied state, after Apply, so that the choice of path matches what was
    // applied and agrees with the test in FinishDraw.
    const int32_t shade = m_states.GetApplied().shadeMode;
    if (shade == kShadeToon) {
        // Toon draws return before the fixed-function set-up, which would remove the shader
        // programs again.
        SetUpToonDraw();
        return PrimitiveCountOf(primitiveType, count);
    }
    if (!FillsSolid(shade)) {
        m_context.SetRenderStateDirect(TRenderStateType::kFillMode, uint32_t(TFillValue::kWireframe));
    }
    SetUpFixedFunctionInput(vertexFormat);
    return PrimitiveCountOf(primitiveType, count);
}

// Also ends a toon draw's programs: every fixed-function draw has none. The context sends
// only what the device may not hold already.
void TRendererImpl::SetUpFixedFunctionInput(int32_t vertexFormat)
{
    m_context.SetPixelShader(nullptr);
    m_context.SetVertexShader(nullptr);
    m_context.SetVertexLayoutCached(LayoutOf(vertexFormat));
}

void TRendererImpl::SetUpToonDraw()
{
    // The toon path gets the whole wanted state because it also needs the ramp texture, which the
    // fixed-function path does not read.
    m_toonPath.SetUpDraw(m_wanted);
    // Stage 0 now holds the cube map. Forgetting which texture was applied makes the next
    // fixed-function draw bind its texture at stage 0 again even when it wants the same
    // one as before; otherwise that draw would sample the cube map.
    m_states.ForgetStageZeroTexture();
}

void TRendererImpl::FinishDraw()
{
    // Fill mode belongs to the device and not to one draw, so without this the 2D quads that
    // follow a wireframe mesh would be drawn as outlines too.
    if (m_states.GetApplied().shadeMode == kShadeWireframe) {
        m_context.SetRenderStateDirect(TRenderStateType::kFillMode, uint32_t(TFillValue::kSolid));
        m_context.SetRenderStateDirect(TRenderStateType::kAntialiasedLineEnable, 0);
    }
}

void TRendererImpl::DrawVertices(int primitiveType, const TVertexArray& vertices)
{
    const uint32_t stride = TVertexArray::GetStride(vertices.GetFormat());
    // A zero stride marks a format that cannot be drawn. Leaving here, before PrepareDraw, means
    // the device state is not changed for a draw that will not happen.
    if (!HasUsableDevice() || stride == 0) {
        return;
    }
    const uint32_t primitives = PrepareDraw(vertices.GetFormat(), primitiveType, vertices.GetCount());
    const HRESULT result
        = Device()->DrawPrimitiveUp(primitiveType, primitives, vertices.GetVertices(), stride);
    // Running out of video memory gets a plain log line instead of going through Check. FinishDraw
    // still runs after a failed draw, so its state changes do not leak into the next one.
    if (result == D3DERR_OUTOFVIDEOMEMORY) {
        LogMessage("DrawVertices out of video memory");
    } else {
        m_context.Check(result, __LINE__);
    }
    FinishDraw();
}

void TRendererImpl::DrawIndexedVertices(
    int primitiveType, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount)
{
    const uint32_t stride = TVertexArray::GetStride(vertices.GetFormat());
    if (!HasUsableDevice() || stride == 0) {
        return;
    }
    // The primitive count comes from the indices, not the vertices: a quad with 4 vertices and 6
    // indices as a triangle list is 2 triangles. The vertex count is still passed to the device as
    // the range the indices may refer to.
    const uint32_t primitives = PrepareDraw(vertices.GetFormat(), primitiveType, indexCount);
    m_context.Check(Device()->DrawIndexedPrimitiveUp(primitiveType, 0, vertices.GetCount(), primitives,
                        indices, vertices.GetVertices(), stride),
        __LINE__);
    FinishDraw();
}

// ---- transforms, viewport, clip ----------------------------------------------------------

void TRendererImpl::GetWorldTransform(TMat4& matrix) const
{
    // With no device the caller's matrix is left as it was, so it should be initialised
    // beforehand. The other two getters behave the same way.
    if (Device() != nullptr) {
        m_context.Check(Device()->GetTransform(TTransformType::kWorld, matrix), __LINE__);
    }
}

void TRendererImpl::GetViewTransform(TMat4& matrix) const
{
    if (Device() != nullptr) {
        m_context.Check(Device()->GetTransform(TTransformType::kView, matrix), __LINE__);
    }
}

void TRendererImpl::GetProjection(TMat4& matrix) const
{
    if (Device() != nullptr) {
        m_context.Check(Device()->GetTransform(TTransformType::kProjection, matrix), __LINE__);
    }
}

void TRendererImpl::SetWorldTransform(const TMat4& matrix)
{
    // The matrix goes straight to the device and no copy is kept here. One set while there is no
    // device is dropped and has to be set again later; the view and projection setters follow the
    // same rule.
    if (Device() != nullptr) {
        m_context.Check(Device()->SetTransform(TTransformType::kWorld, matrix), __LINE__);
    }
}

void TRendererImpl::SetViewTransform(const TMat4& matrix)
{
    if (Device() != nullptr) {
        m_context.Check(Device()->SetTransform(TTransformType::kView, matrix), __LINE__);
    }
}

void TRendererImpl::SetProjection(const TMat4& matrix)
{
    if (Device() != nullptr) {
        m_context.Check(Device()->SetTransform(TTransformType::kProjection, matrix), __LINE__);
    }
}

void TRendererImpl::Set2dProjection(float zNear, float zFar)
{
    const TRect& view = m_viewportRect;
    const TRect& target = m_targetRect;
    // Only the part of the viewport inside the target is projected, in coordinates that still
    // start at the viewport's own corner. For a viewport from x = -10 to 100 on a target 800 wide,
    // left is 10 and right is 110 - 0 = 110, so the 100 visible pixels show units 10 to 110 and
    // nothing is squeezed.
    const float left = view.left < target.left ? float(target.left - view.left) : 0.0f;
    const float top = view.top < target.top ? float(target.top - view.top) : 0.0f;
    const float right = float(Width(view) - std::max(0, view.right - target.right));
    const float bottom = float(Height(view) - std::max(0, view.bottom - target.bottom));
    // One unit per pixel, y downwards, moved by half a pixel so that texels meet pixels.
    TMat4 projection;
    projection.SetOrthoOffCenter(left + 0.5f, right + 0.5f, bottom + 0.5f, top + 0.5f, zNear, zFar);
    SetProjection(projection);
}

void TRendererImpl::SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (Device() == nullptr) {
        return;
    }
    const TRect previous = m_viewportRect;
    // The rectangle is stored as requested, even where it reaches past the target, because
    // Set2dProjection needs the full extent. DeviceViewportFor works out what the device is given.
    // If the device refuses it, the previous rectangle comes back, so the stored one keeps
    // describing the viewport in force.
    m_viewportRect = TRect(left, top, right, bottom);
    const HRESULT result
        = Device()->SetViewport(DeviceViewportFor(m_viewportRect, m_targetRect, ScreenOffset(), Host()));
    if (!Succeeded(result)) {
        m_context.ReportFailure(result, __LINE__);
        m_viewportRect = previous;
    }
}

void TRendererImpl::SetTargetSize(int32_t width, int32_t height)
{
    // Must come before SetViewport, which fits the viewport to the target rectangle.
    m_targetRect = TRect(0, 0, width, height);
    SetViewport(0, 0, width, height);
}

void TRendererImpl::SetClipRect(const TRect& rect)
{
    // Remembered even without a device, so GetClipRect still reports the last request.
    m_clipRect = rect;
    if (Device() == nullptr) {
        return;
    }
    const TPoint offset = ScreenOffset();
    // The clip rectangle is in target coordinates while the scissor works in window pixels. With a
    // centring offset of (5, 40), a clip of (10, 20, 110, 120) becomes (15, 60, 115, 160).
    m_context.Check(Device()->SetScissorRect(TRect(rect.left + offset.x, rect.top + offset.y,
                        rect.right + offset.x, rect.bottom + offset.y)),
        __LINE__);
    const TRect& target = m_targetRect;
    // Compared before the offset is added, since both rectangles are in target coordinates. A clip
    // that covers the whole target cuts nothing off, so the scissor test is turned off for it.
    const bool clips = rect.left > target.left || rect.right < target.right || rect.top > target.top
        || rect.bottom < target.bottom;
    m_context.SetRenderStateCached(TRenderStateType::kScissorTestEnable, clips ? 1 : 0);
}

void TRendererImpl::ClearDepth(float z)
{
    if (Device() == nullptr) {
        return;
    }
    // A device clear reaches only as far as the current viewport. The viewport is therefore
    // widened to the whole target for the clear and then put back; m_viewportRect is not touched,
    // because the change does not outlast this method.
    TDeviceViewport saved;
    m_context.Check(Device()->GetViewport(saved), __LINE__);
    TDeviceViewport whole = saved;
    whole.x = 0;
    whole.y = 0;
    whole.width = uint32_t(std::max(0, Width(m_targetRect)));
    whole.height = uint32_t(std::max(0, Height(m_targetRect)));
    m_context.Check(Device()->SetViewport(whole), __LINE__);
    m_context.Check(Device()->Clear(kClearZBuffer, 0, z, 0), __LINE__);
    m_context.Check(Device()->SetViewport(saved), __LINE__);
}

// ---- blocks -------------------------------------------------------------------------------

bool TRendererImpl::BeginDraw()
{
    if (!HasUsableDevice()) {
        return false;
    }
    const HRESULT result = Device()->BeginScene();
    if (Succeeded(result)) {
        return true;
    }
    if (result == D3DERR_DEVICELOST) {
        LogMessage("TRenderer::BeginDraw: D3DERR_DEVICELOST on BeginScene");
        // From here HasUsableDevice is false, so later draws and BeginDraw calls return at once
        // without touching the device, until ResetDeviceState clears the flag. Other failures do
        // not set it, and the next frame tries again.
        m_deviceLost = true;
        return false;
    }
    m_context.ReportFailure(result, __LINE__);
    return false;
}

bool TRendererImpl::Begin2d()
{
    // End2d and End3d restore nothing, so Begin2d and Begin3d must each set both of these states.
    // A state added to one of them needs its counterpart in the other.
    m_context.SetRenderStateCached(TRenderStateType::kSpecularEnable, 0);
    m_context.SetRenderStateCached(TRenderStateType::kClipping, 0);
    return true;
}

bool TRendererImpl::Begin3d()
{
    m_context.SetRenderStateCached(TRenderStateType::kSpecularEnable, 1);
    m_context.SetRenderStateCached(TRenderStateType::kClipping, 1);
    return true;
}

void TRendererImpl::EndScene(bool)
{
    if (Device() == nullptr) {
        return;
    }
    // The scene is closed before the capture is served, so the copied back buffer holds everything
    // the frame drew.
    m_context.Check(Device()->EndScene(), __LINE__);
    if (m_frontEnd != nullptr && m_frontEnd->GetCaptureTexture() != nullptr) {
        ServeCapture();
    }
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
        return Device() == nullptr || GetSetting(TSettingKeys::kShutdown, TString()) == "1" ? "1" : "0";
    }
    return TString();
}

// Handles a device event by comparing it with the one before, so a repeated loss does not pause
// the loader or drop the query twice. A usual run is lost (4), which pauses the loader and
// releases the cube map, then reset begins (1), which resumes the loader and allows drawing again,
// then reset finished (0), which rebuilds the cube map.
void TRendererImpl::OnDeviceEvent(int event)
{
    const int last = m_lastDeviceEvent;
    if (event == kEventResetBegins && m_loaderHeld) {
        ResumeLoader();
    }
    // The map is built only when the finish directly follows a begin and none exists yet; a finish
    // event on its own builds nothing.
    if (event == kEventResetFinished && last == kEventResetBegins
        && m_toonPath.GetNormalCubeMap() == nullptr) {
        m_toonPath.BuildNormalCubeMap();
    }
    if (event == kEventLost && last != kEventLost && !m_loaderHeld) {
        PauseLoader();
    }
    if (event == kEventDestroyed || (event == kEventLost && last != kEventLost)) {
        m_resourceQuery.reset();
    }
    // Stored only after the tests above, which work on the copy of the previous event.
    m_lastDeviceEvent = event;
    if (event == kEventResetBegins) {
        ResetDeviceState();
    }
    ReleaseDeviceObjects(event);
}

void TRendererImpl::InvalidateRenderStates()
{
    // Both records must be cleared. If only the applier forgot, it would ask for every state
    // again, but the context's value cache would hold back those equal to the last ones sent.
    m_states.Invalidate();
    m_context.ForgetSentStates();
}

// Drawing resumes with the reset: a device that was lost is usable again once the platform
// has reset it. The reset device keeps none of the states sent before.
void TRendererImpl::ResetDeviceState()
{
    m_deviceLost = false;
    SetViewport(0, 0, Width(m_targetRect), Height(m_targetRect));
    if (Device() != nullptr) {
        for (uint32_t i = 0; i < m_wanted.lights.size(); ++i) {
            // Lights are switched off by index for the whole wanted list, so none stays lit before
            // the next draw applies the wanted lights again.
            m_context.Check(Device()->LightEnable(i, false), __LINE__);
        }
    }
    InvalidateRenderStates();
}

// The device objects that the event leaves stale.
void TRendererImpl::ReleaseDeviceObjects(int event)
{
    // A newly created device also makes the saved back buffer stale, since that surface belongs to
    // the device before it.
    if (event == kEventCreated || event == kEventDestroyed || event == kEventLost) {
        m_savedBackBuffer.reset();
    }
    if (event == kEventDestroyed || event == kEventLost) {
        m_toonPath.ReleaseNormalCubeMap();
    }
}

void TRendererImpl::PauseLoader()
{
    // With no loader the held flag stays false, so no resume is attempted later for a pause that
    // never took place.
    if (m_loader == nullptr) {
        return;
    }
    // From now on the loader cannot start its next job, so no load touches the lost device.
    m_loader->Pause();
    m_loaderHeld = true;
}

void TRendererImpl::ResumeLoader()
{
    // The resume goes to whichever control is set at this moment, so the control should not be
    // exchanged while the loader is held.
    m_loaderHeld = false;
    if (m_loader != nullptr) {
        m_loader->Resume();
    }
}

void TRendererImpl::EnableResourceStats(bool enable)
{
    if (!enable) {
        m_resourceQuery.reset();
        return;
    }
    // Switching on twice keeps the existing query.
    if (m_resourceQuery != nullptr) {
        return;
    }
    if (Device() != nullptr) {
        const HRESULT result = Device()->CreateResourceQuery(m_resourceQuery);
        // "Not available" is an expected answer from a device without this query, so it is not
        // reported as a failure; the log line below covers it.
        if (!Succeeded(result) && result != D3DERR_NOTAVAILABLE) {
            m_context.ReportFailure(result, __LINE__);
        }
    }
    if (m_resourceQuery == nullptr) {
        LogMessage(
            "Error creating D3DQUERYTYPE_RESOURCEMANAGER query: This requires that you're running the debug "
            "DX libs.");
    }
}

// The texture statistics, as one log line. A failing query writes the failure, not
// statistics it does not have.
void TRendererImpl::ReportResourceStats()
{
    if (m_resourceQuery == nullptr) {
        return;
    }
    HRESULT result = m_resourceQuery->Issue();
    if (!Succeeded(result)) {
        m_context.ReportFailure(result, __LINE__);
        return;
    }
    TDeviceResourceStats textures;
    // Waits in a loop until the device has the answer, holding up the calling thread meanwhile.
    // The record is emptied before each try, so nothing from a pending attempt is left in the
    // result.
    do {
        textures = TDeviceResourceStats();
        result = m_resourceQuery->GetData(textures, true);
    } while (result == kQueryDataPending);
    if (!Succeeded(result)) {
        m_context.ReportFailure(result, __LINE__);
        return;
    }
    // The casts to int match the %9d fields, which read exactly an int from the argument list.
    LogMessage(TString::Printf("This frame:\n"
                               "Thrashing                           %9s\n"
                               "Approx bytes downloaded by DX       %9d\n"
                               "Number of objects evicted           %9d\n"
                               "Number of objects created in VRAM   %9d\n"
                               "Priority of last object evicted     %9d\n"
                               "Number of objects on device         %9d\n"
                               "Number of objects on device in VRAM %9d\n"
                               "Persistent data:\n"
                               "Number of objects in video memory   %9d\n"
                               "Number of bytes in video memory     %9d\n"
                               "Total managed objects               %9d\n"
                               "Total bytes of managed objects      %9d\n",
        textures.thrashing ? "true" : "false", int(textures.approxBytesDownloaded),
        int(textures.evictedObjects), int(textures.objectsCreatedInVideoMemory),
        int(textures.lastEvictedPriority), int(textures.objectsUsed), int(textures.objectsUsedInVideoMemory),
        int(textures.objectsInVideoMemory), int(textures.bytesInVideoMemory), int(textures.managedObjects),
        int(textures.managedBytes)));
}

} // namespace Velt
