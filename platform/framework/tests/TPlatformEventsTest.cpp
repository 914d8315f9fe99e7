/*
 * Drives TPlatformEvents with hand-made window messages and checks two outputs: the events that
 * reach the registered callback and the calls the fake host writes down. Send runs one message
 * through HandleWindowMessage; immediate events are in g_events when it returns, while queued ones
 * (close, end request, activation, full-screen toggle) appear after ProcessEventQueue. The
 * recorder and its answer live at namespace scope and are reset in SetUp, whereas the host and the
 * engine object are new for each test. Within a test, the active flag, armed tracking and a
 * pending surrogate carry over between messages, so the order of the Send calls matters.
 */
#include "platform/framework/TPlatformEvents.h"
#include "core/foundation/KeyCodes.h"
#include "testing/LogCapture.h"

#include "FakeEventHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velt {
namespace {

// Kept outside the fixture because the callback is a free function without a user pointer and so
// cannot reach fixture members.
std::vector<TEvent> g_events;
// The answer RecordEvent gives; false from an immediate event makes the engine post a quit.
bool g_callbackResult = true;

// Stores a copy, so the tests can inspect an event after the engine's own object is gone.
bool RecordEvent(TEvent* event)
{
    g_events.push_back(*event);
    return g_callbackResult;
}

class TPlatformEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a fixture, so leftovers of an earlier test would shift the indices
        // used below.
        g_events.clear();
        g_callbackResult = true;
        events.SetMessageCallback(&RecordEvent);
    }

    // Hands one message to the engine's procedure; returns its noFurtherProcessing.
    bool Send(const TWindowMessage& message)
    {
        // Starts false, so a true result must have been written by the procedure.
        bool noFurtherProcessing = false;
        events.HandleWindowMessage(message, &noFurtherProcessing);
        return noFurtherProcessing;
    }

    // The virtual key travels in the message's value. Alt and the extended bit have fields of
    // their own and are not part of keyFlags.
    static TWindowMessage Key(
        TMessageKind kind, int virtualKey, int keyFlags = 0, bool alt = false, bool extended = false)
    {
        TWindowMessage message = MakeMessage(kind, virtualKey);
        message.keyFlags = keyFlags;
        message.altContext = alt;
        message.extended = extended;
        return message;
    }

    // For the wheel, value is the signed delta, such as 120 or -240; the other pointer messages
    // leave it 0.
    static TWindowMessage Pointer(TMessageKind kind, int keyFlags = 0, int value = 0)
    {
        TWindowMessage message = MakeMessage(kind, value);
        message.keyFlags = keyFlags;
        return message;
    }

    // Must stay declared before events, which is constructed from it; members are destroyed in
    // reverse, so the host also outlives the engine object.
    FakeEventHost host;
    TPlatformEvents events{host};
};

TEST_F(TPlatformEventsTest, CloseAndTheEndRequestAreQueuedForTheGameAndEndNothingThemselves)
{
    for (const auto& [message, event] : {std::pair{kMessageClose, kEventClose}, {kMessageEndRequest, kEventEndRequest}}) {
        SCOPED_TRACE(message);
        // Both rounds share one fixture, so the records of the first must go before the second is
        // counted.
        host.calls.clear();
        g_events.clear();
        // The message is built without key flags, so the Shift expected in the event below has to
        // come from the host.
        host.keyModifiers = kModifierShift;
        EXPECT_TRUE(Send(MakeMessage(message)));
        // The close handlers run before the movie is closed, and both happen during Send, ahead of
        // the event's delivery.
        EXPECT_EQ((std::vector<std::string>{"closehandlers", "closemovie"}), host.calls);
        EXPECT_TRUE(g_events.empty());
        EXPECT_TRUE(host.quits.empty());
        ASSERT_EQ(1u, events.GetQueuedEventCount());

        events.ProcessEventQueue();
        ASSERT_EQ(1u, g_events.size());
        EXPECT_EQ(event, g_events[0].type);
        EXPECT_EQ(kModifierShift, g_events[0].modifiers);
        EXPECT_EQ(12, g_events[0].x);
        EXPECT_EQ(34, g_events[0].y);
        EXPECT_EQ(0u, events.GetQueuedEventCount());
        EXPECT_TRUE(host.quits.empty());
    }
}

