#pragma once

namespace Velt {

// An input or platform event as the game's message callback and the window manager see
// it. Pointer, key and character events are dispatched the moment they happen; close,
// activation, the full-screen toggle and the end request are queued and delivered before
// the main loop looks at its message queue again.
struct TEvent {
    int type = 0;
    // Depends on the type: button or wheel code, engine key code, code point, state.
    int param = 0;
    // Pointer position in game coordinates.
    int x = 0;
    int y = 0;
    // Sum of the kModifier flags.
    int modifiers = 0;
};

// Event types (10 and 11 are never produced; a double click gives a second button down).
enum TEventType : int {
    kEventClose = 0,             // queued; param 0
    kEventLeftButtonDown = 1,    // param 0
    kEventOtherButton = 2,       // param: TButtonParam
    kEventLeftButtonUp = 3,      // param 0
    kEventPointerMoved = 4,      // param 0
    kEventPointerLeft = 5,       // param 0
    kEventPointerHover = 6,      // param 0
    kEventKeyDown = 7,           // param: engine key code
    kEventKeyUp = 8,             // param: engine key code
    kEventCharacter = 9,         // param: Unicode code point
    kEventActivation = 12,       // queued; param 1 active, 0 inactive
    kEventFullScreenToggled = 13, // queued; param 1 now full screen, 0 now windowed
    // queued; param 0. The system asks the program to end (Ctrl+C in its terminal, the
    // termination signal of a session that ends): the game saves what a quit saves and
    // ends without asking the player.
    kEventEndRequest = 14
};

// The code points that character events of the Enter and Escape keys carry.
const unsigned int kEnterCharacter = 13;
const unsigned int kEscapeCharacter = 27;

// The param of kEventOtherButton.
enum TButtonParam : int {
    kButtonRightUp = 0,
    kButtonRightDown = 1,
    kButtonMiddleUp = 2,
    kButtonMiddleDown = 3,
    kButtonExtra1Down = 4,
    kButtonExtra2Down = 5,
    kButtonWheelForward = 6,
    kButtonWheelBackward = 7
};

enum TModifierFlag : int {
    kModifierShift = 1,
    kModifierCtrl = 2,
    kModifierAlt = 4,
    // Only on key and character events: the key sits in the extended block (arrows,
    // Insert/Delete/Home/End/Page keys, right Ctrl and Alt, the pad's Enter and "/").
    kModifierExtended = 8
};

// Engine key codes (the param of key events). Keys without an entry here keep their
// virtual-key code: letters and digits are their upper-case ASCII codes, the numeric pad
// and punctuation keys are their characters (see TranslateVirtualKey).
enum TEngineKey : int {
    kKeyF13ToF24 = 0,
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyPadSeparator = 10,
    kKeyEnter = 13,
    kKeyEscape = 27,
    kKeyUp = -128,
    kKeyDown = -127,
    kKeyLeft = -126,
    kKeyRight = -125,
    kKeyPaste = -124, // the Insert key
    kKeyPageUp = -123,
    kKeyPageDown = -122,
    kKeyShift = -121,
    kKeyControl = -120,
    kKeyAlt = -119,
    kKeyF1 = -100, // F1 to F12 are -100 to -89
    kKeyF12 = -89,
    kKeyDelete = -1
};

} // namespace Velt
