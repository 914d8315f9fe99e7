#pragma once

#include "platform/framework/TDeviceBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace VeltTest {

// A window and device that exist only as state: the application framework drives it as it
// drives the real back end, and the test reads and steers the shared state. Every call
// that makes, loses or shows something adds a line to the state's trace. Failures happen
// only when the state asks for them (no display, a window that fails, too many samples, a
// reset that fails). The state is shared with the test; no locking, one thread.
class FakeDeviceBackend : public Velt::TDeviceBackend {
public:
    struct TState {
        std::vector<std::string> trace;
        int desktopWidth = 1920;
        int desktopHeight = 1080;
        bool display = true;
        bool windowFails = false;
        bool resetFails = false;
        int maxSamples = 4;
        bool window = false;
        bool device = false;
        bool minimized = false;
        Velt::TString title;
        Velt::TDeviceSettings settings;
        int presents = 0;
        // 0: the display does not tell its rate.
        int refreshRate = 0;
        bool pointerGrab = false;
        bool keyboardGrab = false;
    };

    explicit FakeDeviceBackend(std::shared_ptr<TState> state);

    // The features of a shader-model-2 device with everything the engine asks for, its
    // textures in 8-bit ARGB and XRGB for every usage.
    static Velt::TDeviceFeatures CapableDevice();

    bool GetDesktopResolution(int adapter, int& width, int& height) override;
    bool CreateWindow(const Velt::TString& title, int width, int height) override;
    bool HasWindow() const override;
    void DestroyWindow() override;
    // Reports the features of a shader-model-2 device and the samples asked for.
    bool CreateDevice(
        const Velt::TDeviceSettings& settings, Velt::TDeviceFeatures& caps, int& samplesGot) override;
    void DestroyDevice() override;
    // Takes the new settings but keeps the sample count, as a real reset does.
    bool ResetDevice(const Velt::TDeviceSettings& settings) override;
    Velt::TBackBufferDesc GetBackBuffer() const override;
    void BeginFrame() override;
    void ClearBackBuffer(float red, float green, float blue, float alpha) override;
    void Present() override;
    int GetRefreshRate() const override { return m_state->refreshRate; }
    bool IsMinimized() const override;
    // The back buffer is half the window's size.
    Velt::TPoint WindowToBackBuffer(Velt::TPoint point) const override;
    Velt::TPoint BackBufferToWindow(Velt::TPoint point) const override;
    void CapturePointer(bool capture) override;
    void FocusWindow() override;
    void SetGrabs(bool pointer, bool keyboard) override;

private:
    std::shared_ptr<TState> m_state;
};

} // namespace VeltTest