TEST_F(TPlatformEventsTest, FalseFromAnImmediateEventPostsQuitButFromAQueuedOneDoesNot)
{
    g_callbackResult = false;
    Send(Key(kMessageKeyDown, 'A'));
    EXPECT_EQ(std::vector<int>{0}, host.quits);

    Send(MakeMessage(kMessageClose));
    events.ProcessEventQueue();
    EXPECT_EQ(std::vector<int>{0}, host.quits);
    // Two recorded events prove that the close event did reach the callback and that its false was
    // ignored, rather than the event having been lost.
    EXPECT_EQ(2u, g_events.size());
}

TEST_F(TPlatformEventsTest, NothingHappensBeforeThePlatformIsUp)
{
    host.platformUp = false;
    EXPECT_FALSE(Send(MakeMessage(kMessageClose)));
    Send(Key(kMessageKeyDown, 'A'));
    Send(MakeMessage(kMessageActivate, 0));
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(0u, events.GetQueuedEventCount());
    // The engine object starts active, so this shows that the deactivation sent above was dropped
    // and not merely left unreported.
    EXPECT_TRUE(events.IsActive());
}

TEST_F(TPlatformEventsTest, DispatchNeedsACallbackAndTheWindowManager)
{
    VeltTest::LogCapture log;
    TEvent event;
    // A missing callback is logged as an error, whereas a missing window manager, tried next, is
    // refused without a log line.
    EXPECT_FALSE(TPlatformEvents::DispatchEvent(event, nullptr, host));
    EXPECT_EQ(std::vector<std::string>{"No event function registered! ERROR! Abort!"}, log.Take());

    host.windowManagerUp = false;
    EXPECT_FALSE(TPlatformEvents::DispatchEvent(event, &RecordEvent, host));
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(log.Take().empty());

    host.windowManagerUp = true;
    // With both present the result is the callback's own, here the true that SetUp put into
    // g_callbackResult.
    EXPECT_TRUE(TPlatformEvents::DispatchEvent(event, &RecordEvent, host));
    EXPECT_EQ(1u, g_events.size());
}

TEST_F(TPlatformEventsTest, KeyEventsCarryTranslatedCodesAndModifiers)
{
    Send(Key(kMessageKeyDown, kVkLeft, kKeyFlagCtrl, false, true));
    Send(Key(kMessageKeyUp, kVkLeft, kKeyFlagCtrl | kKeyFlagShift, false, true));
    Send(Key(kMessageSysKeyDown, kVkF1 + 9)); // F10 comes as a system key without Alt
    ASSERT_EQ(3u, g_events.size());
    EXPECT_EQ(kEventKeyDown, g_events[0].type);
    EXPECT_EQ(kKeyLeft, g_events[0].param);
    EXPECT_EQ(kModifierCtrl | kModifierExtended, g_events[0].modifiers);
    EXPECT_EQ(kEventKeyUp, g_events[1].type);
    EXPECT_EQ(kModifierCtrl | kModifierShift | kModifierExtended, g_events[1].modifiers);
    EXPECT_EQ(kEventKeyDown, g_events[2].type);
    // Function keys keep their distance from F1 in translation: offset 9 goes in and offset 9
    // comes out.
    EXPECT_EQ(kKeyF1 + 9, g_events[2].param);
    EXPECT_EQ(0, g_events[2].modifiers);
}

