/*
 * Drives the window manager through its stack of modals, the focus, the message queue and delayed
 * destruction. Pushing a dialog gives it the focus and pauses the clock of the layer below;
 * popping hands both back to the new top. Destroyed windows and queued messages wait until the
 * manager is pumped by Update or ProcessMessages, so a test acts first, pumps next and then reads
 * the recorded events. Several tests call TakeEvents beforehand to discard what their setup
 * caused.
 */
#include "UiFixture.h"

#include "core/foundation/TClock.h"

#include <algorithm>

using namespace Velt;
using namespace VeltTest;

namespace {

using WindowManagerTest = UiTest;

TEST_F(WindowManagerTest, TheScreenIsTheFirstModalSizedToTheViewport)
{
    EXPECT_EQ(screen, manager->GetTopModal());
    EXPECT_EQ(TRect(0, 0, 800, 600), screen->GetRect());
    EXPECT_EQ(TString("_screen_"), screen->GetName());
    EXPECT_EQ(screen, script->CurrentWindow());
}

TEST_F(WindowManagerTest, PushingADialogAttachesFocusesAndPausesTheLayerBelow)
{
    NotingModal* dialog = PushDialog("dialog", TRect());
    EXPECT_EQ(screen, dialog->GetParent());
    EXPECT_EQ(dialog, manager->GetFocus());
    EXPECT_EQ(dialog, manager->GetTopModal());
    EXPECT_EQ(dialog, script->CurrentWindow());
    // The empty rectangle passed in is replaced by the whole viewport.
    EXPECT_EQ(TRect(0, 0, 800, 600), dialog->GetRect());

    const std::uint32_t screenTime = screen->GetClock()->GetTime();
    // Pause returns whether the clock was paused before the call, so it doubles as the question.
    EXPECT_TRUE(screen->GetClock()->Pause()) << "already paused";
    EXPECT_EQ(screenTime, screen->GetClock()->GetTime());
}

TEST_F(WindowManagerTest, DoPopModalByNameOrIdTextPopsDownToItAndResumesTheNewTop)
{
    NotingModal* first = PushDialog("first", TRect(0, 0, 100, 100));
    NotingModal* second = PushDialog("second", TRect(0, 0, 100, 100));
    NotingModal* third = PushDialog("third", TRect(0, 0, 100, 100));
    (void)third;

    // Popping by name takes the named modal and those above it: third goes along with second, and
    // first becomes the top.
    manager->DoPopModal("second");
    EXPECT_EQ(first, manager->GetTopModal());
    EXPECT_TRUE(manager->IsPendingDestroy(second));
    // The check is itself a pause, so it can tell a running clock just once.
    EXPECT_FALSE(first->GetClock()->Pause()) << "the new top's clock runs";
    EXPECT_EQ(first, manager->GetFocus());
    EXPECT_TRUE(manager->HasModalChanged());

    // The same call also accepts the id written as text.
    manager->DoPopModal(first->GetIdText());
    EXPECT_EQ(screen, manager->GetTopModal());
    EXPECT_FALSE(screen->GetClock()->Pause()) << "the screen's clock runs again";

    manager->DoPopModal("nobody");
    EXPECT_EQ(screen, manager->GetTopModal());

    manager->Update(0);
    manager->Update(0);
    EXPECT_EQ(1, manager->GetModalCount());
    // Each destroyed modal said so once, with its id text.
    EXPECT_EQ(3, std::count_if(delivered.begin(), delivered.end(), [](const std::string& m) {
        return m.rfind("6 ", 0) == 0;
    }));
}

TEST_F(WindowManagerTest, PoppingNotifiesTheDescendantsChildrenFirst)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 100, 100));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(0, 0, 10, 10));
    AddWindow(panel, "leaf", TRect(0, 0, 10, 10));
    TakeEvents();
    manager->PopTopModal();
    // The leaf comes before the panel that holds it.
    EXPECT_EQ((Events{"leaf popped", "panel popped"}), TakeEvents());
}

TEST_F(WindowManagerTest, PopTopModalOnAnEmptyStackLogsAndDoesNothing)
{
    // This pop removes the screen itself, so the one below meets an empty stack.
    manager->PopTopModal();
    EXPECT_EQ(0, manager->GetModalCount());
    EXPECT_EQ(nullptr, script->CurrentWindow());
    log.Take();
    manager->PopTopModal();
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("no modal window to pop"));
}

