#pragma once

#include "core/graphics/TRendererHost.h"
#include "platform/TPlatformData.h"
#include "platform/framework/TDisplayMode.h"
#include "platform/framework/TPlatformEvents.h"
#include "platform/main/GameCallbacks.h"
#include "platform/main/TEngineEventHost.h"

namespace Velt {

class TAppFramework;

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

    void SetGameCallbacks(TDrawCallback draw, TUpdateCallback update, TMessageCallback message,
                          TShutdownCallback shutdown);
    TDrawCallback GetDrawCallback() const;
    TUpdateCallback GetUpdateCallback() const;
    TShutdownCallback GetShutdownCallback() const;

    // The display state of the current mode.
    const TDisplayState& GetDisplay() const;

    // TPlatformDataInterface: the display mode through the framework.
    void GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const override;
    void RecordWindowedSize(int width, int height) override;
    bool IsFrameworkFullScreen() const override;
    bool FitsDesktop(int width, int height) const override;
    bool ChangeDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples) override;

    // TRendererHost
    TPoint GetCenteringOffset() const override;
    bool IsViewportScaling() const override;
    float GetViewportScale() const override;
    int GetClientWidth() const override;
    int GetClientHeight() const override;
    void OnOutOfVideoMemory() override;

private:
    void KeepBaseDisplayInStep();

    TAppFramework& m_framework;
    TEngineEventHost m_eventHost;
    TPlatformEvents m_events;
    TDisplayState m_display;
    TDrawCallback m_draw = nullptr;
    TUpdateCallback m_update = nullptr;
    TShutdownCallback m_shutdown = nullptr;
};

} // namespace Velt
