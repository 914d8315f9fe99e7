/*
 * Exercises single windows first, then windows hung under a modal through the UI fixture. The
 * tests on their own cover class ids, flags, child search, fitting and walking, and read failures
 * back as captured log lines. The tests in a tree push a dialog, add named windows below it, and
 * compare the recorded events with an exact list. Taking log lines or events also empties the
 * record, so each check sees just what happened since the previous take.
 */
#include "UiFixture.h"

#include "core/ui/TButton.h"
#include "core/ui/TWindowSpider.h"

using namespace Velt;
using namespace VeltTest;

namespace {

TEST(Window, SerialGivesTheIdTextAndTheTopByteOfTheFlags)
{
    TWindow first;
    TWindow second;
    EXPECT_EQ(first.GetSerial() + 1, second.GetSerial());
    // The text is the serial in lowercase hex, padded on the left with spaces to eight characters,
    // so its length stays 8 for a small serial.
    EXPECT_EQ(TString::Format("%8x", second.GetSerial()), second.GetIdText());
    EXPECT_EQ(8, second.GetIdText().Length());
    // The low byte of the serial is copied into bits 24 to 31 above the starting flags 0x300. A
    // serial of 0x1A2 would give 0xA2000300.
    EXPECT_EQ(0x300u | ((second.GetSerial() & 0xFFu) << 24), second.GetFlags());
}

TEST(Window, ClassIdsAreFactories)
{
    std::unique_ptr<TWindow> plain(CreateWindowFromClassId(&TWindow::ClassId));
    ASSERT_NE(nullptr, plain);
    EXPECT_STREQ("TWindow", plain->GetClassName());
    EXPECT_TRUE(plain->IsA(&TWindow::ClassId));

    std::unique_ptr<TWindow> button(CreateWindowFromClassId(&TButton::ClassId));
    ASSERT_NE(nullptr, button);
    EXPECT_STREQ("TButton", button->GetClassName());
    // A button answers for an intermediate base through IsKindOf and for the root class through
    // IsA, while the plain window must not pass for a button.
    EXPECT_TRUE(button->IsKindOf(&TLayeredWindow::ClassId));
    EXPECT_TRUE(button->IsA(&TWindow::ClassId));
    EXPECT_FALSE(plain->IsKindOf(&TButton::ClassId));
    // A plain window's IsA is exact; a subclass answers for its bases.
    EXPECT_FALSE(TModalWindow().IsA(&TButton::ClassId));

    // Ids are compared by address, so each class needs a ClassId object of its own to be told
    // apart from the other.
    EXPECT_NE(&TModalWindow::ClassId, &TScreen::ClassId);
}

TEST(Window, AClassIdThatMakesNoWindowLogsOneLineNamingIt)
{
    LogCapture log;
    // A modal's id is a valid id with no way to make a window from it, which is a different case
    // from the null id further down. Both must return null and log one line.
    const TWindow::TFactoryClassId uncreatable = &TModalWindow::ClassId;
    EXPECT_EQ(nullptr, CreateWindowFromClassId(uncreatable));
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos,
        lines[0].find(TString::Format("class id %p", reinterpret_cast<const void*>(uncreatable)).c_str()))
        << lines[0];

    EXPECT_EQ(nullptr, CreateWindowFromClassId(nullptr));
    EXPECT_EQ(1u, log.Take().size());
    // The optional second argument is a name, quoted in the log line so that the failing request
    // can be found.
    EXPECT_EQ(nullptr, CreateWindowFromClassId(uncreatable, "Modal"));
    lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("\"Modal\"")) << lines[0];

    std::unique_ptr<TWindow> plain(CreateWindowFromClassId(&TWindow::ClassId, "Window"));
    EXPECT_NE(nullptr, plain);
    EXPECT_TRUE(log.Take().empty());
}

TEST(Window, SetFlagsRefusesTheFixedBitsWithAWarning)
{
    LogCapture log;
    TWindow window;
    window.SetName("w");
    const std::uint32_t before = window.GetFlags();
    // Asks for one fixed bit and one changeable bit in the same call. The fixed one is dropped and
    // reported, and the other still takes effect, so a refusal does not cancel the whole change.
    window.SetFlags(before | TWindow::kFlagModalRoot | TWindow::kFlagDefault);
    EXPECT_EQ(before | TWindow::kFlagDefault, window.GetFlags());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos,
        lines[0].find(":w] will ignore your attempt to change these unchangeable flags: "
                      "00000001"))
        << lines[0];

    // The cast comes before the complement so that the mask is an unsigned 32-bit value, with just
    // the visible bit clear.
    window.SetFlags(window.GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    EXPECT_FALSE(window.HasFlags(TWindow::kFlagVisible));
    window.SetFlags(window.GetFlags() | TWindow::kFlagVisible);
    EXPECT_TRUE(window.HasFlags(TWindow::kFlagVisible));
    // Visible is changeable, so clearing and setting it must leave no warning.
    EXPECT_TRUE(log.Take().empty());
}

