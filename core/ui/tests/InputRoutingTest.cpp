/*
 * Checks how the window manager routes pointer, key and character events through a stack of
 * windows, and what finally reaches the scripts. Send feeds an event in at the manager; the noting
 * windows write each call they get into one shared list, which TakeEvents hands out, while the
 * delivered list holds what went on to the scripts. The comparisons cover the order of the calls
 * as well as their content, with points in the coordinates of the window that was called. Several
 * small window classes change the tracking or the modal stack from inside a handler, to show that
 * the routing copes with a state that changes under it.
 */
#include "UiFixture.h"

#include "core/foundation/TEvent.h"
#include "core/ui/TButton.h"

#include <algorithm>

using namespace Velt;
using namespace VeltTest;

namespace {

// A dialog at (100, 100)-(500, 400) with two overlapping children: "back" at (0, 0)-(200, 200)
// and "front" at (50, 50)-(150, 150), front on top.
class InputRoutingTest : public UiTest {
protected:
    InputRoutingTest()
    {
        dialog = PushDialog("dialog", TRect(100, 100, 500, 400));
        back = AddWindow(dialog, "back", TRect(0, 0, 200, 200));
        front = AddWindow(dialog, "front", TRect(50, 50, 150, 150));
        // Discards what the windows noted while being set up, so that each test begins with an
        // empty list.
        TakeEvents();
    }

