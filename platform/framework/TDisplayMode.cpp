/*
 * Turns a requested display mode into a window and a device. The size is first settled against the
 * desktop, the window is made if there is none, and the device is then made from settings built
 * out of the shared display state. That state must therefore be filled before the settings are
 * built; at the end it takes the back-buffer size the framework reports.
 */
#include "platform/framework/TDisplayMode.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "platform/framework/TAppFramework.h"
#include "platform/framework/TDisplayModeRules.h"

namespace Velt {

namespace {

TDeviceSettings BuildDeviceSettings(
    const TAppFramework& framework, const TDisplayState& state, bool fullScreen)
{
    TDeviceSettings settings;
    // Without a window there is no monitor to ask, so the adapter of the present device settings
    // stands.
    settings.adapter = framework.GetDeviceSettings().adapter;
    if (framework.HasWindow()) {
        settings.adapter = framework.GetAdapterOfPrimaryMonitor();
    }
    settings.backBufferWidth = state.backBufferWidth;
    settings.backBufferHeight = state.backBufferHeight;
    settings.backBufferCount = 1;
    settings.windowed = !fullScreen;
    // Full screen waits for the retrace whatever the setting says; the setting counts for a window
    // only.
    settings.presentInterval = (fullScreen || IsSettingEnabled(TSettingKeys::kVsyncWinMode)) ? 1 : 0;
    return settings;
}

} // namespace

bool TDisplayMode::Change(TAppFramework& framework, TDisplayState& state, int width, int height,
    bool fullScreen, bool keepAspect, int samples, const TDisplayModeHooks& hooks)
{
    if (!framework.FitsDesktop(width, height)) {
        fullScreen = true;
    }
    state.displayWidth = state.backBufferWidth = width;
    state.displayHeight = state.backBufferHeight = height;
    state.keepAspect = keepAspect;

    const int adapter = framework.HasWindow() ? framework.GetAdapterOfPrimaryMonitor()
                                              : framework.GetDeviceSettings().adapter;
    int desktopWidth = 0;
    int desktopHeight = 0;
    // The desktop is asked only for full screen with the aspect flag. If its size cannot be told,
    // the back buffer keeps the game's size set above.
    if (fullScreen && keepAspect && framework.GetDesktopResolution(adapter, desktopWidth, desktopHeight)) {
        TDisplayModeRules::ApplyAspectRule(
            width, height, desktopWidth, desktopHeight, state.backBufferWidth, state.backBufferHeight);
    }

    if (!framework.HasWindow()) {
        const TString title = GetSetting(TSettingKeys::kWindowTitle, TSettingKeys::kDefaultWindowTitle);
        if (!framework.CreateWindow(title)) {
            framework.PostQuit(-1);
        }
    }
    // The hook gets the game's size, not the back buffer's, and is called again after the device
    // is made and the render states are invalidated.
    if (hooks.setTargetSize) {
        hooks.setTargetSize(width, height);
    }

    const TDeviceSettings settings = BuildDeviceSettings(framework, state, fullScreen);
    const bool created = TDisplayModeRules::CreateWithSampleFallback(
        settings, samples, [&framework](const TDeviceSettings& attempt, int& samplesGot) {
            return framework.CreateDeviceFromSettings(attempt, samplesGot);
        });

    if (hooks.invalidateRenderStates) {
        hooks.invalidateRenderStates();
    }
    if (hooks.setTargetSize) {
        hooks.setTargetSize(width, height);
    }
    state.backBufferWidth = framework.GetBackBufferWidth();
    state.backBufferHeight = framework.GetBackBufferHeight();
    framework.StartTimer(kTimerMilliseconds);
    return created;
}

} // namespace Velt