// A key-down for Insert passes when Shift is held without Ctrl, and it arrives as kKeyPaste. No
// modifier, Ctrl, and Ctrl+Shift are all dropped.
TEST_F(TPlatformEventsTest, InsertIsOnlyPassedWithShiftAlone)
{
    Send(Key(kMessageKeyDown, kVkInsert, 0, false, true));
    Send(Key(kMessageKeyDown, kVkInsert, kKeyFlagCtrl, false, true));
    Send(Key(kMessageKeyDown, kVkInsert, kKeyFlagCtrl | kKeyFlagShift, false, true));
    EXPECT_TRUE(g_events.empty());

    Send(Key(kMessageKeyDown, kVkInsert, kKeyFlagShift, false, true));
    Send(Key(kMessageKeyUp, kVkInsert, 0, false, true)); // key up has no filter
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(kKeyPaste, g_events[0].param);
    EXPECT_EQ(kModifierShift | kModifierExtended, g_events[0].modifiers);
    EXPECT_EQ(kEventKeyUp, g_events[1].type);
}

TEST_F(TPlatformEventsTest, AltEnterTogglesFullScreenAndQueuesTheNewState)
{
    Send(Key(kMessageSysKeyDown, kVkEnter, 0, true));
    // The switch itself happens during Send; the event that tells the game waits in the queue.
    EXPECT_TRUE(host.fullScreen);
    EXPECT_TRUE(g_events.empty());
    events.ProcessEventQueue();
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(kEventFullScreenToggled, g_events[0].type);
    // The parameter is the state after the toggle, 1 for full screen, and is not a count of
    // toggles.
    EXPECT_EQ(1, g_events[0].param);

    // Back to a window that no longer fits: the toggle is refused and the event says so.
    host.windowedAllowed = false;
    Send(Key(kMessageSysKeyDown, kVkEnter, 0, true));
    events.ProcessEventQueue();
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(1, g_events[1].param);

    // Not allowed (embedded), and the key-up: nothing at all.
    host.altEnterAllowed = false;
    host.calls.clear();
    Send(Key(kMessageSysKeyDown, kVkEnter, 0, true));
    Send(Key(kMessageSysKeyUp, kVkEnter, 0, true));
    events.ProcessEventQueue();
    // Still the two events from before: a disallowed Alt+Enter does not fall through to become an
    // ordinary key event.
    EXPECT_EQ(2u, g_events.size());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TPlatformEventsTest, AltKeysOtherThanEnterAndF1AreKeyEventsWithTheAltFlag)
{
    Send(Key(kMessageSysKeyDown, kVkF1, 0, true));
    Send(Key(kMessageSysKeyUp, kVkF1, 0, true));
    // One overlay call for a press and a release, so the key-down triggers it and the key-up is
    // swallowed.
    EXPECT_EQ(std::vector<std::string>{"overlay"}, host.calls);
    EXPECT_TRUE(g_events.empty());

    Send(Key(kMessageSysKeyDown, kVkF1 + 3, kKeyFlagShift, true)); // Alt+Shift+F4
    Send(Key(kMessageSysKeyUp, 'X', 0, true, true));
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(kEventKeyDown, g_events[0].type);
    // F4 is sent as offset 3 from F1 and must come out as the engine's code -97, still with the
    // Alt and Shift flags.
    EXPECT_EQ(-97, g_events[0].param);
    EXPECT_EQ(kModifierAlt | kModifierShift, g_events[0].modifiers);
    EXPECT_EQ(kEventKeyUp, g_events[1].type);
    EXPECT_EQ('X', g_events[1].param);
    EXPECT_EQ(kModifierAlt | kModifierExtended, g_events[1].modifiers);
}

// A high surrogate is remembered without an event, and the following low one completes the
// character. For 0xD83D and 0xDE00 that is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Five
// surrogate messages therefore yield a single event.
TEST_F(TPlatformEventsTest, CharactersJoinSurrogatePairs)
{
    Send(Key(kMessageChar, 'a', kKeyFlagShift));
    Send(Key(kMessageChar, 0xDE00)); // a low surrogate alone: nothing
    Send(Key(kMessageChar, 0xD83D)); // a lone high surrogate is overwritten
    Send(Key(kMessageChar, 0xD83D));
    Send(Key(kMessageChar, 0xDE00));
    Send(Key(kMessageChar, 0xDE00)); // the memory was cleared: nothing
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(kEventCharacter, g_events[0].type);
    EXPECT_EQ('a', g_events[0].param);
    EXPECT_EQ(kModifierShift, g_events[0].modifiers);
    EXPECT_EQ(0x1F600, g_events[1].param);
}

