/*
 * Imitates a window and graphics device for tests by keeping flags, settings and a list of call
 * descriptions in memory. The state sits behind a shared pointer, so a test can set the failure
 * switches beforehand and still read the results while other code owns the backend or after it is
 * gone. The queries, BeginFrame and SetGrabs add nothing to the trace.
 */
#pragma once

#include "platform/framework/TDeviceBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace Velt {

// A window and device that exist only as state, writing every call to a shared trace.
class FakeDeviceBackend : public TDeviceBackend {
public:
    struct TState {
        // Lines stand in call order, and a refused attempt to make a window or device or to reset
        // leaves one too, so a test can check the order of retries.
        std::vector<std::string> trace;
        int desktopWidth = 1920;
        int desktopHeight = 1080;
        // When false, GetDesktopResolution returns false although it still fills in the size.
        bool display = true;
        bool windowFails = false;
        bool resetFails = false;
        // The largest sample count CreateDevice accepts: with 4, a request for 4 succeeds and one
        // for 8 is refused.
        int maxSamples = 4;
        bool window = false;
        bool device = false;
        bool minimized = false;
        TString title;
        TDeviceSettings settings;
        int presents = 0;
        bool pointerGrab = false;
        bool keyboardGrab = false;
    };

    explicit FakeDeviceBackend(std::shared_ptr<TState> state) : m_state(std::move(state)) {}

    bool GetDesktopResolution(int /*adapter*/, int& width, int& height) override
    {
        width = m_state->desktopWidth;
        height = m_state->desktopHeight;
        return m_state->display;
    }
    bool CreateWindow(const TString& title, int width, int height) override
    {
        m_state->trace.push_back("window " + std::to_string(width) + "x" + std::to_string(height));
        m_state->title = title;
        m_state->window = !m_state->windowFails;
        return m_state->window;
    }
    bool HasWindow() const override { return m_state->window; }
    void DestroyWindow() override
    {
        // Destroying a window that does not exist leaves no line, unlike DestroyDevice, which
        // records each call.
        if (m_state->window) {
            m_state->trace.push_back("destroy window");
        }
        m_state->window = false;
    }
    bool CreateDevice(const TDeviceSettings& settings, TDeviceFeatures& caps, int& samplesGot) override
    {
        m_state->trace.push_back("create device " + std::to_string(settings.multisampleSamples));
        // A refusal leaves caps, samplesGot and the stored device state as they were, so the
        // caller can go on to ask for fewer samples.
        if (settings.multisampleSamples > m_state->maxSamples) {
            return false;
        }
        caps.alphaTestGreaterEqual = true;
        caps.alphaBlending = true;
        caps.textureWrapAndMipmap = true;
        caps.renderTargetTextures = true;
        caps.dynamicTextures = true;
        caps.pixelShaderVersion = 0x200;
        caps.vertexShaderVersion = 0x200;
        caps.backBufferX8R8G8B8 = true;
        m_state->device = true;
        m_state->settings = settings;
        samplesGot = settings.multisampleSamples;
        return true;
    }
    void DestroyDevice() override
    {
        m_state->trace.push_back("destroy device");
        m_state->device = false;
    }
    bool ResetDevice(const TDeviceSettings& settings) override
    {
        m_state->trace.push_back("reset device");
        if (m_state->resetFails) {
            return false;
        }
        // A reset takes the new size but keeps the sample count of the created device: made with 4
        // samples and reset with settings that ask for 0, it still reports 4 from GetBackBuffer.
        const int samples = m_state->settings.multisampleSamples;
        m_state->settings = settings;
        m_state->settings.multisampleSamples = samples;
        return true;
    }
    TBackBufferDesc GetBackBuffer() const override
    {
        TBackBufferDesc desc;
        desc.width = m_state->settings.backBufferWidth;
        desc.height = m_state->settings.backBufferHeight;
        desc.multisampleSamples = m_state->settings.multisampleSamples;
        return desc;
    }
    void BeginFrame() override {}
    void ClearBackBuffer(float red, float green, float blue, float alpha) override
    {
        // std::to_string writes a float with six decimals, so clearing to opaque black is recorded
        // as "clear 0.000000 0.000000 0.000000 1.000000".
        m_state->trace.push_back("clear " + std::to_string(red) + " " + std::to_string(green) + " " +
                                 std::to_string(blue) + " " + std::to_string(alpha));
    }
    void Present() override
    {
        m_state->trace.push_back("present");
        ++m_state->presents;
    }
    bool IsMinimized() const override { return m_state->minimized; }
    // Acts as if the window were twice the back buffer's size in each direction: (100, 60) becomes
    // (50, 30), so a test can tell a converted point from an unconverted one.
    TPoint WindowToBackBuffer(TPoint point) const override { return TPoint(point.x / 2, point.y / 2); }
    void CapturePointer(bool capture) override { m_state->trace.push_back(capture ? "capture" : "release"); }
    void FocusWindow() override { m_state->trace.push_back("focus"); }
    void SetGrabs(bool pointer, bool keyboard) override
    {
        m_state->pointerGrab = pointer;
        m_state->keyboardGrab = keyboard;
    }

private:
    std::shared_ptr<TState> m_state;
};

} // namespace Velt
