#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "platform/framework/TDeviceSettings.h"

namespace Velt {

// The window and graphics device under the application framework: SDL and OpenGL in the
// program (TSdlGlBackend), a scripted fake in tests. The framework decides when devices
// are made, reset, lost and destroyed; the backend only does it.
class TDeviceBackend {
public:
    virtual ~TDeviceBackend() = default;

    // The size of a display's desktop; false without a display.
    virtual bool GetDesktopResolution(int adapter, int& width, int& height) = 0;

    virtual bool CreateWindow(const TString& title, int clientWidth, int clientHeight) = 0;
    virtual bool HasWindow() const = 0;
    virtual void DestroyWindow() = 0;

    // Makes the device for the settings (the window stays). Reports what the device can
    // do and the samples it got. False when no device could be made.
    virtual bool CreateDevice(const TDeviceSettings& settings, TDeviceFeatures& caps, int& samplesGot) = 0;
    virtual void DestroyDevice() = 0;
    // Gives the existing device the size, full-screen state and present interval of the
    // settings (a sample count change needs a new device). False when that failed.
    virtual bool ResetDevice(const TDeviceSettings& settings) = 0;
    virtual TBackBufferDesc GetBackBuffer() const = 0;

    // Frames: the device draws into the back buffer between these.
    virtual void BeginFrame() = 0;
    // Clears the whole back buffer (colour channels 0 to 1, depth to 1, stencil to 0),
    // whatever viewport or clipping the frame uses.
    virtual void ClearBackBuffer(float red, float green, float blue, float alpha) = 0;
    virtual void Present() = 0;

    // The refresh rate of the display that shows the window, in frames a second; 0 when
    // it cannot be read.
    virtual int GetRefreshRate() const = 0;
    // The window is minimised (nothing is drawn then).
    virtual bool IsMinimized() const = 0;
    // Window pixels to back-buffer pixels (they differ when full screen scales the picture).
    virtual TPoint WindowToBackBuffer(TPoint point) const = 0;
    // The first window pixel that WindowToBackBuffer takes to the back-buffer pixel.
    virtual TPoint BackBufferToWindow(TPoint point) const = 0;
    // Keeps pointer events coming while a button is held outside the window.
    virtual void CapturePointer(bool capture) = 0;
    virtual void FocusWindow() = 0;
    // Confines the pointer to the window / takes the system's shortcut keys.
    virtual void SetGrabs(bool pointer, bool keyboard) = 0;
};

} // namespace Velt