TEST(Window, FindChildSearchesByDepthInListOrder)
{
    TWindow root;
    root.SetName("root");
    TWindow* a = new TWindow();
    a->SetName("a");
    TWindow* deep = new TWindow();
    deep->SetName("x");
    a->AddChild(deep, false);
    TWindow* b = new TWindow();
    b->SetName("x");
    root.AddChild(b, false);
    root.AddChild(a, false); // a is now in front of b

    // The second argument is the depth to search: 0 looks at the window itself, 1 reaches its
    // direct children, and -1 has no limit.
    EXPECT_EQ(&root, root.FindChild("root", 0));
    EXPECT_EQ(nullptr, root.FindChild("a", 0));
    EXPECT_EQ(a, root.FindChild("a", 1));
    // The other "x" sits two levels down inside a, out of reach at depth 1, so b is the match
    // although a is in front of it.
    EXPECT_EQ(b, root.FindChild("x", 1));
    // Without a limit the search finishes a and everything below it before it turns to b, so the
    // deeper window wins over the shallower one.
    EXPECT_EQ(deep, root.FindChild("x", -1));
    EXPECT_EQ(nullptr, root.FindChild("missing", -1));
}

TEST(Window, FitToChildrenGrowsAndNeverShrinks)
{
    TWindow window;
    window.SetSize(100, 50);
    TWindow* child = new TWindow();
    child->SetPosition(20, 70);
    child->SetSize(60, 50);
    window.AddChild(child, false);
    // The child's bottom edge is 70 + 50 = 120, past the height of 50, so the height grows to 120.
    // Its right edge is 20 + 60 = 80, inside the width of 100, so the width stays.
    window.FitToChildren();
    EXPECT_EQ(100, window.GetWidth());
    EXPECT_EQ(120, window.GetHeight());
}

// Unlinks and deletes each window while the walk is standing on it. The walk must therefore not
// read the visited window after Visit returns.
class RemovingSpider : public TWindowSpider {
public:
    explicit RemovingSpider(TWindow& parent) : m_parent(parent) {}
    bool Visit(TWindow* window) override
    {
        visited.push_back(window);
        m_parent.RemoveChild(window);
        delete window;
        // True lets the walk go on to the next child.
        return true;
    }
    // These pointers dangle once Visit has returned. They may be compared as addresses but not
    // dereferenced.
    std::vector<TWindow*> visited;

private:
    TWindow& m_parent;
};

TEST(Window, AWalkSurvivesTheRemovalOfTheVisitedChildInBothDirections)
{
    for (bool reverse : {false, true}) {
        TWindow parent;
        TWindow* children[3] = {new TWindow(), new TWindow(), new TWindow()};
        for (TWindow* child : children) {
            parent.AddChild(child, false);
        }
        RemovingSpider spider(parent);
        parent.Walk(spider, reverse);
        // A new child goes to the front of the list, so the one added last is visited first on a
        // forward walk.
        const std::vector<TWindow*> frontToBack = {children[2], children[1], children[0]};
        const std::vector<TWindow*> backToFront = {children[0], children[1], children[2]};
        EXPECT_EQ(reverse ? backToFront : frontToBack, spider.visited);
        EXPECT_TRUE(parent.GetChildren().IsEmpty());
    }
}

TEST(Window, StartAnimatingWithoutAModalDoesNothingButLog)
{
    LogCapture log;
    TWindow window;
    EXPECT_EQ(nullptr, window.StartAnimating());
    window.SetAnimInterval(20, 1);
    // One line comes from each of the two calls, as neither finds a modal to run the animation on.
    EXPECT_EQ(2u, log.Take().size());
}

// ---- with the window manager ----

using WindowInTree = UiTest;

TEST_F(WindowInTree, IsShownNeedsEnabledAndVisibleUpToTheModalRoot)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(0, 0, 100, 100));
    NotingWindow* leaf = AddWindow(panel, "leaf", TRect(0, 0, 10, 10));
    EXPECT_TRUE(leaf->IsShown());

    dialog->SetFlags(dialog->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    EXPECT_FALSE(leaf->IsShown());
    dialog->SetFlags(dialog->GetFlags() | TWindow::kFlagVisible);
    // Disabling the panel hides what is below it but not the dialog above, because the check
    // climbs from a window towards the root.
    panel->SetFlags(panel->GetFlags() & ~std::uint32_t(TWindow::kFlagEnabled));
    EXPECT_FALSE(leaf->IsShown());
    EXPECT_TRUE(dialog->IsShown());

    // This window has no modal root above it, so its own flags cannot make it shown.
    TWindow outside;
    EXPECT_FALSE(outside.IsShown());
}

// Turns down activation so that AddChild has to undo the link it has made.
class RefusingWindow : public TWindow {
public:
    bool OnActivate() override { return false; }
};

TEST_F(WindowInTree, AChildThatRefusesActivationIsDetachedAndDestroyedLater)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TWindow* refusing = new RefusingWindow();
    EXPECT_FALSE(dialog->AddChild(refusing, true));
    // The pointer can still be read here because destruction is only queued with the manager, not
    // carried out inside AddChild.
    EXPECT_EQ(nullptr, refusing->GetParent());
    EXPECT_FALSE(dialog->HasChild(refusing));
    EXPECT_TRUE(manager->IsPendingDestroy(refusing));

    NotingWindow* child = AddWindow(dialog, "child", TRect(0, 0, 10, 10));
    // The child is already in the dialog. Adding it again succeeds without a second entry, and the
    // count of 1 also shows that the refused window has left the list.
    EXPECT_TRUE(dialog->AddChild(child, false));
    EXPECT_EQ(1, dialog->GetChildren().Size());
}

