/*
 * Checks the key tables in both directions. The first test follows an SDL key to a virtual key and
 * on to the engine's code and name; the second goes from each virtual key back to an SDL key and
 * requires that key to lead to the same virtual key again. The last one checks which key presses
 * produce a control character by themselves. The tests share no state, so each can run alone.
 */
#include "platform/framework/SdlKeys.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"

#include <gtest/gtest.h>

#include <utility>

namespace Velt {
namespace {

// One key press as SDL reports it, followed by what each stage of the translation must give for
// it.
struct TSdlKeyCase {
    // The key by the user's layout, which decides for letters; the scancode below is its physical
    // position, and decides when the layout's key gives no ASCII character.
    SDL_Keycode key;
    SDL_Scancode scancode;
    // Matters for the number pad: its 0 is a digit when this is true and Insert when it is false.
    bool numLock;
    int virtualKey;
    // Not always the virtual key: F6 has -95 and Insert has the paste code. 0 means the engine has
    // no code for the key, as with F13.
    int engineCode;
    // Empty where the engine code is 0. Home, End, Pause and the pad's 5 without Num Lock keep
    // their virtual key as the engine code, and their names are single characters, such as "$" for
    // Home.
    const char* name;
    bool extended;
};

// From the SDL key to the engine's code and name, through the virtual key.
const TSdlKeyCase kCases[] = {
    {SDLK_UP, SDL_SCANCODE_UP, true, kVkUp, kKeyUp, "Up", true},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, true, kVkDown, kKeyDown, "Down", true},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, true, kVkLeft, kKeyLeft, "Left", true},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, true, kVkRight, kKeyRight, "Right", true},
    {SDLK_INSERT, SDL_SCANCODE_INSERT, true, kVkInsert, kKeyPaste, "Paste", true},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, true, kVkPageUp, kKeyPageUp, "PageUp", true},
    {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, true, kVkPageDown, kKeyPageDown, "PageDown", true},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, kVkShift, kKeyShift, "ShiftKey", false},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, true, kVkShift, kKeyShift, "ShiftKey", false},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, kVkControl, kKeyControl, "ControlKey", false},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, kVkControl, kKeyControl, "ControlKey", true},
    {SDLK_LALT, SDL_SCANCODE_LALT, true, kVkAlt, kKeyAlt, "AltKey", false},
    {SDLK_RALT, SDL_SCANCODE_RALT, true, kVkAlt, kKeyAlt, "AltKey", true},
    {SDLK_DELETE, SDL_SCANCODE_DELETE, true, kVkDelete, kKeyDelete, "Delete", true},
    {SDLK_F1, SDL_SCANCODE_F1, true, kVkF1, kKeyF1, "F1", false},
    {SDLK_F6, SDL_SCANCODE_F6, true, kVkF1 + 5, -95, "F6", false},
    {SDLK_F12, SDL_SCANCODE_F12, true, kVkF12, kKeyF12, "F12", false},
    {SDLK_F13, SDL_SCANCODE_F13, true, kVkF13, 0, "", false},
    {SDLK_F24, SDL_SCANCODE_F24, true, kVkF24, 0, "", false},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, true, kVkPad0, '0', "0", false},
    {SDLK_KP_7, SDL_SCANCODE_KP_7, true, kVkPad0 + 7, '7', "7", false},
    {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, true, kVkPadMultiply, '*', "*", false},
    {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, true, kVkPadAdd, '+', "+", false},
    {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, true, kVkPadSubtract, '-', "-", false},
    {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true, kVkPadDecimal, '.', ".", false},
    {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, true, kVkPadDivide, '/', "/", true},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true, kVkEnter, kKeyEnter, "Enter", true},
    // Without Num Lock the pad is a second set of navigation keys (not extended).
    {SDLK_KP_8, SDL_SCANCODE_KP_8, false, kVkUp, kKeyUp, "Up", false},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, false, kVkInsert, kKeyPaste, "Paste", false},
    {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, kVkDelete, kKeyDelete, "Delete", false},
    {SDLK_KP_5, SDL_SCANCODE_KP_5, false, kVkClear, kVkClear, "\x0C", false},
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, true, kVkSemicolon, ';', ";", false},
    {SDLK_EQUALS, SDL_SCANCODE_EQUALS, true, kVkEquals, '+', "+", false},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, true, kVkComma, ',', ",", false},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, true, kVkMinus, '-', "-", false},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, true, kVkPeriod, '.', ".", false},
    {SDLK_SLASH, SDL_SCANCODE_SLASH, true, kVkSlash, '/', "/", false},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, true, kVkGrave, '`', "`", false},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, true, kVkLeftBracket, '[', "[", false},
    {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, true, kVkBackslash, '\\', "\\", false},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, true, kVkRightBracket, ']', "]", false},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, true, kVkApostrophe, '\'', "'", false},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, true, kVkEnter, kKeyEnter, "Enter", false},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, kVkEscape, kKeyEscape, "Escape", false},
    {SDLK_TAB, SDL_SCANCODE_TAB, true, kVkTab, kKeyTab, "Tab", false},
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true, kVkBackspace, kKeyBackspace, "Backspace", false},
    {SDLK_a, SDL_SCANCODE_A, true, 'A', 'A', "A", false},
    {SDLK_z, SDL_SCANCODE_Z, true, 'Z', 'Z', "Z", false},
    {SDLK_0, SDL_SCANCODE_0, true, '0', '0', "0", false},
    {SDLK_9, SDL_SCANCODE_9, true, '9', '9', "9", false},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, true, kVkSpace, ' ', " ", false},
    {SDLK_HOME, SDL_SCANCODE_HOME, true, kVkHome, kVkHome, "$", true},
    {SDLK_END, SDL_SCANCODE_END, true, kVkEnd, kVkEnd, "#", true},
    {SDLK_PAUSE, SDL_SCANCODE_PAUSE, true, kVkPause, kVkPause, "\x13", false},
    // A layout whose key gives no ASCII character: the key's US position names it.
    {0xE4 /* a-umlaut */, SDL_SCANCODE_APOSTROPHE, true, kVkApostrophe, '\'', "'", false},
    {0xF6 /* o-umlaut */, SDL_SCANCODE_SEMICOLON, true, kVkSemicolon, ';', ";", false},
    // Layout-aware letters: "z" on a German keyboard sits where US has "y".
    {SDLK_z, SDL_SCANCODE_Y, true, 'Z', 'Z', "Z", false},
    {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, true, 0, 0, "", false},
};

