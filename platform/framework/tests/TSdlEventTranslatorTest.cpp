/*
 * Feeds hand-built SDL events to TSdlEventTranslator and checks the window messages that come out,
 * without pumping SDL's own event queue. One SDL event may yield no message, one, or several, as
 * when a key also types a control character or text needs a surrogate pair. The translator
 * remembers held modifiers, focus and the minimised state between calls, so several tests first
 * send a key event just to set that state, and the order of their steps matters.
 */
#include "platform/framework/TSdlEventTranslator.h"
#include "core/foundation/KeyCodes.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Velt {
namespace {

// Num Lock is on by default, so tests that name no modifiers also show that it does not disturb
// the result.
SDL_Event KeyEvent(bool down, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NUM)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event TextEvent(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL's text array holds 32 bytes, so input beyond 31 is cut, possibly in the middle of a
    // UTF-8 sequence. Keep test strings short.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event ButtonEvent(bool down, Uint8 button, Uint8 clicks = 1, int x = 0, int y = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class TSdlEventTranslatorTest : public ::testing::Test {
protected:
    std::vector<TWindowMessage> Translate(const SDL_Event& event)
    {
        // A new vector per call, so the counts in the tests cover this one event, while the
        // translator itself keeps its state for the whole test.
        std::vector<TWindowMessage> out;
        translator.Translate(event, out);
        return out;
    }

    TSdlEventTranslator translator;
};

TEST_F(TSdlEventTranslatorTest, KeysBecomeKeyMessagesWithTheirTypedControlCharacters)
{
    struct TCase {
        SDL_Keycode key;
        SDL_Scancode scancode;
        Uint16 modifiers;
        TMessageKind kind;
        int virtualKey;
        int keyFlags;
        bool alt;
        bool extended;
        int character; // 0: no character message follows
    };
    // Alt alone turns a key into a system key, but Ctrl+Alt stays an ordinary one with the Alt
    // flag set; F10 is a system key even without Alt. Ctrl with a letter types the letter's place
    // in the alphabet, so Ctrl+C gives 3. Return and keypad Enter share a virtual key and differ
    // in the extended flag.
    const TCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, kMessageKeyDown, 'A', 0, false, false, 0},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, kMessageKeyDown, 'A', kKeyFlagShift, false, false, 0},
        {SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, kMessageKeyDown, 'C', kKeyFlagCtrl, false, false, 3},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, kMessageKeyDown, kVkBackspace, 0, false, false,
            8},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT, kMessageKeyDown, kVkTab, kKeyFlagShift, false, false, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, kMessageKeyDown, kVkEnter, 0, false, false, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, kMessageKeyDown, kVkEnter, 0, false, true, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, kMessageKeyDown, kVkEscape, 0, false, false, 27},
        {SDLK_x, SDL_SCANCODE_X, KMOD_LALT, kMessageSysKeyDown, 'X', 0, true, false, 0},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, kMessageSysKeyDown, kVkEnter, 0, true, false, 0},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, kMessageSysKeyDown, kVkAlt, 0, true, false, 0},
        {SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LALT, kMessageKeyDown, 'Q', kKeyFlagCtrl, true, false, 0},
        {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, kMessageSysKeyDown, kVkF1 + 9, 0, false, false, 0},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, kMessageKeyDown, kVkRight, 0, false, true, 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(row.scancode));
        const std::vector<TWindowMessage> out
            = Translate(KeyEvent(true, row.key, row.scancode, row.modifiers));
        // The size is checked first, and fatally, because out[1] is read below for rows that type
        // a character.
        ASSERT_EQ(row.character != 0 ? 2u : 1u, out.size());
        EXPECT_EQ(row.kind, out[0].kind);
        EXPECT_EQ(row.virtualKey, out[0].value);
        EXPECT_EQ(row.keyFlags, out[0].keyFlags);
        EXPECT_EQ(row.alt, out[0].altContext);
        EXPECT_EQ(row.extended, out[0].extended);
        if (row.character != 0) {
            EXPECT_EQ(kMessageChar, out[1].kind);
            EXPECT_EQ(row.character, out[1].value);
            EXPECT_EQ(row.extended, out[1].extended);
        }
    }
}