TEST_F(TPlatformEventsTest, PointerButtonsCaptureFocusAndMapToTheirEvents)
{
    struct TCase {
        TMessageKind kind;
        int type;
        int param;
        // Shorthand for the expected host calls: "capture" stands for focus followed by capture,
        // "release" for a release alone.
        const char* hostCall;
    };
    // Left and right double clicks are reported as plain presses, so a fast second click is not
    // lost. The left button has event types of its own; the others share kEventOtherButton and
    // differ in the parameter.
    const TCase cases[] = {
        {kMessageLeftDown, kEventLeftButtonDown, 0, "capture"},
        {kMessageLeftDoubleClick, kEventLeftButtonDown, 0, "capture"},
        {kMessageLeftUp, kEventLeftButtonUp, 0, "release"},
        {kMessageRightDown, kEventOtherButton, kButtonRightDown, "capture"},
        {kMessageRightDoubleClick, kEventOtherButton, kButtonRightDown, "capture"},
        {kMessageRightUp, kEventOtherButton, kButtonRightUp, "release"},
        {kMessageMiddleDown, kEventOtherButton, kButtonMiddleDown, "capture"},
        {kMessageMiddleUp, kEventOtherButton, kButtonMiddleUp, "release"},
    };
    host.hostWindow = true;
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.kind);
        g_events.clear();
        host.calls.clear();
        Send(Pointer(row.kind, kKeyFlagCtrl));
        ASSERT_EQ(1u, g_events.size());
        EXPECT_EQ(row.type, g_events[0].type);
        EXPECT_EQ(row.param, g_events[0].param);
        EXPECT_EQ(kModifierCtrl, g_events[0].modifiers);
        EXPECT_EQ(12, g_events[0].x);
        const std::vector<std::string> press{"focus", "capture"};
        const std::vector<std::string> release{"release"};
        // Wrapped in std::string so that the text is compared and not the pointers.
        EXPECT_EQ(std::string(row.hostCall) == "capture" ? press : release, host.calls);
    }
}

TEST_F(TPlatformEventsTest, WheelAndExtraButtons)
{
    // Shift is held according to the host but absent from the messages' flags, which lets the
    // checks at the end tell the two sources apart.
    host.keyModifiers = kModifierShift;
    Send(Pointer(kMessageWheel, 0, 120));
    Send(Pointer(kMessageWheel, 0, -240));
    // A delta of 0 counts as backward, since forward needs a positive value. The size does not
    // matter either: -240 gives one event, not two.
    Send(Pointer(kMessageWheel, 0, 0));
    Send(Pointer(kMessageExtraDown, kKeyFlagExtraButton1));
    Send(Pointer(kMessageExtraDown, kKeyFlagExtraButton2));
    // Nothing comes from an extra button without its flag, from its release or from a middle
    // double click, so eight messages give five events.
    Send(Pointer(kMessageExtraDown, 0));
    Send(Pointer(kMessageExtraUp, kKeyFlagExtraButton1));
    Send(Pointer(kMessageMiddleDoubleClick));
    std::vector<int> params;
    for (const TEvent& event : g_events) {
        EXPECT_EQ(kEventOtherButton, event.type);
        params.push_back(event.param);
    }
    EXPECT_EQ((std::vector<int>{kButtonWheelForward, kButtonWheelBackward, kButtonWheelBackward,
                  kButtonExtra1Down, kButtonExtra2Down}),
        params);
    // The extra buttons take the keys held now, the wheel the message's own flags.
    EXPECT_EQ(0, g_events[0].modifiers);
    EXPECT_EQ(kModifierShift, g_events[3].modifiers);
}

