/*
 * Declares the adapter between the engine's event handling, which knows only TEventHost, and the
 * framework and data object that do the work.
 */
#pragma once

#include "platform/framework/TEventHost.h"

namespace Velt {

// Forward declarations are enough for references, and TGamePlatformData.h includes this header, so
// including it here would be circular.
class TAppFramework;
class TGamePlatformData;

// The event host of the program: the platform facade, the framework's window and the
// renderer answer what the engine's event handling asks.
class TEngineEventHost : public TEventHost {
public:
    TEngineEventHost(TAppFramework& framework, TGamePlatformData& data);

    bool IsPlatformUp() const override;
    bool IsWindowManagerUp() const override;
    TPoint GetPointerPosition() const override;
    int GetKeyModifiers() const override;
    void PostQuit(int exitCode) override;
    void PauseSound(bool paused) override;
    void RunCloseHandlers() override;
    void CloseMovie() override;
    bool IsMovieOpen() const override;
    bool IsFullScreen() const override;
    bool SetFullScreen(bool fullScreen) override;
    bool IsWindowedAllowed() const override;
    bool IsAltEnterToggleAllowed() const override;
    void ToggleStatsOverlay() override;
    bool HasHostWindow() const override;
    void FocusGameWindow() override;
    void CapturePointer() override;
    void ReleasePointer() override;
    bool TrackHover() override;
    bool TrackLeave() override;
    void ReportWindowMessage(int value) override;
    bool IsDialogBoxMode() const override;
    void RedrawChildWindows() override;

private:
    // Neither object is owned, and both must outlive the host. TGamePlatformData holds the host as
    // a member and passes itself in as m_data.
    TAppFramework& m_framework;
    TGamePlatformData& m_data;
};

} // namespace Velt
