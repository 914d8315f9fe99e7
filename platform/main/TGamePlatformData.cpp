/*
 * Joins the platform's data object to the framework's window, the OpenGL render device and the
 * game's callbacks. Display changes go through the framework into m_display and are then copied to
 * the base class, so both views agree. The render device is owned here, while the renderer's back
 * end holds only a plain pointer to it, which has to be set and cleared as the device comes and
 * goes.
 */
#include "platform/main/TGamePlatformData.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TRendererImpl.h"
#include "platform/framework/TAppFramework.h"
#include "platform/framework/TSdlGlBackend.h"
#include "platform/gl/TGlRenderDevice.h"

namespace Velt {

// The members are built in the order of their declaration, so m_eventHost exists when m_events
// receives it. The host only stores the reference to this unfinished object.
TGamePlatformData::TGamePlatformData(
    TAppFramework& framework, const char* commandLine, int showCommand, bool allowMultiple)
    : TPlatformData(commandLine, showCommand, allowMultiple),
      m_framework(framework),
      m_eventHost(framework, *this),
      m_events(m_eventHost)
{}

TGamePlatformData::~TGamePlatformData()
{
    // The renderer may outlive this object, so it must let go of its host before anything is torn
    // down. The framework is used here too and therefore has to outlive the data object.
    if (TRendererImpl* backEnd = TRendererImpl::GetInstance()) {
        backEnd->SetHost(nullptr);
    }
    m_framework.Shutdown();
    DestroyGraphicsDevice();
}

TAppFramework& TGamePlatformData::GetFramework()
{
    return m_framework;
}

TPlatformEvents& TGamePlatformData::GetEvents()
{
    return m_events;
}

void TGamePlatformData::SetGameCallbacks(
    TDrawCallback draw, TUpdateCallback update, TMessageCallback message, TShutdownCallback shutdown)
{
    m_draw = draw;
    m_update = update;
    // The message callback is handed to the event handling and not kept here, which is why it has
    // no getter.
    m_events.SetMessageCallback(message);
    m_shutdown = shutdown;
}

TDrawCallback TGamePlatformData::GetDrawCallback() const
{
    return m_draw;
}

TUpdateCallback TGamePlatformData::GetUpdateCallback() const
{
    return m_update;
}

TShutdownCallback TGamePlatformData::GetShutdownCallback() const
{
    return m_shutdown;
}

const TDisplayState& TGamePlatformData::GetDisplay() const
{
    return m_display;
}

std::uint32_t TGamePlatformData::GetSystemMilliseconds() const
{
    // On a fixed step, time follows the frames and not the real clock: with a start time of 5000
    // and 40 ms stepped the result is 5040. The sum is unsigned 32-bit and wraps around at its
    // end.
    if (m_framework.IsOnFixedStep()) {
        return GetStartTime() + std::uint32_t(m_framework.GetSteppedMilliseconds());
    }
    return TPlatformData::GetSystemMilliseconds();
}

void TGamePlatformData::GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const
{
    width = m_display.displayWidth;
    height = m_display.displayHeight;
    keepAspect = m_display.keepAspect;
    // The device settings are read only when there is a device; without one the sample count is 0.
    samples = m_framework.HasDevice() ? m_framework.GetDeviceSettings().multisampleSamples : 0;
}

void TGamePlatformData::RecordWindowedSize(int width, int height)
{
    m_display.displayWidth = m_display.backBufferWidth = width;
    m_display.displayHeight = m_display.backBufferHeight = height;
    KeepBaseDisplayInStep();
}

bool TGamePlatformData::IsFrameworkFullScreen() const
{
    return m_framework.HasDevice() && !m_framework.IsWindowed();
}

bool TGamePlatformData::FitsDesktop(int width, int height) const
{
    return m_framework.FitsDesktop(width, height);
}

bool TGamePlatformData::ChangeDisplayMode(
    int width, int height, bool fullScreen, bool keepAspect, int samples)
{
    // The hooks look the renderer's back end up when they are called, so a mode change also works
    // while there is none.
    TDisplayModeHooks hooks;
    hooks.setTargetSize = [](int targetWidth, int targetHeight) {
        if (TRendererImpl* backEnd = TRendererImpl::GetInstance()) {
            backEnd->SetTargetSize(targetWidth, targetHeight);
        }
    };
    hooks.invalidateRenderStates = [] {
        if (TRendererImpl* backEnd = TRendererImpl::GetInstance()) {
            backEnd->InvalidateRenderStates();
        }
    };
    const bool changed
        = TDisplayMode::Change(m_framework, m_display, width, height, fullScreen, keepAspect, samples, hooks);
    // Done whatever the result, so that the base fields match m_display after a failed change too.
    KeepBaseDisplayInStep();
    return changed;
}

void TGamePlatformData::CreateGraphicsDevice(const TBackBufferDesc& backBuffer)
{
    // Any earlier device is taken away from the renderer first. If the backend is not the OpenGL
    // one, the renderer is then left without a device from here.
    DestroyGraphicsDevice();
    auto* backend = dynamic_cast<TSdlGlBackend*>(&m_framework.GetBackend());
    if (backend == nullptr) {
        return;
    }
    m_device = std::make_unique<TGlRenderDevice>();
    // The back buffer is set before the renderer gets the device, so it never sees one without a
    // target.
    m_device->SetBackBuffer(backend->GetBackBufferFramebuffer(), uint32_t(backBuffer.width),
        uint32_t(backBuffer.height), backBuffer.multisampleSamples);
    if (TRendererImpl* backEnd = TRendererImpl::GetInstance()) {
        backEnd->SetDevice(m_device.get());
    }
}

void TGamePlatformData::ResetGraphicsDevice(const TBackBufferDesc& backBuffer)
{
    auto* backend = dynamic_cast<TSdlGlBackend*>(&m_framework.GetBackend());
    if (m_device == nullptr || backend == nullptr) {
        return;
    }
    m_device->OnDeviceReset();
    // The framebuffer is asked for again, with the new size and sample count. The device object
    // stays the same, so the renderer's pointer needs no update.
    m_device->SetBackBuffer(backend->GetBackBufferFramebuffer(), uint32_t(backBuffer.width),
        uint32_t(backBuffer.height), backBuffer.multisampleSamples);
}

void TGamePlatformData::LoseGraphicsDevice()
{
    if (m_device != nullptr) {
        m_device->OnDeviceLost();
    }
}

void TGamePlatformData::DestroyGraphicsDevice()
{
    if (m_device == nullptr) {
        return;
    }
    TRendererImpl* backEnd = TRendererImpl::GetInstance();
    // Clears the pointer only if it is this device, leaving one that someone else has set. It must
    // happen before the reset below, or the renderer would keep a pointer to a deleted object.
    if (backEnd != nullptr && backEnd->GetDevice() == m_device.get()) {
        backEnd->SetDevice(nullptr);
    }
    m_device.reset();
}

bool TGamePlatformData::ApplyCursorImage()
{
    int hotX = 0;
    int hotY = 0;
    const std::shared_ptr<TTexture>& image = GetCursorImage(hotX, hotY);
    TRendererImpl* backEnd = TRendererImpl::GetInstance();
    // Without an image or a renderer the base class handles the cursor. A renderer that has no
    // device yet gives false instead.
    if (image == nullptr || backEnd == nullptr) {
        return TPlatformData::ApplyCursorImage();
    }
    if (backEnd->GetDevice() == nullptr) {
        return false;
    }
    backEnd->SetCursorTexture(image, hotX, hotY);
    return true;
}

// The data object's own display fields serve callers that reach it as a TPlatformData.
void TGamePlatformData::KeepBaseDisplayInStep()
{
    // The class name is needed: an unqualified call would reach the override above, which calls
    // this method again without end.
    TPlatformData::RecordWindowedSize(m_display.displayWidth, m_display.displayHeight);
    SetBackBufferSize(m_display.backBufferWidth, m_display.backBufferHeight);
}

TPoint TGamePlatformData::GetCenteringOffset() const
{
    // Gives callers through TRendererHost the base class's answer; the qualified name keeps the
    // method from calling itself.
    return TPlatformData::GetCenteringOffset();
}

bool TGamePlatformData::IsViewportScaling() const
{
    float scale = 1.0f;
    return GetDisplayScale(scale);
}

float TGamePlatformData::GetViewportScale() const
{
    float scale = 1.0f;
    // The return value is not needed: scale starts at 1, which stands if the call writes nothing.
    GetDisplayScale(scale);
    return scale;
}

int TGamePlatformData::GetClientWidth() const
{
    return m_framework.GetBackBufferWidth();
}

int TGamePlatformData::GetClientHeight() const
{
    return m_framework.GetBackBufferHeight();
}

bool TGamePlatformData::IsMultisampling() const
{
    return m_framework.HasDevice() && m_framework.GetDeviceSettings().multisampleSamples > 0;
}

TPoint TGamePlatformData::GetCursorPosition() const
{
    return m_framework.GetPointerPosition();
}

void TGamePlatformData::OnOutOfVideoMemory()
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->OnOutOfVideoMemory();
    }
}

} // namespace Velt
