#pragma once

#include "platform/framework/TDeviceBackend.h"
#include "platform/framework/TOffscreenTarget.h"

#include <cstdint>

struct SDL_Window;

namespace Velt {

// The window and device of the program: an SDL window with an OpenGL 2.1 compatibility
// context (entry points through libepoxy). The device draws into an offscreen back buffer
// of the requested size and sample count, which the present scales onto the window, so
// full screen covers the desktop whatever the back-buffer size, and a sample count the
// driver does not offer fails like a refused device.
class TSdlGlBackend : public TDeviceBackend {
public:
    TSdlGlBackend() = default;
    ~TSdlGlBackend() override;
    TSdlGlBackend(const TSdlGlBackend&) = delete;
    TSdlGlBackend& operator=(const TSdlGlBackend&) = delete;

    bool GetDesktopResolution(int adapter, int& width, int& height) override;
    bool CreateWindow(const TString& title, int clientWidth, int clientHeight) override;
    bool HasWindow() const override;
    void DestroyWindow() override;
    bool CreateDevice(const TDeviceSettings& settings, TDeviceFeatures& caps, int& samplesGot) override;
    void DestroyDevice() override;
    bool ResetDevice(const TDeviceSettings& settings) override;
    TBackBufferDesc GetBackBuffer() const override;
    void BeginFrame() override;
    void ClearBackBuffer(float red, float green, float blue, float alpha) override;
    void Present() override;
    int GetRefreshRate() const override;
    bool IsMinimized() const override;
    TPoint WindowToBackBuffer(TPoint point) const override;
    TPoint BackBufferToWindow(TPoint point) const override;
    void CapturePointer(bool capture) override;
    void FocusWindow() override;
    void SetGrabs(bool pointer, bool keyboard) override;

    SDL_Window* GetWindow() const;
    // The framebuffer that stands for the back buffer (render targets go back to it).
    std::uint32_t GetBackBufferFramebuffer() const;

private:
    bool InitVideo();
    bool ApplyMode(const TDeviceSettings& settings);
    void ReadCaps(TDeviceFeatures& caps) const;
    // The window's size; false while it or the back buffer has none (nothing to scale).
    bool GetScalingWindowSize(int& width, int& height) const;

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    TOffscreenTarget m_target;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Velt