TEST_F(TSdlEventTranslatorTest, KeyUpsTypeNothingAndUnknownKeysAreDropped)
{
    // The same key pressed gives a second message with character 8; released, it gives the key
    // message alone.
    std::vector<TWindowMessage> out = Translate(KeyEvent(false, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(kMessageKeyUp, out[0].kind);

    out = Translate(KeyEvent(false, SDLK_x, SDL_SCANCODE_X, KMOD_LALT));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(kMessageSysKeyUp, out[0].kind);
    EXPECT_TRUE(out[0].altContext);

    // A key without a virtual key in the translator's mapping yields an empty result, not a
    // message with value 0.
    EXPECT_TRUE(Translate(KeyEvent(true, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP)).empty());
}

TEST_F(TSdlEventTranslatorTest, TextBecomesUtf16CharacterMessages)
{
    // SDL text events carry no modifiers, so the Shift flag expected on the characters has to be
    // remembered from this key press.
    Translate(KeyEvent(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    const std::vector<TWindowMessage> out
        = Translate(TextEvent("\xC3\xA9\xF0\x9F\x98\x80")); // é and an emoji
    // Six bytes become three messages: C3 A9 decodes to 0xE9, and F0 9F 98 80 to 0x1F600, which
    // UTF-16 splits into 0xD83D and 0xDE00.
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(0xE9, out[0].value);
    EXPECT_EQ(0xD83D, out[1].value);
    EXPECT_EQ(0xDE00, out[2].value);
    for (const TWindowMessage& message : out) {
        EXPECT_EQ(kMessageChar, message.kind);
        EXPECT_EQ(kKeyFlagShift, message.keyFlags);
    }
}

TEST_F(TSdlEventTranslatorTest, TextWithAltAloneOrControlCharactersIsDropped)
{
    Translate(KeyEvent(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT));
    EXPECT_TRUE(Translate(TextEvent("x")).empty());
    Translate(KeyEvent(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LALT | KMOD_LCTRL));
    EXPECT_EQ(1u, Translate(TextEvent("@")).size()); // Ctrl+Alt types on many layouts
    Translate(KeyEvent(false, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE));
    // Control characters already come from the key press, as 13 does for Enter, so accepting them
    // from text as well would type them twice. Ctrl was released first, which leaves the
    // characters themselves as the reason for the drop.
    EXPECT_TRUE(Translate(TextEvent("\r\x7F")).empty());
}

TEST_F(TSdlEventTranslatorTest, PointerEventsCarryPositionButtonsAndKeys)
{
    // Motion and button events bring no key state of their own; this press supplies the Ctrl flag
    // expected in the rest of the test.
    Translate(KeyEvent(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 50;
    std::vector<TWindowMessage> out = Translate(motion);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(kMessageMouseMove, out[0].kind);
    EXPECT_EQ(40, out[0].x);
    EXPECT_EQ(50, out[0].y);
    EXPECT_EQ(kKeyFlagCtrl, out[0].keyFlags);

    struct TCase {
        bool down;
        Uint8 button;
        Uint8 clicks;
        TMessageKind kind;
        // Tells the two extra buttons apart, since they share one message kind; it is expected on
        // release too.
        int buttonFlag;
    };
    // SDL keeps counting clicks in a quick series. Exactly 2 is a double click, a third press is a
    // plain one again, and a release ignores the count.
    const TCase cases[] = {
        {true, SDL_BUTTON_LEFT, 1, kMessageLeftDown, 0},
        {true, SDL_BUTTON_LEFT, 2, kMessageLeftDoubleClick, 0},
        {true, SDL_BUTTON_LEFT, 3, kMessageLeftDown, 0},
        {false, SDL_BUTTON_LEFT, 2, kMessageLeftUp, 0},
        {true, SDL_BUTTON_RIGHT, 2, kMessageRightDoubleClick, 0},
        {false, SDL_BUTTON_RIGHT, 1, kMessageRightUp, 0},
        {true, SDL_BUTTON_MIDDLE, 1, kMessageMiddleDown, 0},
        {true, SDL_BUTTON_MIDDLE, 2, kMessageMiddleDoubleClick, 0},
        {false, SDL_BUTTON_MIDDLE, 1, kMessageMiddleUp, 0},
        {true, SDL_BUTTON_X1, 1, kMessageExtraDown, kKeyFlagExtraButton1},
        {true, SDL_BUTTON_X2, 1, kMessageExtraDown, kKeyFlagExtraButton2},
        {false, SDL_BUTTON_X2, 1, kMessageExtraUp, kKeyFlagExtraButton2},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.kind);
        out = Translate(ButtonEvent(row.down, row.button, row.clicks, 7, 9));
        ASSERT_EQ(1u, out.size());
        EXPECT_EQ(row.kind, out[0].kind);
        EXPECT_EQ(kKeyFlagCtrl | row.buttonFlag, out[0].keyFlags);
        EXPECT_EQ(7, out[0].x);
        EXPECT_EQ(9, out[0].y);
    }
}

TEST_F(TSdlEventTranslatorTest, WheelNotchesBecomeSignedDeltas)
{
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    std::vector<TWindowMessage> out = Translate(wheel);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(kMessageWheel, out[0].kind);
    // One notch is 120, so two notches towards the user give -240 in a single message.
    EXPECT_EQ(-240, out[0].value);

    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    out = Translate(wheel);
    ASSERT_EQ(1u, out.size());
    // With the flipped direction SDL reports the opposite sign, so y = 1 has to come out as -120.
    EXPECT_EQ(-120, out[0].value);

    wheel.wheel.y = 0;
    wheel.wheel.x = 3;
    // Sideways scrolling alone sends nothing. A message with delta 0 would be taken by
    // TPlatformEvents for a backward turn.
    EXPECT_TRUE(Translate(wheel).empty());
}

TEST_F(TSdlEventTranslatorTest, WindowEventsBecomeCloseActivationAndLeaveAndSdlsQuitTheEndRequest)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The rows form one sequence on one translator and cannot be reordered. Activation means
    // focused and not minimised: focus gained while minimised still reports 0, and restoring then
    // reports 1 because the focus is already held. A repeated 0 does no harm, as TPlatformEvents
    // queues activation on a change.
    const struct {
        SDL_Event event;
        TMessageKind kind;
        int value;
    } cases[] = {
        // SDL's quit comes from its handlers of SIGINT and SIGTERM, never from the window.
        {quit, kMessageEndRequest, 0},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), kMessageClose, 0},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), kMessageActivate, 1},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), kMessageActivate, 0},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), kMessageActivate, 0}, // still minimised
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), kMessageActivate, 1},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kMessageActivate, 0},
        {WindowEvent(SDL_WINDOWEVENT_LEAVE), kMessageMouseLeave, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.kind);
        const std::vector<TWindowMessage> out = Translate(row.event);
        ASSERT_EQ(1u, out.size());
        EXPECT_EQ(row.kind, out[0].kind);
        EXPECT_EQ(row.value, out[0].value);
    }
    // Restored without the focus: no activation.
    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED)).empty());
    // A window event with no counterpart among the messages is ignored.
    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_EXPOSED)).empty());
}

} // namespace
} // namespace Velt
