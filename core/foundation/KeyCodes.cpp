/*
 * Maps platform key codes to engine key codes, and engine key codes to names. Both steps try a
 * table first, then ranges worked out by arithmetic, and fall back on the code itself. A key can
 * pass through both: 45 becomes kKeyPaste, which is named "Paste".
 */
#include "core/foundation/KeyCodes.h"

#include "core/foundation/TEvent.h"

namespace Velt {

namespace {

struct TKeyPair {
    int from;
    int to;
};

// Virtual keys with a code of their own in the engine.
constexpr TKeyPair kTranslatedKeys[] = {
    {kVkUp, kKeyUp},
    {kVkDown, kKeyDown},
    {kVkLeft, kKeyLeft},
    {kVkRight, kKeyRight},
    {kVkInsert, kKeyPaste},
    {kVkPageUp, kKeyPageUp},
    {kVkPageDown, kKeyPageDown},
    {kVkShift, kKeyShift},
    {kVkControl, kKeyControl},
    {kVkAlt, kKeyAlt},
    {kVkDelete, kKeyDelete},
    {kVkPadMultiply, '*'},
    {kVkPadAdd, '+'},
    {kVkPadSeparator, kKeyPadSeparator},
    {kVkPadSubtract, '-'},
    {kVkPadDecimal, '.'},
    {kVkPadDivide, '/'},
    {kVkSemicolon, ';'},
    {kVkEquals, '+'},
    {kVkComma, ','},
    {kVkMinus, '-'},
    {kVkPeriod, '.'},
    {kVkSlash, '/'},
    {kVkGrave, '`'},
    {kVkLeftBracket, '['},
    {kVkBackslash, '\\'},
    {kVkRightBracket, ']'},
    {kVkApostrophe, '\''},
};

struct TKeyName {
    int code;
    const char* name;
};

constexpr TKeyName kKeyNames[] = {
    {kKeyUp, "Up"},
    {kKeyDown, "Down"},
    {kKeyLeft, "Left"},
    {kKeyRight, "Right"},
    {kKeyPaste, "Paste"},
    {kKeyPageUp, "PageUp"},
    {kKeyPageDown, "PageDown"},
    {kKeyShift, "ShiftKey"},
    {kKeyControl, "ControlKey"},
    {kKeyAlt, "AltKey"},
    {kKeyDelete, "Delete"},
    {kKeyEnter, "Enter"},
    {kKeyEscape, "Escape"},
    {kKeyTab, "Tab"},
    {kKeyBackspace, "Backspace"},
};

// These bounds are the lowest and highest codes in the table, kVkShift and kVkApostrophe; an entry
// added outside them is not reached unless they are widened.
constexpr int kFirstTranslated = 16;
constexpr int kLastTranslated = 222;

} // namespace

int TranslateVirtualKey(int virtualKey)
{
    if (virtualKey < kFirstTranslated || virtualKey > kLastTranslated) {
        return virtualKey;
    }
    for (const TKeyPair& pair : kTranslatedKeys) {
        if (pair.from == virtualKey) {
            return pair.to;
        }
    }
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12) {
        // Needs the engine codes of F1 to F12 to run upwards without gaps: 114 gives kKeyF1 + 2,
        // which GetKeyName turns into "F3".
        return kKeyF1 + (virtualKey - kVkF1);
    }
    if (virtualKey >= kVkF13 && virtualKey <= kVkF24) {
        return kKeyF13ToF24;
    }
    if (virtualKey >= kVkPad0 && virtualKey <= kVkPad0 + 9) {
        return '0' + (virtualKey - kVkPad0);
    }
    return virtualKey;
}

TString GetKeyName(int engineKey)
{
    for (const TKeyName& entry : kKeyNames) {
        if (entry.code == engineKey) {
            return TString(entry.name);
        }
    }
    if (engineKey >= kKeyF1 && engineKey <= kKeyF12) {
        return TString::Printf("F%d", engineKey - kKeyF1 + 1);
    }
    // Must follow the table and the F-key test, because arrows and function keys have negative
    // codes themselves and would otherwise come out empty.
    if (engineKey <= 0) {
        return TString();
    }
    return TString(static_cast<unsigned int>(engineKey));
}

} // namespace Velt
