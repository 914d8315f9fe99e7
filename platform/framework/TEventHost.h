#pragma once

#include "core/foundation/TPoint.h"

namespace Velt {

// What the engine's event handling needs from the rest of the program: the platform
// facade and the objects behind it, the renderer back end's pointer position and the
// application framework's window. The program implements it over those objects; tests
// implement it with a recording fake.
class TEventHost {
public:
    virtual ~TEventHost() = default;

    // The platform facade exists (before that, window messages do nothing).
    virtual bool IsPlatformUp() const = 0;
    // The window manager exists (events are delivered only then).
    virtual bool IsWindowManagerUp() const = 0;
    // The pointer position in game coordinates, as the renderer back end reports it.
    virtual TPoint GetPointerPosition() const = 0;
    // Shift (1) and Ctrl (2) as held now; Alt is never reported this way.
    virtual int GetKeyModifiers() const = 0;
    // Posts the quit message that ends the main loop.
    virtual void PostQuit(int exitCode) = 0;

    // Pauses (true) or resumes every playing sound.
    virtual void PauseSound(bool paused) = 0;
    // A close request: the registered close handlers run and an open movie is closed.
    virtual void RunCloseHandlers() = 0;
    virtual void CloseMovie() = 0;
    // A movie window covers the game: pointer buttons and the wheel are ignored.
    virtual bool IsMovieOpen() const = 0;

    virtual bool IsFullScreen() const = 0;
    // False when the change is refused (a window that would not fit the desktop).
    virtual bool SetFullScreen(bool fullScreen) = 0;
    // Windowed mode is still allowed (a setting says so, or the window fits the desktop).
    virtual bool IsWindowedAllowed() const = 0;
    // Alt+Enter may toggle full screen: the framework's hot key is on and the game is not
    // embedded, or the portal switch "-pq=" is on the command line.
    virtual bool IsAltEnterToggleAllowed() const = 0;
    virtual void ToggleStatsOverlay() = 0;

    // Running inside a host window: a click must take the keyboard focus back.
    virtual bool HasHostWindow() const = 0;
    virtual void FocusGameWindow() = 0;
    virtual void CapturePointer() = 0;
    virtual void ReleasePointer() = 0;
    // Asks for one hover (or leave) message; false when that cannot be arranged.
    virtual bool TrackHover() = 0;
    virtual bool TrackLeave() = 0;

    // A numbered message from a host program, reported to the game-state handlers when
    // the game-state object exists.
    virtual void ReportWindowMessage(int value) = 0;

    // Dialog-box mode (child windows shown over the game) and their repaint.
    virtual bool IsDialogBoxMode() const = 0;
    virtual void RedrawChildWindows() = 0;
};

} // namespace Velt
