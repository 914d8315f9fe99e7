/*
 * Checks injected input from end to end: a push function puts an event on SDL's queue,
 * TSdlMessageSource pumps and translates it, and the test compares the messages that come out. One
 * table covers accepted input; a second test covers refusals, both of input that cannot be
 * expressed and of pushes after SDL is shut down. The source keeps pointer state between pushes,
 * so the order of the table rows matters.
 */
#include "platform/framework/SdlInputInjection.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"
#include "platform/framework/TSdlMessageSource.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Velt {
namespace {

// With time standing still, no message that depends on the clock can come due between the pushed
// ones.
std::uint64_t StoppedClock()
{
    return 1000;
}

// SDL's event queue without a display, emptied before and shut down after each test.
class SdlInputInjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS)) << SDL_GetError();
        // Anything queued while SDL started would otherwise turn up among the first row's
        // messages.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        SDL_Quit();
    }

    // Every window message the main loop's queue has now.
    std::vector<TWindowMessage> TakeAll()
    {
        std::vector<TWindowMessage> messages;
        TWindowMessage message;
        // Removal is what lets the loop end, and it also records the pointer state; a mere peek
        // would return the same front message again and again.
        while (source.PeekMessage(message, true)) {
            messages.push_back(message);
        }
        return messages;
    }

    TSdlMessageSource source{&StoppedClock};
};

// What a row compares; the message's extended flag is left out.
struct TExpectedMessage {
    TMessageKind kind;
    int value;
    int keyFlags;
    bool altContext;
    int x;
    int y;
};

TEST_F(SdlInputInjectionTest, EachPushReachesTheQueueAsTheMessagesOfAUsersInput)
{
    struct TCase {
        const char* what;
        std::function<bool()> push;
        std::vector<TExpectedMessage> messages;
    };
    // The button release at (31, 41) supplies the position that the later key rows expect. In the
    // text row the UTF-8 bytes C3 A9 become the single code unit 0xE9, and Backspace gives a
    // character message besides the key message. Keys pressed with Alt are system keys, while
    // releasing Alt with no modifier left is a plain key up.
    const TCase cases[] = {
        {"pointer move", [] { return PushSdlPointerMove(200, 100); },
            {{kMessageMouseMove, 0, 0, false, 200, 100}}},
        {"left button down", [] { return PushSdlLeftButton(true, 30, 40); },
            {{kMessageLeftDown, 0, 0, false, 30, 40}}},
        {"left button up", [] { return PushSdlLeftButton(false, 31, 41); },
            {{kMessageLeftUp, 0, 0, false, 31, 41}}},
        {"key A down", [] { return PushSdlKey(true, kVkA, 0); }, {{kMessageKeyDown, kVkA, 0, false, 31, 41}}},
        {"text", [] { return PushSdlText("a\xC3\xA9"); },
            {{kMessageChar, 'a', 0, false, 0, 0}, {kMessageChar, 0xE9, 0, false, 0, 0}}},
        {"Backspace down", [] { return PushSdlKey(true, kVkBackspace, 0); },
            {{kMessageKeyDown, kVkBackspace, 0, false, 31, 41}, {kMessageChar, 8, 0, false, 31, 41}}},
        {"Ctrl+Shift+Z up", [] { return PushSdlKey(false, 'Z', kModifierCtrl | kModifierShift); },
            {{kMessageKeyUp, 'Z', kKeyFlagShift | kKeyFlagCtrl, false, 31, 41}}},
        {"Alt down", [] { return PushSdlKey(true, kVkAlt, kModifierAlt); },
            {{kMessageSysKeyDown, kVkAlt, 0, true, 31, 41}}},
        {"Enter down with Alt", [] { return PushSdlKey(true, kVkEnter, kModifierAlt); },
            {{kMessageSysKeyDown, kVkEnter, 0, true, 31, 41}}},
        {"Alt up", [] { return PushSdlKey(false, kVkAlt, 0); }, {{kMessageKeyUp, kVkAlt, 0, false, 31, 41}}},
        {"close request", [] { return PushSdlCloseRequest(); }, {{kMessageClose, 0, 0, false, 0, 0}}},
        {"end request", [] { return PushSdlEndRequest(); }, {{kMessageEndRequest, 0, 0, false, 0, 0}}},
        {"focus lost", [] { return PushSdlFocusChange(false); }, {{kMessageActivate, 0, 0, false, 0, 0}}},
        {"focus gained", [] { return PushSdlFocusChange(true); }, {{kMessageActivate, 1, 0, false, 0, 0}}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.push());
        const std::vector<TWindowMessage> messages = TakeAll();
        // A different count must stop the test here, since the loop below indexes the expected
        // list by the number of messages received.
        ASSERT_EQ(row.messages.size(), messages.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(row.messages[i].kind, messages[i].kind);
            EXPECT_EQ(row.messages[i].value, messages[i].value);
            EXPECT_EQ(row.messages[i].keyFlags, messages[i].keyFlags);
            EXPECT_EQ(row.messages[i].altContext, messages[i].altContext);
            EXPECT_EQ(row.messages[i].x, messages[i].x);
            EXPECT_EQ(row.messages[i].y, messages[i].y);
        }
    }
}

TEST_F(SdlInputInjectionTest, InputTheQueueCannotTakeIsRefusedAndNothingIsPushed)
{
    EXPECT_FALSE(PushSdlKey(true, kVkPad0 + 5, 0)); // the pad's digits depend on Num Lock
    EXPECT_FALSE(PushSdlKey(true, 0, 0));
    // SDL's text event holds 32 bytes including the closing zero, so 31 one-byte characters are
    // the longest text that fits.
    EXPECT_FALSE(PushSdlText(std::string(32, 'x').c_str()));
    EXPECT_TRUE(TakeAll().empty());
    EXPECT_TRUE(PushSdlText(std::string(31, 'x').c_str()));
    EXPECT_EQ(31u, TakeAll().size());

    // Shuts SDL down early to try pushes without an event queue. The test framework calls TearDown
    // again after the test, so it has to bear running twice.
    TearDown();
    EXPECT_FALSE(PushSdlPointerMove(1, 2));
    EXPECT_FALSE(PushSdlLeftButton(true, 1, 2));
    EXPECT_FALSE(PushSdlKey(true, kVkA, 0));
    EXPECT_FALSE(PushSdlText("a"));
    EXPECT_FALSE(PushSdlCloseRequest());
    EXPECT_FALSE(PushSdlFocusChange(false));
}

} // namespace
} // namespace Velt