// Reports its deletion through a counter outside the window, which must therefore outlive it.
class CountedWindow : public TWindow {
public:
    explicit CountedWindow(int& deleted) : m_deleted(deleted) { SetName("counted"); }
    ~CountedWindow() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST_F(WindowManagerTest, SafeDestroyTwiceWarnsOnceAndDeletesOnce)
{
    int deleted = 0;
    TWindow* window = new CountedWindow(deleted);
    manager->SafeDestroyWindow(window);
    manager->SafeDestroyWindow(window);
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(
        std::string::npos, lines[0].find("Warning:: Calling SafeDestroyWindow twice on the same window["));
    EXPECT_NE(std::string::npos, lines[0].find(":counted]"));
    // The request only marks the window; the deletion happens in Update.
    EXPECT_EQ(0, deleted);
    manager->Update(0);
    EXPECT_EQ(1, deleted);
    // A second round shows that the window has left the list and is not deleted again.
    manager->Update(0);
    EXPECT_EQ(1, deleted);
}

TEST_F(WindowManagerTest, AMessageForADestroyedWindowGoesToTheFocusInstead)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 100, 100));
    NotingWindow* panel = AddWindow(dialog, "panel", TRect(0, 0, 10, 10));
    NotingWindow* leaf = AddWindow(panel, "leaf", TRect(0, 0, 10, 10));
    NotingWindow* other = AddWindow(dialog, "other", TRect(0, 0, 10, 10));
    other->handlesMessages = true;
    manager->SetFocus(other);
    TakeEvents();

    // The message is aimed at the leaf, but it is the panel above that gets destroyed: the whole
    // subtree has to count as gone when the message is dispatched.
    manager->QueueMessage(new TMessage(kGeneric, "late", leaf));
    dialog->RemoveChild(panel);
    manager->SafeDestroyWindow(panel);
    manager->ProcessMessages();
    EXPECT_EQ((Events{"other message 0 late"}), TakeEvents());
}

TEST_F(WindowManagerTest, QuitNowEndsTheProgramWhenDispatchedNotWhenQueued)
{
    manager->QueueMessage(new TMessage(kQuitNow, TString(), nullptr));
    EXPECT_TRUE(data->quitCodes.empty());
    manager->Update(0);
    // The program ends with exit code 0, and just once.
    EXPECT_EQ((std::vector<int>{0}), data->quitCodes);
}

TEST_F(WindowManagerTest, SettingTheFocusAgainCallsOnFocusAndReportsNoChange)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 100, 100));
    NotingWindow* field = AddWindow(dialog, "field", TRect(0, 0, 10, 10));
    EXPECT_TRUE(manager->SetFocus(field));
    // False means that the focus did not change, yet OnFocus runs again, hence two events.
    EXPECT_FALSE(manager->SetFocus(field));
    EXPECT_EQ((Events{"field focus", "field focus"}), TakeEvents());
}

TEST_F(WindowManagerTest, AFocusChildTakesTheFocusWhenItsModalGetsIt)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 100, 100));
    NotingWindow* field = AddWindow(dialog, "field", TRect(0, 0, 10, 10));
    // Clears the focus first, so it shows that naming a focus child does not move the focus by
    // itself.
    manager->SetFocus(nullptr);
    dialog->SetFocusChild(field);
    EXPECT_EQ(nullptr, manager->GetFocus());
    manager->SetFocus(dialog);
    EXPECT_EQ(field, manager->GetFocus());

    dialog->RemoveChild(field);
    manager->SafeDestroyWindow(field);
    manager->Update(0);
    // After the destruction neither the manager nor the dialog may keep a pointer to the field.
    EXPECT_EQ(nullptr, manager->GetFocus());
    EXPECT_EQ(nullptr, dialog->GetFocusChild());
}

TEST_F(WindowManagerTest, StringTableFlagLivesInTheScript)
{
    // The return value is the former setting: false at first, then true.
    EXPECT_FALSE(manager->SetStringTableFlag(true));
    EXPECT_TRUE(script->GetStringTableFlag());
    EXPECT_TRUE(manager->SetStringTableFlag(false));
    manager->RegisterWindowFactory("Window", &TWindow::ClassId);
    EXPECT_EQ(&TWindow::ClassId, script->FindCreator("Window"));
    EXPECT_EQ(nullptr, script->FindCreator("Nothing"));
    EXPECT_TRUE(manager->GetReturnValue().IsEmpty());
}

TEST(WindowManagerAlone, AScriptMessageWithoutAScriptIsLoggedAndDeleted)
{
    LogCapture log;
    TWindowManager manager;
    // The manager takes over the message even without a script, so the test does not delete it.
    manager.OnScriptMessage(new TMessage(kGeneric, "lost", nullptr), nullptr);
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("without processing [no script]"));
    EXPECT_FALSE(manager.Update(0)) << "no platform";
}

} // namespace
