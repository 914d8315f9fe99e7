/*
 * Translates between SDL's keys and the program's virtual-key codes. From SDL, the key's meaning
 * in the current layout is tried first, through ranges and tables, and its position on the
 * keyboard is the last resort. The way back uses the same ranges and kNamedKeys only, so it covers
 * fewer keys and gives one SDL key where several share a code. Two further functions tell which
 * keys count as extended and which character a key press stands for.
 */
#include "platform/framework/SdlKeys.h"

#include "core/foundation/KeyCodes.h"

namespace Velt {

namespace {

struct TSdlKeyPair {
    SDL_Keycode key;
    int virtualKey;
};

// The order matters for VirtualKeyToSdlKey, which takes the first row with a given code: kVkEnter
// gives SDLK_RETURN, and kVkShift gives the left Shift key. Put a second key for the same code
// below the preferred one.
constexpr TSdlKeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, kVkBackspace},
    {SDLK_TAB, kVkTab},
    {SDLK_CLEAR, kVkClear},
    {SDLK_RETURN, kVkEnter},
    {SDLK_RETURN2, kVkEnter},
    {SDLK_KP_ENTER, kVkEnter},
    {SDLK_LSHIFT, kVkShift},
    {SDLK_RSHIFT, kVkShift},
    {SDLK_LCTRL, kVkControl},
    {SDLK_RCTRL, kVkControl},
    {SDLK_LALT, kVkAlt},
    {SDLK_RALT, kVkAlt},
    {SDLK_PAUSE, kVkPause},
    {SDLK_CAPSLOCK, kVkCapsLock},
    {SDLK_ESCAPE, kVkEscape},
    {SDLK_SPACE, kVkSpace},
    {SDLK_PAGEUP, kVkPageUp},
    {SDLK_PAGEDOWN, kVkPageDown},
    {SDLK_END, kVkEnd},
    {SDLK_HOME, kVkHome},
    {SDLK_LEFT, kVkLeft},
    {SDLK_UP, kVkUp},
    {SDLK_RIGHT, kVkRight},
    {SDLK_DOWN, kVkDown},
    {SDLK_PRINTSCREEN, kVkPrintScreen},
    {SDLK_INSERT, kVkInsert},
    {SDLK_DELETE, kVkDelete},
    {SDLK_LGUI, kVkLeftSystem},
    {SDLK_RGUI, kVkRightSystem},
    {SDLK_APPLICATION, kVkApplication},
    {SDLK_KP_MULTIPLY, kVkPadMultiply},
    {SDLK_KP_PLUS, kVkPadAdd},
    {SDLK_KP_COMMA, kVkPadSeparator},
    {SDLK_KP_MINUS, kVkPadSubtract},
    {SDLK_KP_DIVIDE, kVkPadDivide},
    {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_SCROLLLOCK, kVkScrollLock},
    {SDLK_SEMICOLON, kVkSemicolon},
    {SDLK_EQUALS, kVkEquals},
    {SDLK_COMMA, kVkComma},
    {SDLK_MINUS, kVkMinus},
    {SDLK_PERIOD, kVkPeriod},
    {SDLK_SLASH, kVkSlash},
    {SDLK_BACKQUOTE, kVkGrave},
    {SDLK_LEFTBRACKET, kVkLeftBracket},
    {SDLK_BACKSLASH, kVkBackslash},
    {SDLK_RIGHTBRACKET, kVkRightBracket},
    {SDLK_QUOTE, kVkApostrophe},
};

// The numeric pad: its digit with Num Lock, its navigation key without.
struct TPadKey {
    SDL_Keycode key;
    int withNumLock;
    int withoutNumLock;
};

constexpr TPadKey kPadKeys[] = {
    {SDLK_KP_0, kVkPad0 + 0, kVkInsert},
    {SDLK_KP_1, kVkPad0 + 1, kVkEnd},
    {SDLK_KP_2, kVkPad0 + 2, kVkDown},
    {SDLK_KP_3, kVkPad0 + 3, kVkPageDown},
    {SDLK_KP_4, kVkPad0 + 4, kVkLeft},
    {SDLK_KP_5, kVkPad0 + 5, kVkClear},
    {SDLK_KP_6, kVkPad0 + 6, kVkRight},
    {SDLK_KP_7, kVkPad0 + 7, kVkHome},
    {SDLK_KP_8, kVkPad0 + 8, kVkUp},
    {SDLK_KP_9, kVkPad0 + 9, kVkPageUp},
    {SDLK_KP_PERIOD, kVkPadDecimal, kVkDelete},
};

struct TScancodePair {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys whose layout gives no ASCII character: named by their position on a US keyboard.
constexpr TScancodePair kPositionalKeys[] = {
    {SDL_SCANCODE_SEMICOLON, kVkSemicolon},
    {SDL_SCANCODE_EQUALS, kVkEquals},
    {SDL_SCANCODE_COMMA, kVkComma},
    {SDL_SCANCODE_MINUS, kVkMinus},
    {SDL_SCANCODE_PERIOD, kVkPeriod},
    {SDL_SCANCODE_SLASH, kVkSlash},
    {SDL_SCANCODE_GRAVE, kVkGrave},
    {SDL_SCANCODE_LEFTBRACKET, kVkLeftBracket},
    {SDL_SCANCODE_BACKSLASH, kVkBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, kVkRightBracket},
    {SDL_SCANCODE_APOSTROPHE, kVkApostrophe},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkBackslash},
};

