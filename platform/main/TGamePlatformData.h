#pragma once

#include "core/graphics/device/TRendererHost.h"
#include "platform/TPlatformData.h"
#include "platform/framework/TDeviceSettings.h"
#include "platform/framework/TDisplayMode.h"
#include "platform/framework/TPlatformEvents.h"
#include "platform/main/GameCallbacks.h"
#include "platform/main/TEngineEventHost.h"

#include <memory>

namespace Velt {

class TAppFramework;
class TGlRenderDevice;

// The platform data object of the running program: the data object of the platform with
// the application framework's window and device behind its display mode, the engine's
// event handling and the game's callbacks. It is also the renderer's host (where the
// game's picture sits in the back buffer). Destroying it releases the device and the
// window, last of the platform's teardown.
class TGamePlatformData : public TPlatformData, public TRendererHost {
public:
    TGamePlatformData(TAppFramework& framework, const char* commandLine, int showCommand, bool allowMultiple);
    ~TGamePlatformData() override;

    TAppFramework& GetFramework();
    TPlatformEvents& GetEvents();

    void SetGameCallbacks(
        TDrawCallback draw, TUpdateCallback update, TMessageCallback message, TShutdownCallback shutdown);
    TDrawCallback GetDrawCallback() const;
    TUpdateCallback GetUpdateCallback() const;
    TShutdownCallback GetShutdownCallback() const;

    // The renderer's graphics device over the framework's OpenGL context, made when the
    // framework has made its device and given to the renderer's back end (none over a
    // backend without OpenGL). Reset and loss follow the framework's.
    void CreateGraphicsDevice(const TBackBufferDesc& backBuffer);
    void ResetGraphicsDevice(const TBackBufferDesc& backBuffer);
    void LoseGraphicsDevice();
    void DestroyGraphicsDevice();
    TGlRenderDevice* GetGraphicsDevice() const { return m_device.get(); }

    // The display state of the current mode.
    const TDisplayState& GetDisplay() const;

    // TPlatformDataInterface: the clock of the framework's frames while it runs on a fixed
    // step (counted from the start time), else the system's.
    std::uint32_t GetSystemMilliseconds() const override;
    // TPlatformDataInterface: the display mode through the framework.
    void GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const override;
    void RecordWindowedSize(int width, int height) override;
    bool IsFrameworkFullScreen() const override;
    bool FitsDesktop(int width, int height) const override;
    bool ChangeDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples) override;
    // An image cursor becomes the device's cursor.
    bool ApplyCursorImage() override;

    // TRendererHost
    TPoint GetCenteringOffset() const override;
    bool IsViewportScaling() const override;
    float GetViewportScale() const override;
    int GetClientWidth() const override;
    int GetClientHeight() const override;
    void OnOutOfVideoMemory() override;
    bool IsMultisampling() const override;
    TPoint GetCursorPosition() const override;

private:
    void KeepBaseDisplayInStep();

    TAppFramework& m_framework;
    TEngineEventHost m_eventHost;
    TPlatformEvents m_events;
    TDisplayState m_display;
    TDrawCallback m_draw = nullptr;
    TUpdateCallback m_update = nullptr;
    TShutdownCallback m_shutdown = nullptr;
    std::unique_ptr<TGlRenderDevice> m_device;
};

} // namespace Velt