    NotingModal* dialog = nullptr;
    NotingWindow* back = nullptr;
    NotingWindow* front = nullptr;
};

TEST_F(InputRoutingTest, AnUnhandledClickFallsToTheWindowBelowAndStopsAtTheModalRoot)
{
    Send(kEventLeftButtonDown, 160, 160);
    // The screen point loses the dialog's origin and then the child's: 160 - 100 - 50 = 10 for
    // front and 160 - 100 - 0 = 60 for back.
    EXPECT_EQ((Events{"front down 10,10", "back down 60,60"}), TakeEvents());

    front->handlesEvents = true;
    Send(kEventLeftButtonDown, 160, 160);
    EXPECT_EQ((Events{"front down 10,10"}), TakeEvents());
}

TEST_F(InputRoutingTest, MouseUpReachesTheScriptsOnlyWhenUnhandled)
{
    Send(kEventLeftButtonDown, 160, 160);
    Send(kEventLeftButtonUp, 160, 160);
    // Only the release shows up here: the press was unhandled as well, yet it leaves no entry.
    EXPECT_EQ((Events{"4 mouse:up"}), delivered);

    front->handlesEvents = true;
    Send(kEventLeftButtonUp, 160, 160);
    // The delivered list is not emptied in between, so a count that stays at 1 means the handled
    // release added nothing.
    EXPECT_EQ(1u, delivered.size());
}

TEST_F(InputRoutingTest, KeysTellTheScriptsOnlyWithAFocusWindowAndOnlyWhenUnhandled)
{
    manager->SetFocus(nullptr);
    Send(kEventKeyDown, 0, 0, 'A');
    EXPECT_TRUE(delivered.empty()) << "no focus window";

    manager->SetFocus(front);
    Send(kEventKeyDown, 0, 0, 'A');
    Send(kEventKeyDown, 0, 0, kKeyUp);
    Send(kEventKeyDown, 0, 0, kKeyEscape);
    Send(kEventKeyUp, 0, 0, 'A');
    Send(kEventCharacter, 0, 0, 'a');
    // Five events give three entries: the key release and the character add none. The arrow key
    // arrives by name, while the letter and Escape arrive as raw characters.
    EXPECT_EQ((Events{"4 raw:A", "4 key:Up", "4 raw:\x1b"}), delivered);

    front->handlesEvents = true;
    Send(kEventKeyDown, 0, 0, 'B');
    EXPECT_EQ(3u, delivered.size());
}

TEST_F(InputRoutingTest, AClickMovesTheFocusToAWindowThatTakesIt)
{
    front->AddFlags(TWindow::kFlagTakesFocus);
    Send(kEventLeftButtonDown, 160, 160);
    EXPECT_EQ(front, manager->GetFocus());
    // Front leaves the press unhandled, but giving it the focus uses the press up, so back is not
    // asked.
    EXPECT_EQ((Events{"front down 10,10", "front focus"}), TakeEvents())
        << "the focus change handles the click";

    // Front already has the focus, so nothing changes hands this time and the unhandled press
    // falls through to back.
    Send(kEventLeftButtonDown, 160, 160);
    EXPECT_EQ((Events{"front down 10,10", "back down 60,60"}), TakeEvents());
}

TEST_F(InputRoutingTest, ATrackedWindowIsToldOfLeavingAndKeepsTheEventsWhileTracked)
{
    front->handlesEvents = true;
    front->SetMouseTracking(true);
    Send(kEventPointerMoved, 160, 160);
    EXPECT_EQ((Events{"front move 10,10"}), TakeEvents());

    Send(kEventPointerMoved, 300, 300);
    // On the screen front covers 150 to 250, so 300 lies outside. It is told of leaving and, being
    // still tracked, gets the move too, at 300 - 150 = 150, beyond its own size.
    EXPECT_EQ((Events{"front leave", "front move 150,150"}), TakeEvents());
    Send(kEventPointerMoved, 310, 300);
    // The leave call comes again with each move outside, not just at the crossing, for as long as
    // the window stays tracked.
    EXPECT_EQ((Events{"front leave", "front move 160,150"}), TakeEvents());
}

// Stops tracking when the pointer leaves, as a button does.
class HoverWindow : public NotingWindow {
public:
    using NotingWindow::NotingWindow;
    bool OnMouseLeave() override
    {
        NotingWindow::OnMouseLeave();
        // Takes the window off the tracked list while the manager is in the middle of serving that
        // list.
        SetMouseTracking(false);
        return true;
    }
};

TEST_F(InputRoutingTest, AWindowThatStopsTrackingOnLeaveLetsTheEventGoToTheWindowUnderThePointer)
{
    // On the screen this is (400, 100)-(450, 150), so the move to (110, 110) is outside it, and
    // also outside front, which begins at 150. Only back lies under the pointer.
    HoverWindow* hover = new HoverWindow(events, "hover", TRect(300, 0, 350, 50));
    dialog->AddChild(hover, false);
    hover->SetMouseTracking(true);
    Send(kEventPointerMoved, 110, 110);
    EXPECT_EQ((Events{"hover leave", "back move 10,10"}), TakeEvents());
    EXPECT_FALSE(dialog->IsTrackedWindow(hover));
}

// Pops its own dialog when the pointer moves over it.
class PoppingWindow : public NotingWindow {
public:
    using NotingWindow::NotingWindow;
    bool OnMouseMove(const TPoint& point) override
    {
        NotingWindow::OnMouseMove(point);
        GetWindowManager()->PopTopModal();
        // Reports the move as unhandled, so that the routing would have every reason to go on if
        // it ignored the pop.
        return false;
    }
};

TEST_F(InputRoutingTest, AHandlerThatPopsTheModalEndsTheRouting)
{
    PoppingWindow* popper = new PoppingWindow(events, "popper", TRect(0, 0, 400, 300));
    dialog->AddChild(popper, false);
    dialog->AddTrackedWindow(popper);
    // Front is tracked too, so that a routing that went on after the pop would give itself away by
    // a second move for front.
    dialog->AddTrackedWindow(front);
    Send(kEventPointerMoved, 160, 160);
    // The unhandled move still falls through inside the popped dialog, but the routing stops:
    // front gets no second, tracked delivery and the screen no hit test.
    EXPECT_EQ((Events{"popper move 60,60", "popper popped", "front popped", "back popped", "front move 10,10",
                  "back move 60,60"}),
        TakeEvents());
    EXPECT_EQ(screen, manager->GetTopModal());
}

// Untracks another window while it handles the event.
class Untracker : public NotingWindow {
public:
    // The other window is only borrowed: it has to live as long as this one may still get a move.
    Untracker(Events& events, TWindow* other)
        : NotingWindow(events, "untracker", TRect(300, 0, 400, 100)), m_other(other)
    {}
    bool OnMouseMove(const TPoint& point) override
    {
        NotingWindow::OnMouseMove(point);
        m_other->SetMouseTracking(false);
        return false;
    }

private:
    TWindow* m_other;
};

TEST_F(InputRoutingTest, TrackedDeliveryResumesAfterTheServedWindowWithTheStillTrackedOnes)
{
    NotingWindow* third = AddWindow(dialog, "third", TRect(0, 250, 50, 300));
    Untracker* untracker = new Untracker(events, third);
    dialog->AddChild(untracker, false);
    // The order of these calls matters: third stands between the untracker, which is served first,
    // and front, so dropping it tests that the delivery skips it and still finds front.
    untracker->SetMouseTracking(true);
    third->SetMouseTracking(true);
    front->SetMouseTracking(true);
    front->handlesEvents = true;
    TakeEvents();

    Send(kEventPointerMoved, 410, 110);
    // Third gets neither leave nor move, since it was untracked before its turn. Front sees 410 -
    // 150 = 260 and 110 - 150 = -40, and ends the routing by handling the move.
    EXPECT_EQ((Events{"untracker move 10,10", "front leave", "front move 260,-40"}), TakeEvents());
}

TEST_F(InputRoutingTest, LeavingTheApplicationWindowTellsEveryTrackedWindowOnce)
{
    front->SetMouseTracking(true);
    back->SetMouseTracking(true);
    Send(kEventPointerLeft, 0, 0);
    EXPECT_EQ((Events{"front leave", "back leave"}), TakeEvents());
    // Telling a window that the pointer left does not end its tracking; only the window itself
    // does that, as HoverWindow shows.
    EXPECT_TRUE(dialog->IsTrackedWindow(front));
    EXPECT_TRUE(dialog->IsTrackedWindow(back));
}

TEST_F(InputRoutingTest, HiddenAndDisabledWindowsAreNotHit)
{
    front->SetFlags(front->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    Send(kEventLeftButtonDown, 160, 160);
    EXPECT_EQ((Events{"back down 60,60"}), TakeEvents());
    back->SetFlags(back->GetFlags() & ~std::uint32_t(TWindow::kFlagEnabled));
    Send(kEventLeftButtonDown, 160, 160);
    // Front is still hidden and back is now disabled, so no child is left to take the press.
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(InputRoutingTest, AnOverlayGetsThePointerFirstEvenOutsideItsRectangle)
{
    NotingWindow* overlay = new NotingWindow(events, "overlay", TRect(600, 0, 800, 100));
    overlay->handlesEvents = true;
    manager->AddOverlayWindow(overlay);
    Send(kEventLeftButtonDown, 160, 160);
    // The overlay begins at 600 on the screen, hence 160 - 600 = -440: a point left of the window
    // is passed on as it is, not clamped. Front and back see nothing.
    EXPECT_EQ((Events{"overlay down -440,160"}), TakeEvents());
}

TEST_F(InputRoutingTest, AHotKeyPressesItsButtonAndSwallowsTheCharacterOfThatKeyPress)
{
    TButton* save = new TButton();
    save->SetName("save");
    save->SetSize(10, 10);
    dialog->AddChild(save, true);
    // The key is tied to the button by name, so the name given to the button above must match.
    dialog->RegisterHotKey("Control-s", "save");
    manager->SetFocus(front);
    front->handlesEvents = false;

    Send(kEventKeyDown, 0, 0, 'S', kModifierCtrl);
    // Character 19 is what Ctrl+S produces, S being the 19th letter. It belongs to the key press
    // that the hot key used, so front must not see it.
    Send(kEventCharacter, 0, 0, 19);
    // A further character shows that only the one belonging to the hot key is swallowed.
    Send(kEventCharacter, 0, 0, 'x');
    EXPECT_EQ((Events{"3 save"}), delivered);
    const Events seen = TakeEvents();
    EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "front char x"));
    // The escape \x13 is 19 in hexadecimal, the swallowed character.
    EXPECT_EQ(0, std::count_if(seen.begin(), seen.end(), [](const std::string& e) {
        return e.find("char \x13") != std::string::npos;
    }));
}

} // namespace
