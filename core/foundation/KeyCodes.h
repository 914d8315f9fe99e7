#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// Virtual-key codes: the platform layer's keyboard codes before translation into engine
// key codes (TEvent.h). The values are the usual PC keyboard codes, so that letters and
// digits are their upper-case ASCII codes.
enum TVirtualKey : int {
    kVkBackspace = 8,
    kVkTab = 9,
    kVkClear = 12,
    kVkEnter = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkAlt = 18,
    kVkPause = 19,
    kVkCapsLock = 20,
    kVkEscape = 27,
    kVkSpace = 32,
    kVkPageUp = 33,
    kVkPageDown = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkPrintScreen = 44,
    kVkInsert = 45,
    kVkDelete = 46,
    kVk0 = 48, // '0' to '9' are 48 to 57
    kVkA = 65, // 'A' to 'Z' are 65 to 90
    kVkLeftSystem = 91,
    kVkRightSystem = 92,
    kVkApplication = 93,
    kVkPad0 = 96, // pad 0 to 9 are 96 to 105
    kVkPadMultiply = 106,
    kVkPadAdd = 107,
    kVkPadSeparator = 108,
    kVkPadSubtract = 109,
    kVkPadDecimal = 110,
    kVkPadDivide = 111,
    kVkF1 = 112, // F1 to F24 are 112 to 135
    kVkF12 = 123,
    kVkF13 = 124,
    kVkF24 = 135,
    kVkNumLock = 144,
    kVkScrollLock = 145,
    kVkSemicolon = 186,
    kVkEquals = 187,
    kVkComma = 188,
    kVkMinus = 189,
    kVkPeriod = 190,
    kVkSlash = 191,
    kVkGrave = 192,
    kVkLeftBracket = 219,
    kVkBackslash = 220,
    kVkRightBracket = 221,
    kVkApostrophe = 222
};

// The engine key code of a virtual key: arrows, Insert (as "Paste"), the page keys,
// Shift, Ctrl, Alt, Delete and F1 to F12 get the negative codes of TEvent.h, F13 to F24
// give 0, the numeric pad gives its characters ('0'..'9', '*', '+', '-', '.', '/', and 10
// for the separator), the punctuation keys give their unshifted characters, except that
// the "=" key gives '+' like the pad's add key. Every other code passes unchanged, and
// nothing outside 16 to 222 is translated.
int TranslateVirtualKey(int virtualKey);

// The name of an engine key code for hot keys and "key:" script messages: "Up", "Down",
// "Left", "Right", "Paste", "PageUp", "PageDown", "ShiftKey", "ControlKey", "AltKey",
// "Delete", "F1".."F12", "Enter", "Escape", "Tab", "Backspace"; otherwise the one
// character of that code (empty for 0 and for unknown negative codes).
TString GetKeyName(int engineKey);

} // namespace Velt
