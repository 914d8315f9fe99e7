#pragma once

#include "core/foundation/TEvent.h"
#include "core/foundation/TPoint.h"
#include "platform/framework/TEventHost.h"
#include "platform/framework/TWindowMessage.h"

#include <deque>

namespace Velt {

// The game's message callback: false for an event dispatched at once ends the program.
using TMessageCallback = bool (*)(TEvent* event);

// The engine side of input: turns window messages into engine events, dispatches pointer,
// key and character events to the game at once, queues close, activation and full-screen
// events until the main loop drains them, and keeps the active and device-paused flags
// that decide whether sound plays. Main thread only.
class TPlatformEvents {
public:
    // The point that stands for "where the pointer is now".
    static constexpr TPoint kCurrentPointer{-10000, -10000};
    // The modifiers value that stands for "the keys held now" (Ctrl and Shift only).
    static constexpr int kCurrentModifiers = -1;

    explicit TPlatformEvents(TEventHost& host);

    void SetMessageCallback(TMessageCallback callback);
    TMessageCallback GetMessageCallback() const;

    // The engine's message procedure. Sets noFurtherProcessing when the framework's own
    // handling must not follow (a close request never closes the window by itself).
    void HandleWindowMessage(const TWindowMessage& message, bool* noFurtherProcessing);

    // Builds a pointer event; queued, or dispatched at once (and a false result from the
    // game posts a quit message with exit code 0).
    void PostPointerEvent(int type, int param, int modifiers, TPoint point, bool queue);
    // A key event for a virtual key, at the current pointer position.
    void PostKeyEvent(int virtualKey, bool down, int modifiers, bool queue);
    // Delivers the queued events in order (results ignored).
    void ProcessEventQueue();

    bool IsActive() const;
    // Queues an activation event when the state changes (and the platform is up), then
    // re-applies the sound pause.
    void SetActive(bool active);
    bool IsDevicePaused() const;
    void SetDevicePaused(bool paused);
    // The device was lost: while the game is active, sound pauses until the reset.
    void PauseForLostDevice();

    std::size_t GetQueuedEventCount() const;
    bool IsHoverArmed() const;
    bool IsLeaveArmed() const;

    // Hands an event to the game. False without a callback (logged), and without calling
    // it when the platform or the window manager is not there.
    static bool DispatchEvent(TEvent& event, TMessageCallback callback, const TEventHost& host);

private:
    TEvent MakeEvent(int type, int param, int modifiers, TPoint point) const;
    void Deliver(const TEvent& event, bool queue);
    void UpdateSoundPause();

    void OnKeyMessage(const TWindowMessage& message, bool down);
    void OnAltKeyMessage(const TWindowMessage& message, bool down);
    void OnCharacter(const TWindowMessage& message);
    void OnMouseMove(const TWindowMessage& message);
    void OnPointerButton(const TWindowMessage& message);
    void PressButton(int type, int param, int modifiers);
    void ReleaseButton(int type, int param, int modifiers);

    TEventHost& m_host;
    TMessageCallback m_messageCallback = nullptr;
    std::deque<TEvent> m_queue;
    bool m_active = true;
    bool m_devicePaused = false;
    bool m_hoverArmed = false;
    bool m_leaveArmed = false;
    unsigned int m_highSurrogate = 0;
};

} // namespace Velt