TEST_F(WindowInTree, HidingATrackedWindowOrItsParentSendsTheLeave)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(0, 0, 100, 100));
    NotingWindow* button = AddWindow(panel, "button", TRect(0, 0, 10, 10));
    button->SetMouseTracking(true);

    button->SetFlags(button->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    EXPECT_EQ((Events{"button leave"}), TakeEvents());
    button->SetFlags(button->GetFlags() | TWindow::kFlagVisible);

    // The button keeps its own visible flag here; it is the hidden parent that makes it receive
    // the leave. Tracking itself survives, so the button need not ask for it again.
    panel->SetFlags(panel->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    EXPECT_EQ((Events{"button leave"}), TakeEvents());
    EXPECT_TRUE(dialog->IsTrackedWindow(button));
}

TEST_F(WindowInTree, ClipRectIsThePartInsideTheAncestorsAndTheScreen)
{
    NotingModal* dialog = PushDialog("dialog", TRect(700, 500, 900, 700));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(-20, 10, 80, 60));
    // The panel's rectangle is relative to the dialog: -20 + 700 gives a left edge of 680, which
    // the dialog cuts to 700. The other edges, 510, 780 and 560, lie inside both.
    EXPECT_EQ(TRect(700, 510, 780, 560), panel->GetClipRect());
    // The dialog reaches to 900 by 700 and is cut to the 800 by 600 screen.
    EXPECT_EQ(TRect(700, 500, 800, 600), dialog->GetClipRect());
}

TEST_F(WindowInTree, AFullCoveringChildMakesItsModalCoverTheLayerBelow)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 800, 600));
    NotingWindow* backdrop = new NotingWindow(events, "backdrop", TRect(0, 0, 800, 600));
    backdrop->AddFlags(TWindow::kFlagCovers);
    dialog->AddChild(backdrop, false);
    EXPECT_TRUE(dialog->HasFlags(TWindow::kFlagCovers));

    // At half width the backdrop leaves part of the dialog open, so the dialog must give up the
    // flag.
    backdrop->SetSize(400, 600);
    EXPECT_FALSE(dialog->HasFlags(TWindow::kFlagCovers));
    // Back to full size first, so that the removal is what has to clear the flag.
    backdrop->SetSize(800, 600);
    dialog->RemoveChild(backdrop);
    EXPECT_FALSE(dialog->HasFlags(TWindow::kFlagCovers));
    // Removing a child only detaches it, so the test has to hand it over for destruction.
    manager->SafeDestroyWindow(backdrop);
}

TEST_F(WindowInTree, MessagesClimbToTheModalRootThenGoToTheScript)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(0, 0, 100, 100));
    NotingWindow* leaf = AddWindow(panel, "leaf", TRect(0, 0, 10, 10));
    NotingWindow* focusChild = AddWindow(dialog, "focusChild", TRect(0, 0, 10, 10));
    dialog->SetFocusChild(focusChild);
    // Drops whatever the setup recorded, so that the next list holds message events alone.
    TakeEvents();

    leaf->SendMessageUp(new TMessage(kGeneric, "hello", nullptr));
    // The message climbs by parent, and the modal root offers it to its focus child before it goes
    // to the script.
    EXPECT_EQ((Events{"leaf message 0 hello", "panel message 0 hello", "dialog message 0",
                  "focusChild message 0 hello"}),
        TakeEvents());
    EXPECT_EQ((Events{"0 hello"}), delivered);

    // Once the panel takes a message the climb stops there: the dialog sees nothing and the
    // delivered count stays at 1.
    panel->handlesMessages = true;
    leaf->SendMessageUp(new TMessage(kGeneric, "taken", nullptr));
    EXPECT_EQ((Events{"leaf message 0 taken", "panel message 0 taken"}), TakeEvents());
    EXPECT_EQ(1u, delivered.size());
}

TEST_F(WindowInTree, AnimationRunsOnTheTopModalsTaskListOnly)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    NotingWindow* spinner = AddWindow(dialog, "spinner", TRect(0, 0, 10, 10));
    ASSERT_NE(nullptr, spinner->StartAnimating());
    manager->Update(0);
    EXPECT_EQ((Events{"spinner animate"}), TakeEvents());

    PushDialog("cover", TRect(0, 0, 100, 100));
    // The dialog is no longer on top, so its tasks are not run and the spinner stays still, though
    // it was never stopped.
    manager->Update(0);
    EXPECT_TRUE(TakeEvents().empty());

    manager->PopTopModal();
    // The dialog is on top again by now, so the silence that follows is due to the stop and not to
    // a covering modal.
    spinner->StopAnimating();
    manager->Update(0);
    EXPECT_TRUE(TakeEvents().empty());
}

} // namespace