// Each row checks the whole chain. For the pad's 8 without Num Lock that is kVkUp, then kKeyUp,
// then "Up"; for F6 it is kVkF1 + 5, then -95, then "F6".
TEST(SdlKeysTest, EverySdlKeyReachesItsEngineCodeAndName)
{
    for (const TSdlKeyCase& row : kCases) {
        SCOPED_TRACE(SDL_GetScancodeName(row.scancode));
        const int virtualKey = SdlKeyToVirtualKey(row.key, row.scancode, row.numLock);
        EXPECT_EQ(row.virtualKey, virtualKey);
        // The second stage gets the computed virtual key, not the expected one, so a wrong first
        // stage can make these checks fail as well; read the first failure of a row first.
        EXPECT_EQ(row.engineCode, TranslateVirtualKey(virtualKey));
        EXPECT_STREQ(row.name, GetKeyName(TranslateVirtualKey(virtualKey)).c_str());
        // This depends on the SDL key alone, so Num Lock has no say: the pad's Enter and divide
        // keys are extended, its digits are not, even when they act as arrows.
        EXPECT_EQ(row.extended, IsExtendedSdlKey(row.key));
    }
}

// The round trip holds only from the virtual key's side. Right Shift gives kVkShift, but kVkShift
// goes back to left Shift, so starting from SDL keys would not return to the same key.
TEST(SdlKeysTest, AVirtualKeyGoesBackToAnSdlKeyThatGivesItAgain)
{
    // Virtual keys without an SDL key are skipped in the loop, so without this count a table that
    // had lost entries would still pass. A newly mapped key has to raise the expected total, now
    // 103.
    int keys = 0;
    for (int virtualKey = 1; virtualKey < 256; ++virtualKey) {
        const SDL_Keycode key = VirtualKeyToSdlKey(virtualKey);
        if (key != SDLK_UNKNOWN) {
            SCOPED_TRACE(virtualKey);
            // With the scancode unknown, the SDL key alone must be enough to find the virtual key.
            // Num Lock is passed as on, which makes no difference to the pad's digits here because
            // they have no way back and were skipped.
            EXPECT_EQ(virtualKey, SdlKeyToVirtualKey(key, SDL_SCANCODE_UNKNOWN, true));
            ++keys;
        }
    }
    EXPECT_EQ(26 + 10 + 24 + 43, keys); // letters, digits, F keys, the named keys

    // Of a pair, the left key; none for the pad's digits and decimal point, whose meaning
    // Num Lock decides.
    const std::pair<int, SDL_Keycode> picks[] = {
        {kVkShift, SDLK_LSHIFT},
        {kVkControl, SDLK_LCTRL},
        {kVkAlt, SDLK_LALT},
        {kVkEnter, SDLK_RETURN},
        {kVkA, SDLK_a},
        {kVk0 + 7, SDLK_7},
        {kVkF12, SDLK_F12},
        {kVkF24, SDLK_F24},
        {kVkPad0 + 3, SDLK_UNKNOWN},
        {kVkPadMultiply, SDLK_KP_MULTIPLY},
        {kVkPadDecimal, SDLK_UNKNOWN},
        {0, SDLK_UNKNOWN},
    };
    // The round trip accepts whichever key of a pair leads back, so the choice itself has to be
    // fixed here, along with the virtual keys that must give none.
    for (const auto& [virtualKey, key] : picks) {
        SCOPED_TRACE(virtualKey);
        EXPECT_EQ(key, VirtualKeyToSdlKey(virtualKey));
    }
}

// Covers the characters made from the key press itself. Ordinary typed text arrives as SDL text
// events instead, so a plain letter or Space must give none here, or it would be typed twice.
TEST(SdlKeysTest, KeysThatTypeControlCharacters)
{
    struct TCase {
        int virtualKey;
        bool ctrl;
        bool alt;
        // 0 means that the key press makes no character.
        int character;
    };
    // Ctrl with a letter gives the letter's place in the alphabet, so A is 1 and Z is 26, but Ctrl
    // with a digit gives nothing. Ctrl also changes Backspace from 8 to 127 and Enter from 13 to
    // 10, and silences Tab. Alt suppresses the character in both rows that hold it, with Ctrl or
    // without.
    const TCase cases[] = {
        {kVkBackspace, false, false, 8},
        {kVkBackspace, true, false, 127},
        {kVkTab, false, false, 9},
        {kVkTab, true, false, 0},
        {kVkEnter, false, false, 13},
        {kVkEnter, true, false, 10},
        {kVkEscape, false, false, 27},
        {'A', true, false, 1},
        {'Z', true, false, 26},
        {'A', false, false, 0},
        {'A', true, true, 0},
        {kVkEnter, false, true, 0},
        {'5', true, false, 0},
        {kVkSpace, false, false, 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.virtualKey);
        EXPECT_EQ(row.character, SynthesizedCharacter(row.virtualKey, row.ctrl, row.alt));
    }
}

} // namespace
} // namespace Velt