TEST_F(TPlatformEventsTest, AnOpenMovieSwallowsButtonsButNotMoves)
{
    host.movieOpen = true;
    Send(Pointer(kMessageLeftDown));
    Send(Pointer(kMessageRightUp));
    Send(Pointer(kMessageWheel, 0, 120));
    EXPECT_TRUE(g_events.empty());
    // Checked before the move below, because a move arms the tracking and would add host calls of
    // its own.
    EXPECT_TRUE(host.calls.empty());
    Send(Pointer(kMessageMouseMove));
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(kEventPointerMoved, g_events[0].type);
}

TEST_F(TPlatformEventsTest, MovesArmTrackingOnceAndLeavingClearsIt)
{
    Send(Pointer(kMessageMouseMove, kKeyFlagShift));
    Send(Pointer(kMessageMouseMove));
    // Two moves but one pair of requests: the second move finds both kinds of tracking armed and
    // asks for neither.
    EXPECT_EQ((std::vector<std::string>{"trackhover", "trackleave"}), host.calls);
    EXPECT_TRUE(events.IsHoverArmed());
    EXPECT_TRUE(events.IsLeaveArmed());

    host.calls.clear();
    Send(Pointer(kMessageMouseHover));
    // A hover notice uses up the hover request, so it is made again at once; the leave request is
    // not repeated.
    EXPECT_EQ(std::vector<std::string>{"trackhover"}, host.calls);

    Send(Pointer(kMessageMouseLeave, kKeyFlagCtrl));
    EXPECT_FALSE(events.IsHoverArmed());
    EXPECT_FALSE(events.IsLeaveArmed());

    ASSERT_EQ(4u, g_events.size());
    EXPECT_EQ(kEventPointerMoved, g_events[0].type);
    EXPECT_EQ(kModifierShift, g_events[0].modifiers);
    EXPECT_EQ(kEventPointerHover, g_events[2].type);
    EXPECT_EQ(kEventPointerLeft, g_events[3].type);
    EXPECT_EQ(kModifierCtrl, g_events[3].modifiers);

    // Tracking that could not be armed is tried again on the next move.
    host.trackingWorks = false;
    host.calls.clear();
    Send(Pointer(kMessageMouseMove));
    Send(Pointer(kMessageMouseMove));
    // Leaving cleared both flags and the failed requests do not set them, so two moves make two
    // requests each.
    EXPECT_EQ((std::vector<std::string>{"trackhover", "trackleave", "trackhover", "trackleave"}), host.calls);
}

TEST_F(TPlatformEventsTest, ActivationIsQueuedOnChangeAndDecidesTheSoundPause)
{
    Send(MakeMessage(kMessageActivate, 1)); // already active: nothing
    EXPECT_EQ(0u, events.GetQueuedEventCount());
    EXPECT_TRUE(host.soundPauses.empty());

    Send(MakeMessage(kMessageActivate, 0));
    EXPECT_FALSE(events.IsActive());
    // Losing activation pauses the sound during Send, without waiting for the queued event.
    EXPECT_EQ(std::vector<bool>{true}, host.soundPauses);

    // The device pause keeps the sound paused after activation.
    events.SetDevicePaused(true);
    Send(MakeMessage(kMessageActivate, 1));
    // Three reports, one per change: deactivated, device paused, activated again. The last is
    // still true because either reason alone is enough to pause.
    EXPECT_EQ((std::vector<bool>{true, true, true}), host.soundPauses);
    events.SetDevicePaused(false);
    EXPECT_EQ(false, host.soundPauses.back());

    events.ProcessEventQueue();
    // Just the two activation changes were queued; setting or clearing the device pause sends the
    // game no event.
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(kEventActivation, g_events[0].type);
    EXPECT_EQ(0, g_events[0].param);
    EXPECT_EQ(1, g_events[1].param);
}

