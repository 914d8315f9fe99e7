/*
 * Turns window messages into engine events and hands them to one registered callback.
 * HandleWindowMessage sorts each message to a handler, MakeEvent fills in pointer and modifiers,
 * and Deliver calls the callback at once or queues the event for ProcessEventQueue. Activation,
 * closing and full-screen toggles are queued, while keys, characters and pointer events go out
 * directly. The active and device-paused flags together decide whether sound is paused, and two
 * more flags remember whether hover and leave messages are already asked for.
 */
#include "platform/framework/TPlatformEvents.h"

#include "core/foundation/KeyCodes.h"
#include "core/foundation/Log.h"

namespace Velt {

namespace {

constexpr int kKeyStateMask = kKeyFlagShift | kKeyFlagCtrl;

// Shift 1 and Ctrl 2 from the key flags of a pointer message.
int GetMouseModifiers(int keyFlags)
{
    return keyFlags & kKeyStateMask;
}

int KeyModifiers(const TWindowMessage& message)
{
    // The extended bit travels with Shift and Ctrl, so a comparison with a plain modifier has to
    // mask it out, as OnKeyMessage does.
    return (message.keyFlags & kKeyStateMask) | (message.extended ? kModifierExtended : 0);
}

bool IsHighSurrogate(unsigned int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The messages withheld while a movie covers the game; mouse moves are not among them.
bool IsPointerButtonMessage(TMessageKind kind)
{
    switch (kind) {
    case kMessageLeftDown:
    case kMessageLeftDoubleClick:
    case kMessageLeftUp:
    case kMessageRightDown:
    case kMessageRightDoubleClick:
    case kMessageRightUp:
    case kMessageMiddleDown:
    case kMessageMiddleDoubleClick:
    case kMessageMiddleUp:
    case kMessageExtraDown:
    case kMessageExtraUp:
    case kMessageWheel:
        return true;
    default:
        return false;
    }
}

} // namespace

TPlatformEvents::TPlatformEvents(TEventHost& host) : m_host(host)
{}

void TPlatformEvents::SetMessageCallback(TMessageCallback callback)
{
    m_messageCallback = callback;
}

TMessageCallback TPlatformEvents::GetMessageCallback() const
{
    return m_messageCallback;
}

// False means that the event reached no callback or that the callback returned false. Deliver
// answers it with a quit message; ProcessEventQueue ignores it.
bool TPlatformEvents::DispatchEvent(TEvent& event, TMessageCallback callback, const TEventHost& host)
{
    if (callback == nullptr) {
        LogMessage("No event function registered! ERROR! Abort!");
        return false;
    }
    if (!host.IsPlatformUp() || !host.IsWindowManagerUp()) {
        return false;
    }
    return callback(&event);
}

TEvent TPlatformEvents::MakeEvent(int type, int param, int modifiers, TPoint point) const
{
    // kCurrentPointer and kCurrentModifiers are markers, replaced here by what the host reports
    // now. A queued event therefore keeps the pointer and keys of the moment it was posted, not of
    // its delivery.
    if (point.x == kCurrentPointer.x && point.y == kCurrentPointer.y) {
        point = m_host.GetPointerPosition();
    }
    TEvent event;
    event.type = type;
    event.param = param;
    event.x = point.x;
    event.y = point.y;
    // Modifiers given by the caller pass unmasked, so the Alt and extended bits survive.
    event.modifiers = modifiers == kCurrentModifiers ? (m_host.GetKeyModifiers() & kKeyStateMask) : modifiers;
    return event;
}

void TPlatformEvents::Deliver(const TEvent& event, bool queue)
{
    if (queue) {
        m_queue.push_back(event);
        return;
    }
    // The callback gets a pointer to a changeable event, so it is handed a copy.
    TEvent dispatched = event;
    if (!DispatchEvent(dispatched, m_messageCallback, m_host)) {
        m_host.PostQuit(0);
    }
}

void TPlatformEvents::PostPointerEvent(int type, int param, int modifiers, TPoint point, bool queue)
{
    Deliver(MakeEvent(type, param, modifiers, point), queue);
}

void TPlatformEvents::PostKeyEvent(int virtualKey, bool down, int modifiers, bool queue)
{
    Deliver(MakeEvent(down ? kEventKeyDown : kEventKeyUp, TranslateVirtualKey(virtualKey), modifiers,
                kCurrentPointer),
        queue);
}

void TPlatformEvents::ProcessEventQueue()
{
    bool becameActive = false;
    while (!m_queue.empty()) {
        TEvent event = m_queue.front();
        // The event is off the queue before its callback runs, so the callback may queue more;
        // those are delivered in this same loop.
        m_queue.pop_front();
        if (event.type == kEventActivation && event.param == 1) {
            becameActive = true;
        }
        DispatchEvent(event, m_messageCallback, m_host);
    }
    // The repaint waits until the queue is empty and happens once, however many activations were
    // in it.
    if (becameActive && m_host.IsDialogBoxMode()) {
        m_host.RedrawChildWindows();
    }
}

bool TPlatformEvents::IsActive() const
{
    return m_active;
}

void TPlatformEvents::SetActive(bool active)
{
    // Without a change no event is queued. Before the platform is up the request is dropped and
    // m_active stays as it was.
    if (!m_host.IsPlatformUp() || active == m_active) {
        return;
    }
    PostPointerEvent(kEventActivation, active ? 1 : 0, kCurrentModifiers, kCurrentPointer, true);
    m_active = active;
    // Has to come after m_active is set, since it reads both flags.
    UpdateSoundPause();
}

bool TPlatformEvents::IsDevicePaused() const
{
    return m_devicePaused;
}

void TPlatformEvents::SetDevicePaused(bool paused)
{
    if (paused == m_devicePaused) {
        return;
    }
    m_devicePaused = paused;
    UpdateSoundPause();
}

// Does nothing while the game is inactive; the pause it sets lasts until SetDevicePaused(false).
void TPlatformEvents::PauseForLostDevice()
{
    if (m_host.IsPlatformUp() && m_active) {
        SetDevicePaused(true);
    }
}

void TPlatformEvents::UpdateSoundPause()
{
    // Either reason is enough for silence: a game that becomes active again while its device is
    // still paused stays quiet.
    m_host.PauseSound(!m_active || m_devicePaused);
}

std::size_t TPlatformEvents::GetQueuedEventCount() const
{
    return m_queue.size();
}

bool TPlatformEvents::IsHoverArmed() const
{
    return m_hoverArmed;
}

bool TPlatformEvents::IsLeaveArmed() const
{
    return m_leaveArmed;
}

// The flag behind noFurtherProcessing is only ever set to true here, so the caller has to pass a
// valid pointer and clear the flag beforehand.
void TPlatformEvents::HandleWindowMessage(const TWindowMessage& message, bool* noFurtherProcessing)
{
    if (!m_host.IsPlatformUp()) {
        return;
    }
    if (IsPointerButtonMessage(message.kind)) {
        if (!m_host.IsMovieOpen()) {
            OnPointerButton(message);
        }
        return;
    }
    switch (message.kind) {
    case kMessageActivate:
        SetActive(message.value == 1);
        break;
    case kMessageClose:
    case kMessageEndRequest:
        // The close handlers and the movie are dealt with at once, while the event waits in the
        // queue, so the callback hears of the close after both.
        m_host.RunCloseHandlers();
        m_host.CloseMovie();
        PostPointerEvent(message.kind == kMessageClose ? kEventClose : kEventEndRequest, 0, kCurrentModifiers,
            kCurrentPointer, true);
        *noFurtherProcessing = true;
        break;
    case kMessageDisplayChange:
        if (!m_host.IsFullScreen() && !m_host.IsWindowedAllowed()) {
            m_host.SetFullScreen(true);
        }
        break;
    case kMessageKeyDown:
        OnKeyMessage(message, true);
        break;
    case kMessageKeyUp:
        OnKeyMessage(message, false);
        break;
    case kMessageSysKeyDown:
        // A system key without the Alt context is handled as a plain key and gets no Alt modifier.
        if (message.altContext) {
            OnAltKeyMessage(message, true);
        } else {
            OnKeyMessage(message, true);
        }
        break;
    case kMessageSysKeyUp:
        if (message.altContext) {
            OnAltKeyMessage(message, false);
        } else {
            OnKeyMessage(message, false);
        }
        break;
    case kMessageChar:
        OnCharacter(message);
        break;
    case kMessageMouseMove:
        OnMouseMove(message);
        break;
    case kMessageMouseHover:
        // One request brings one hover message, so it is renewed here. If that fails the flag
        // turns false and the next mouse move tries again.
        m_hoverArmed = m_host.TrackHover();
        PostPointerEvent(kEventPointerHover, 0, kCurrentModifiers, kCurrentPointer, false);
        break;
    case kMessageMouseLeave:
        PostPointerEvent(kEventPointerLeft, 0, GetMouseModifiers(message.keyFlags), kCurrentPointer, false);
        // Once the pointer has left, both requests count as spent, so the next move asks for them
        // again.
        m_hoverArmed = false;
        m_leaveArmed = false;
        break;
    case kMessageUser:
        m_host.ReportWindowMessage(message.value);
        *noFurtherProcessing = true;
        break;
    case kMessageUserPrivate2:
    case kMessageUserPrivate100:
        *noFurtherProcessing = true;
        break;
    default:
        break;
    }
}

void TPlatformEvents::OnKeyMessage(const TWindowMessage& message, bool down)
{
    const int modifiers = KeyModifiers(message);
    // Insert only means "paste" together with Shift; with Ctrl (copy) or alone it is dropped.
    if (down && message.value == kVkInsert && (modifiers & ~kModifierExtended) != kModifierShift) {
        return;
    }
    // Only the press of Insert is filtered above; its release goes out with whatever modifiers it
    // has.
    PostKeyEvent(message.value, down, modifiers, false);
}

void TPlatformEvents::OnAltKeyMessage(const TWindowMessage& message, bool down)
{
    // Alt+Enter ends here for press and release alike, even when the toggle is not allowed, so no
    // key event comes of it.
    if (message.value == kVkEnter) {
        if (down && m_host.IsAltEnterToggleAllowed()) {
            m_host.SetFullScreen(!m_host.IsFullScreen());
            // The host may refuse the change, so the event carries the state asked back from it
            // rather than the one requested.
            PostPointerEvent(kEventFullScreenToggled, m_host.IsFullScreen() ? 1 : 0, kCurrentModifiers,
                kCurrentPointer, true);
        }
        return;
    }
    if (message.value == kVkF1) {
        if (down) {
            m_host.ToggleStatsOverlay();
        }
        return;
    }
    // KeyModifiers knows only Shift, Ctrl and the extended bit, so Alt is added here.
    PostKeyEvent(message.value, down, KeyModifiers(message) | kModifierAlt, false);
}

void TPlatformEvents::OnCharacter(const TWindowMessage& message)
{
    unsigned int codePoint = static_cast<unsigned int>(message.value);
    // A character above 0xFFFF comes as two UTF-16 halves in separate messages. The first is kept
    // and no event goes out until the second arrives; a second half without a first is dropped.
    if (IsHighSurrogate(codePoint)) {
        m_highSurrogate = codePoint;
        return;
    }
    if (IsLowSurrogate(codePoint)) {
        if (m_highSurrogate == 0) {
            return;
        }
        // For 0xD83D and 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        codePoint = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (codePoint - 0xDC00);
        m_highSurrogate = 0;
    }
    PostPointerEvent(
        kEventCharacter, static_cast<int>(codePoint), KeyModifiers(message), kCurrentPointer, false);
}

void TPlatformEvents::OnMouseMove(const TWindowMessage& message)
{
    PostPointerEvent(kEventPointerMoved, 0, GetMouseModifiers(message.keyFlags), kCurrentPointer, false);
    // The flags spare the host a request at every move; a request that failed leaves its flag
    // false and is repeated at the next one.
    if (!m_hoverArmed) {
        m_hoverArmed = m_host.TrackHover();
    }
    if (!m_leaveArmed) {
        m_leaveArmed = m_host.TrackLeave();
    }
}

void TPlatformEvents::PressButton(int type, int param, int modifiers)
{
    if (m_host.HasHostWindow()) {
        m_host.FocusGameWindow();
    }
    // Capture is settled before the event goes out, and ReleaseButton likewise lets go first, so
    // the callback runs with the pointer already in its new state.
    m_host.CapturePointer();
    PostPointerEvent(type, param, modifiers, kCurrentPointer, false);
}

void TPlatformEvents::ReleaseButton(int type, int param, int modifiers)
{
    m_host.ReleasePointer();
    PostPointerEvent(type, param, modifiers, kCurrentPointer, false);
}

void TPlatformEvents::OnPointerButton(const TWindowMessage& message)
{
    const int modifiers = GetMouseModifiers(message.keyFlags);
    switch (message.kind) {
    case kMessageLeftDown:
    // A double-click message stands in for the second press, so it is reported as another button
    // down.
    case kMessageLeftDoubleClick:
        PressButton(kEventLeftButtonDown, 0, modifiers);
        break;
    case kMessageLeftUp:
        ReleaseButton(kEventLeftButtonUp, 0, modifiers);
        break;
    case kMessageRightDown:
    case kMessageRightDoubleClick:
        // The left button has event types of its own; the other buttons and the wheel share one
        // type and are told apart by the parameter.
        PressButton(kEventOtherButton, kButtonRightDown, modifiers);
        break;
    case kMessageRightUp:
        ReleaseButton(kEventOtherButton, kButtonRightUp, modifiers);
        break;
    case kMessageMiddleDown:
        PressButton(kEventOtherButton, kButtonMiddleDown, modifiers);
        break;
    case kMessageMiddleUp:
        ReleaseButton(kEventOtherButton, kButtonMiddleUp, modifiers);
        break;
    case kMessageWheel:
        // Only the sign of the wheel value counts: 120 and 240 both give a single forward event.
        PostPointerEvent(kEventOtherButton, message.value > 0 ? kButtonWheelForward : kButtonWheelBackward,
            modifiers, kCurrentPointer, false);
        break;
    case kMessageExtraDown:
        if (m_host.HasHostWindow()) {
            m_host.FocusGameWindow();
        }
        m_host.CapturePointer();
        // The key flags tell which extra button it is, while the modifiers are asked from the host
        // as held now.
        if (message.keyFlags & kKeyFlagExtraButton1) {
            PostPointerEvent(kEventOtherButton, kButtonExtra1Down, kCurrentModifiers, kCurrentPointer, false);
        } else if (message.keyFlags & kKeyFlagExtraButton2) {
            PostPointerEvent(kEventOtherButton, kButtonExtra2Down, kCurrentModifiers, kCurrentPointer, false);
        }
        break;
    default:
        // Middle double-click and extra button up produce nothing.
        break;
    }
}

} // namespace Velt
