/*
 * Feeds a table of virtual keys through TranslateVirtualKey and passes each result on to
 * GetKeyName, so one row checks both steps. A second test asks for names of negative codes that
 * belong to no key.
 */
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"

#include <gtest/gtest.h>

namespace Velt {
namespace {

// One expectation. Keys without a character of their own mostly have negative engine codes; 0 with
// an empty name means that the key is not supported.
struct TKeyCase {
    int virtualKey;
    int engineCode;
    const char* name;
};

// Every row: a virtual key, its engine code and that code's name.
const TKeyCase kKeyCases[] = {
    {kVkUp, -128, "Up"},
    {kVkDown, -127, "Down"},
    {kVkLeft, -126, "Left"},
    {kVkRight, -125, "Right"},
    {kVkInsert, -124, "Paste"},
    {kVkPageUp, -123, "PageUp"},
    {kVkPageDown, -122, "PageDown"},
    {kVkShift, -121, "ShiftKey"},
    {kVkControl, -120, "ControlKey"},
    {kVkAlt, -119, "AltKey"},
    {kVkDelete, -1, "Delete"},
    {kVkF1, -100, "F1"},
    {kVkF1 + 5, -95, "F6"},
    {kVkF12, -89, "F12"},
    {kVkF13, 0, ""},
    {kVkF24, 0, ""},
    {kVkPad0, '0', "0"},
    {kVkPad0 + 9, '9', "9"},
    {kVkPadMultiply, '*', "*"},
    {kVkPadAdd, '+', "+"},
    {kVkPadSubtract, '-', "-"},
    {kVkPadDecimal, '.', "."},
    {kVkPadDivide, '/', "/"},
    {kVkPadSeparator, 10, "\n"},
    {kVkSemicolon, ';', ";"},
    {kVkEquals, '+', "+"},
    {kVkComma, ',', ","},
    {kVkMinus, '-', "-"},
    {kVkPeriod, '.', "."},
    {kVkSlash, '/', "/"},
    {kVkGrave, '`', "`"},
    {kVkLeftBracket, '[', "["},
    {kVkBackslash, '\\', "\\"},
    {kVkRightBracket, ']', "]"},
    {kVkApostrophe, '\'', "'"},
    {kVkEnter, 13, "Enter"},
    {kVkEscape, 27, "Escape"},
    {kVkTab, 9, "Tab"},
    {kVkBackspace, 8, "Backspace"},
    {'A', 'A', "A"},
    {'Z', 'Z', "Z"},
    {'0', '0', "0"},
    {kVkSpace, ' ', " "},
    {kVkHome, kVkHome, "$"},
    {kVkEnd, kVkEnd, "#"},
    // Outside 16..222 nothing is translated.
    {223, 223, "\xC3\x9F"},
    {5, 5, "\x05"},
};

// F1 to F12 take consecutive codes, so F6 is -100 + 5 = -95, while F13 and F24 give 0. A code that
// stands for a character is named by that character in UTF-8: 223 becomes the two bytes C3 9F.
TEST(KeyCodesTest, TranslatesEveryKeyOfTheTableAndNamesItsCode)
{
    for (const TKeyCase& row : kKeyCases) {
        SCOPED_TRACE(row.virtualKey);
        const int code = TranslateVirtualKey(row.virtualKey);
        EXPECT_EQ(row.engineCode, code);
        EXPECT_STREQ(row.name, GetKeyName(code).c_str());
    }
}

// -101 and -88 lie just outside the function keys' range of -100 to -89, and -50 lies in the gap
// between them and Delete at -1.
TEST(KeyCodesTest, UnknownNegativeCodesHaveNoName)
{
    EXPECT_STREQ("", GetKeyName(-50).c_str());
    EXPECT_STREQ("", GetKeyName(-101).c_str());
    EXPECT_STREQ("", GetKeyName(-88).c_str());
}

} // namespace
} // namespace Velt