// The right Ctrl and Alt are listed but the left ones are not, which tells apart two keys that
// share one virtual-key code.
constexpr SDL_Keycode kExtendedKeys[] = {
    SDLK_LEFT,
    SDLK_UP,
    SDLK_RIGHT,
    SDLK_DOWN,
    SDLK_INSERT,
    SDLK_DELETE,
    SDLK_HOME,
    SDLK_END,
    SDLK_PAGEUP,
    SDLK_PAGEDOWN,
    SDLK_RCTRL,
    SDLK_RALT,
    SDLK_KP_ENTER,
    SDLK_KP_DIVIDE,
    SDLK_NUMLOCKCLEAR,
    SDLK_PRINTSCREEN,
    SDLK_LGUI,
    SDLK_RGUI,
    SDLK_APPLICATION,
};

// Gives the code that a key in this position has on a US keyboard, or 0 for a position that is not
// covered.
int PositionalVirtualKey(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return kVkA + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    // SDL numbers the digit positions 1 to 9 and then 0, so 0 falls outside the range above.
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    for (const TScancodePair& pair : kPositionalKeys) {
        if (pair.scancode == scancode) {
            return pair.virtualKey;
        }
    }
    return 0;
}

} // namespace

// Returns 0 when neither the key nor its position is known. Num Lock matters only for the keys in
// kPadKeys.
int SdlKeyToVirtualKey(SDL_Keycode key, SDL_Scancode scancode, bool numLock)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return kVkA + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        // SDL's digit keys have the ASCII values of their digits, which are used as the
        // virtual-key codes unchanged.
        return key;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return kVkF1 + (key - SDLK_F1);
    }
    // SDL's codes for F13 to F24 do not follow directly on F12, so they need a range of their own.
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return kVkF13 + (key - SDLK_F13);
    }
    for (const TSdlKeyPair& pair : kNamedKeys) {
        if (pair.key == key) {
            return pair.virtualKey;
        }
    }
    for (const TPadKey& pad : kPadKeys) {
        if (pad.key == key) {
            return numLock ? pad.withNumLock : pad.withoutNumLock;
        }
    }
    // With a French layout the key in the position of 1 may arrive as SDLK_AMPERSAND, which no
    // table holds; its position still gives '1'. A Cyrillic letter key gets its Latin letter in
    // the same way.
    return PositionalVirtualKey(scancode);
}

// The reverse of SdlKeyToVirtualKey for the keys in the ranges and in kNamedKeys. kPadKeys is not
// searched, so kVkPad0 + 5 gives SDLK_UNKNOWN, while kVkInsert gives the Insert key and not the
// pad's 0.
SDL_Keycode VirtualKeyToSdlKey(int virtualKey)
{
    if (virtualKey >= kVkA && virtualKey <= kVkA + 25) {
        return SDLK_a + (virtualKey - kVkA);
    }
    if (virtualKey >= kVk0 && virtualKey <= kVk0 + 9) {
        return SDLK_0 + (virtualKey - kVk0);
    }
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12) {
        return SDLK_F1 + (virtualKey - kVkF1);
    }
    if (virtualKey >= kVkF13 && virtualKey <= kVkF24) {
        return SDLK_F13 + (virtualKey - kVkF13);
    }
    for (const TSdlKeyPair& pair : kNamedKeys) {
        if (pair.virtualKey == virtualKey) {
            return pair.key;
        }
    }
    return SDLK_UNKNOWN;
}

bool IsExtendedSdlKey(SDL_Keycode key)
{
    for (SDL_Keycode extended : kExtendedKeys) {
        if (extended == key) {
            return true;
        }
    }
    return false;
}

// Gives the ASCII control character for a key press, or 0 when the key makes none here. Printable
// keys give 0 too.
int SynthesizedCharacter(int virtualKey, bool ctrl, bool alt)
{
    if (alt) {
        return 0;
    }
    switch (virtualKey) {
    case kVkBackspace:
        // Ctrl turns backspace (8) into delete (127), and below it turns carriage return (13) into
        // line feed (10).
        return ctrl ? 127 : 8;
    case kVkTab:
        return ctrl ? 0 : 9;
    case kVkEnter:
        return ctrl ? 10 : 13;
    case kVkEscape:
        return 27;
    default:
        break;
    }
    // Ctrl with a letter gives its place in the alphabet: Ctrl+A is 1, Ctrl+C is 3 and Ctrl+Z is
    // 26.
    if (ctrl && virtualKey >= kVkA && virtualKey <= kVkA + 25) {
        return virtualKey - kVkA + 1;
    }
    return 0;
}

} // namespace Velt
