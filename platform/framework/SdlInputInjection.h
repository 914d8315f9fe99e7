#pragma once

namespace Velt {

// Input that the program makes itself, as if a user made it (a program's self-test): each
// call pushes one event into SDL's event queue, where the main loop takes it and
// translates it like any other event. Pointer positions are in window pixels. Keys are
// virtual-key codes (core/foundation/KeyCodes.h) that VirtualKeyToSdlKey knows; modifiers
// are the kModifierShift, kModifierCtrl and kModifierAlt flags (core/foundation/TEvent.h)
// of the keys held with the key, the left one of each pair. Main thread only. Each call
// returns false, pushing nothing, when SDL's event queue is not started or refuses the
// event, when the key has no SDL key, or when the text is longer than one SDL text event
// holds (31 bytes).
bool PushSdlPointerMove(int x, int y);
bool PushSdlLeftButton(bool down, int x, int y);
bool PushSdlKey(bool down, int virtualKey, int modifiers);
// Typed text in UTF-8.
bool PushSdlText(const char* text);
// The window's close button.
bool PushSdlCloseRequest();
// The system's request to end the program, as Ctrl+C or SIGTERM make it.
bool PushSdlEndRequest();
// The window gaining or losing the keyboard focus, as when the user switches programs.
bool PushSdlFocusChange(bool focused);

} // namespace Velt
