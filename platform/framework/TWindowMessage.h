#pragma once

namespace Velt {

// The messages the application framework delivers to the engine's message procedure and
// its own default handling: the window system's events in one small record, shaped like
// the messages of a desktop window procedure so that the engine handles them in one place.
enum TMessageKind : int {
    kMessageNone = 0,
    kMessageClose,      // the user asked to close the window
    kMessageActivate,   // value: 1 the window became the active one, 0 it lost that
    kMessageTimer,      // the framework's window timer fired
    kMessageKeyDown,    // value: virtual key
    kMessageKeyUp,      // value: virtual key
    kMessageSysKeyDown, // value: virtual key; with Alt held (altContext) or F10
    kMessageSysKeyUp,   // value: virtual key
    kMessageChar,       // value: one UTF-16 code unit of typed text
    kMessageMouseMove,
    kMessageLeftDown,
    kMessageLeftDoubleClick,
    kMessageLeftUp,
    kMessageRightDown,
    kMessageRightDoubleClick,
    kMessageRightUp,
    kMessageMiddleDown,
    kMessageMiddleDoubleClick,
    kMessageMiddleUp,
    kMessageExtraDown, // keyFlags tells which extra button
    kMessageExtraUp,
    kMessageWheel,         // value: signed wheel delta, 120 per notch, positive forward
    kMessageMouseHover,    // the pointer rested in the window (hover tracking armed)
    kMessageMouseLeave,    // the pointer left the window (leave tracking armed)
    kMessageDisplayChange, // the desktop resolution changed
    kMessageUser,          // value: the sender's number (portal host messages)
    kMessageUserPrivate2,  // swallowed by the engine
    kMessageUserPrivate100,
    kMessageEndRequest, // the system asks the program to end (Ctrl+C, a termination signal)
    kMessageQuit        // value: exit code; ends the main loop
};

// Key and button state carried by keyboard and pointer messages.
enum TMessageKeyFlag : int {
    kKeyFlagShift = 1,
    kKeyFlagCtrl = 2,
    kKeyFlagExtraButton1 = 0x20,
    kKeyFlagExtraButton2 = 0x40
};

struct TWindowMessage {
    TMessageKind kind = kMessageNone;
    int value = 0;
    // Shift and Ctrl held when the message was made, plus the extra-button flags.
    int keyFlags = 0;
    // Keyboard messages: Alt was held (the context bit) and the key is an extended one.
    bool altContext = false;
    bool extended = false;
    // Pointer position in window pixels when the message was made.
    int x = 0;
    int y = 0;
};

inline TWindowMessage MakeMessage(TMessageKind kind, int value = 0)
{
    TWindowMessage message;
    message.kind = kind;
    message.value = value;
    return message;
}

} // namespace Velt
