/*
 * Stands in for a window and a graphics device by keeping their state in a TState shared with
 * whoever made it. The caller of the back end changes that state through the methods, while the
 * other holder reads it and sets the switches that make calls fail. Creating a window or device
 * and resetting one are traced before the outcome is decided, so refused attempts appear in order
 * too.
 */
#include "testing/platform/FakeDeviceBackend.h"

#include <utility>

namespace VeltTest {

using Velt::TBackBufferDesc;
using Velt::TDeviceFeatures;
using Velt::TDeviceSettings;
using Velt::TPoint;
using Velt::TString;

FakeDeviceBackend::FakeDeviceBackend(std::shared_ptr<TState> state) : m_state(std::move(state))
{}

// The size is written even without a display; only the return value tells the two cases apart.
bool FakeDeviceBackend::GetDesktopResolution(int /*adapter*/, int& width, int& height)
{
    width = m_state->desktopWidth;
    height = m_state->desktopHeight;
    return m_state->display;
}

bool FakeDeviceBackend::CreateWindow(const TString& title, int width, int height)
{
    m_state->trace.push_back("window " + std::to_string(width) + "x" + std::to_string(height));
    m_state->title = title;
    m_state->window = !m_state->windowFails;
    return m_state->window;
}

bool FakeDeviceBackend::HasWindow() const
{
    return m_state->window;
}

void FakeDeviceBackend::DestroyWindow()
{
    // Traced only when a window existed, so a second call adds no line.
    if (m_state->window) {
        m_state->trace.push_back("destroy window");
    }
    m_state->window = false;
}

TDeviceFeatures FakeDeviceBackend::CapableDevice()
{
    TDeviceFeatures caps;
    caps.alphaTestGreaterEqual = true;
    caps.alphaBlending = true;
    caps.textureWrapAndMipmap = true;
    caps.renderTargetTextures = true;
    caps.dynamicTextures = true;
    caps.pixelShaderVersion = 0x200;
    caps.vertexShaderVersion = 0x200;
    caps.backBufferX8R8G8B8 = true;
    const uint32_t anyUsage = Velt::kUsageRenderTarget | Velt::kUsageDynamic | Velt::kUsageAutoGenMipmap;
    caps.textureFormats
        = {{Velt::TDeviceFormat::kA8R8G8B8, anyUsage}, {Velt::TDeviceFormat::kX8R8G8B8, anyUsage}};
    return caps;
}

bool FakeDeviceBackend::CreateDevice(const TDeviceSettings& settings, TDeviceFeatures& caps, int& samplesGot)
{
    m_state->trace.push_back("create device " + std::to_string(settings.multisampleSamples));
    // With the default limit of 4, a request for 8 is traced as "create device 8" and refused,
    // leaving caps, samplesGot and the stored settings untouched; a request for 4 succeeds.
    if (settings.multisampleSamples > m_state->maxSamples) {
        return false;
    }
    caps = CapableDevice();
    m_state->device = true;
    m_state->settings = settings;
    samplesGot = settings.multisampleSamples;
    return true;
}

void FakeDeviceBackend::DestroyDevice()
{
    m_state->trace.push_back("destroy device");
    m_state->device = false;
}

bool FakeDeviceBackend::ResetDevice(const TDeviceSettings& settings)
{
    m_state->trace.push_back("reset device");
    if (m_state->resetFails) {
        return false;
    }
    // Read before the settings are overwritten: a device made with 4 samples still has 4 after a
    // reset that asks for 0. A refused reset has already returned, with the old settings in place.
    const int samples = m_state->settings.multisampleSamples;
    m_state->settings = settings;
    m_state->settings.multisampleSamples = samples;
    return true;
}

// Built from the settings last accepted, so a successful reset changes the reported size at once.
TBackBufferDesc FakeDeviceBackend::GetBackBuffer() const
{
    TBackBufferDesc desc;
    desc.width = m_state->settings.backBufferWidth;
    desc.height = m_state->settings.backBufferHeight;
    desc.multisampleSamples = m_state->settings.multisampleSamples;
    return desc;
}

void FakeDeviceBackend::BeginFrame()
{}

void FakeDeviceBackend::ClearBackBuffer(float red, float green, float blue, float alpha)
{
    // std::to_string prints six decimals, so opaque black is traced as "clear 0.000000 0.000000
    // 0.000000 1.000000".
    m_state->trace.push_back("clear " + std::to_string(red) + " " + std::to_string(green) + " "
        + std::to_string(blue) + " " + std::to_string(alpha));
}

void FakeDeviceBackend::Present()
{
    m_state->trace.push_back("present");
    ++m_state->presents;
}

bool FakeDeviceBackend::IsMinimized() const
{
    return m_state->minimized;
}

TPoint FakeDeviceBackend::WindowToBackBuffer(TPoint point) const
{
    // Window point (200, 100) becomes (100, 50) here, and BackBufferToWindow doubles it back.
    return TPoint(point.x / 2, point.y / 2);
}

TPoint FakeDeviceBackend::BackBufferToWindow(TPoint point) const
{
    return TPoint(point.x * 2, point.y * 2);
}

void FakeDeviceBackend::CapturePointer(bool capture)
{
    m_state->trace.push_back(capture ? "capture" : "release");
}

void FakeDeviceBackend::FocusWindow()
{
    m_state->trace.push_back("focus");
}

void FakeDeviceBackend::SetGrabs(bool pointer, bool keyboard)
{
    // Grabs are kept as the latest state only and add no line to the trace.
    m_state->pointerGrab = pointer;
    m_state->keyboardGrab = keyboard;
}

} // namespace VeltTest