TEST_F(TPlatformEventsTest, ALostDevicePausesSoundOnlyWhileActive)
{
    events.PauseForLostDevice();
    EXPECT_TRUE(events.IsDevicePaused());
    // Resets the flag, so that the check after deactivation cannot pass or fail on the first
    // call's result.
    events.SetDevicePaused(false);

    Send(MakeMessage(kMessageActivate, 0));
    events.PauseForLostDevice();
    EXPECT_FALSE(events.IsDevicePaused());
}

TEST_F(TPlatformEventsTest, ChildWindowsAreRedrawnAfterActivationInDialogBoxMode)
{
    Send(MakeMessage(kMessageActivate, 0));
    host.dialogBoxMode = true;
    events.ProcessEventQueue();
    // Deactivation is delivered with dialog box mode on and still asks for no redraw; that belongs
    // to gaining activation.
    EXPECT_TRUE(host.calls.empty());

    Send(MakeMessage(kMessageActivate, 1));
    events.ProcessEventQueue();
    EXPECT_EQ(std::vector<std::string>{"redraw"}, host.calls);
}

TEST_F(TPlatformEventsTest, EventsQueuedWhileTheQueueIsDrainedAreDeliveredToo)
{
    // A lambda without captures can still use a static, which is how the callback reaches the
    // engine object. It is set anew on each run because it would otherwise point at a destroyed
    // fixture.
    static TPlatformEvents* s_events = nullptr;
    s_events = &events;
    events.SetMessageCallback([](TEvent* event) {
        g_events.push_back(*event);
        if (event->type == kEventClose) {
            // Queues an activation event from inside the drain. One ProcessEventQueue call must
            // deliver it too, so draining cannot rely on a count taken at the start.
            s_events->SetActive(false);
        }
        return true;
    });
    Send(MakeMessage(kMessageClose));
    events.ProcessEventQueue();
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(kEventActivation, g_events[1].type);
}

TEST_F(TPlatformEventsTest, DisplayChangeForcesFullScreenWhenTheWindowNoLongerFits)
{
    Send(MakeMessage(kMessageDisplayChange));
    EXPECT_TRUE(host.calls.empty());
    host.windowedAllowed = false;
    Send(MakeMessage(kMessageDisplayChange));
    EXPECT_EQ(std::vector<std::string>{"fullscreen"}, host.calls);
    host.calls.clear();
    Send(MakeMessage(kMessageDisplayChange)); // already full screen
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TPlatformEventsTest, HostMessagesAreReportedAndSwallowed)
{
    EXPECT_TRUE(Send(MakeMessage(kMessageUser, 42)));
    EXPECT_TRUE(Send(MakeMessage(kMessageUserPrivate2)));
    EXPECT_TRUE(Send(MakeMessage(kMessageUserPrivate100)));
    EXPECT_FALSE(Send(MakeMessage(kMessageTimer)));
    // The private messages are swallowed without being reported to the host, and the timer message
    // is left for further processing.
    EXPECT_EQ(std::vector<int>{42}, host.windowMessages);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(TPlatformEventsTest, PointerEventsMayAskForTheCurrentPositionAndKeys)
{
    host.keyModifiers = kModifierCtrl | kModifierShift | kModifierAlt;
    events.PostPointerEvent(
        kEventPointerMoved, 0, TPlatformEvents::kCurrentModifiers, TPlatformEvents::kCurrentPointer, false);
    events.PostPointerEvent(kEventPointerMoved, 0, 0, TPoint(5, 6), false);
    ASSERT_EQ(2u, g_events.size());
    // Alt is held as well but is left out when a pointer event takes the current keys.
    EXPECT_EQ(kModifierCtrl | kModifierShift, g_events[0].modifiers);
    EXPECT_EQ(12, g_events[0].x);
    EXPECT_EQ(34, g_events[0].y);
    // An explicit position is passed through unchanged, while the marker value above was replaced
    // by the pointer's place at 12, 34.
    EXPECT_EQ(5, g_events[1].x);
    EXPECT_EQ(6, g_events[1].y);
}

} // namespace
} // namespace Velt
