/*
 * Exercises game windows on a real window manager: the delegate window that plays queued dialog
 * scripts, device reset notices, owned sounds and the class table. NotingScript replaces the Lua
 * function DoModal, so a script run is recorded instead of opening a dialog. A delegate sits in a
 * modal dialog, and each Animate call either runs one queued script or, with none left, closes
 * that dialog. Closed windows are only marked, and ProcessDeferredDestroys then deletes them.
 */
#include "GameFixture.h"

#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowStyle.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/dialogs/DelegateWindow.h"
#include "game/framework/entry/GameWindowClasses.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// A window script whose DoModal only notes the dialog it was asked to show and the window
// that was current at the time.
class NotingScript : public TWindowScript {
public:
    // The path is copied because Lua's own string is only sure to live while it is on the Lua
    // stack. The window is a bare pointer, kept for comparison.
    struct Run {
        std::string dialog;
        TWindow* window;
    };

    // The object's address travels as the closure's upvalue, which is how the static callback
    // finds its way back. Lua does not own it, so the object must outlive any call to DoModal.
    NotingScript()
    {
        lua_State* state = GetLuaState();
        lua_pushlightuserdata(state, this);
        lua_pushcclosure(state, &NotingScript::NoteDoModal, 1);
        lua_setglobal(state, "DoModal");
    }

    std::vector<Run> runs;

private:
    static int NoteDoModal(lua_State* state)
    {
        auto* self = static_cast<NotingScript*>(lua_touserdata(state, lua_upvalueindex(1)));
        // lua_tostring gives null for an argument that is neither string nor number. That is noted
        // as an empty path, since a std::string can't be built from null.
        const char* dialog = lua_tostring(state, 1);
        self->runs.push_back({dialog != nullptr ? dialog : "", self->CurrentWindow()});
        return 0;
    }
};

class ResetCountingWindow : public BaseWindow {
public:
    void OnDeviceReset() override { ++resets; }
    int resets = 0;
};

class GameWindowTest : public GameTest::GameFixture {
protected:
    // The script is constructed before the body runs, so DoModal is already replaced when the
    // manager receives it.
    GameWindowTest() : script(new NotingScript()) { manager->SetScript(script); }

    // A modal dialog on the stack holding a delegate window that ran its Init.
    DelegateWindow* OpenDelegateDialog()
    {
        dialog = new TModalWindow();
        // The dialog is on the modal stack before the delegate joins it, and Init comes last, when
        // the delegate already has its parent.
        manager->PushModal(dialog);
        auto* delegate = new DelegateWindow();
        dialog->AddChild(delegate, true);
        TWindowStyle style;
        delegate->Init(style);
        return delegate;
    }

    void RunDeviceReset() { platform->GetDeviceResetTaskList()->Run(0); }

    NotingScript* script; // owned by the platform's task list
    TModalWindow* dialog = nullptr;
};

TEST_F(GameWindowTest, ADelegateRunsItsQueuedScriptsOneARunThenClosesItsDialog)
{
    DelegateWindow* delegate = OpenDelegateDialog();
    delegate->QueueDialog("scripts/first.lua");
    delegate->QueueDialog("scripts/second.lua");
    // Counted with the delegate's dialog on the stack. The noted DoModal pushes nothing, so the
    // count holds through both scripts and falls by one only when the dialog closes.
    const int modals = manager->GetModalCount();
    EXPECT_EQ(manager->GetFocus(), delegate);

    EXPECT_TRUE(delegate->Animate());
    ASSERT_EQ(script->runs.size(), 1u);
    EXPECT_EQ(script->runs[0].dialog, "scripts/first.lua");
    EXPECT_EQ(script->runs[0].window, delegate);

    EXPECT_TRUE(delegate->Animate());
    ASSERT_EQ(script->runs.size(), 2u);
    EXPECT_EQ(script->runs[1].dialog, "scripts/second.lua");
    EXPECT_EQ(manager->GetModalCount(), modals);
    EXPECT_STREQ(delegate->GetCurrentScript().c_str(), "scripts/second.lua");

    // Nothing left: the dialog the delegate lives in is popped and no script runs.
    EXPECT_TRUE(delegate->Animate());
    EXPECT_EQ(script->runs.size(), 2u);
    EXPECT_EQ(manager->GetModalCount(), modals - 1);
    EXPECT_NE(manager->GetTopModal(), dialog);
    EXPECT_TRUE(manager->IsPendingDestroy(dialog));
    // Deletion waits until here because Animate runs on a child of the dialog it closes. After
    // this call neither dialog nor delegate may be used.
    manager->ProcessDeferredDestroys();
}

TEST_F(GameWindowTest, AClearedQueueClosesTheDialogWithoutAScript)
{
    DelegateWindow* delegate = OpenDelegateDialog();
    delegate->QueueDialog("scripts/never.lua");
    delegate->ClearQueue();
    // With the queue emptied, the very first Animate takes the closing branch.
    delegate->Animate();
    EXPECT_TRUE(script->runs.empty());
    EXPECT_TRUE(manager->IsPendingDestroy(dialog));
    manager->ProcessDeferredDestroys();
}

TEST_F(GameWindowTest, AScriptPathCanNotEndTheLuaStringItIsPutIn)
{
    DelegateWindow* delegate = OpenDelegateDialog();
    // Each character here would change a quoted Lua string: unescaped, the quote would end the
    // argument after "a", and the backslash would join with the newline. The path must arrive byte
    // for byte.
    const char* path = "a'); os.exit() --\\\n";
    delegate->QueueDialog(path);
    delegate->Animate();
    ASSERT_EQ(script->runs.size(), 1u);
    EXPECT_EQ(script->runs[0].dialog, path);
}

TEST_F(GameWindowTest, EveryLiveGameWindowHearsOfEachDeviceResetOnce)
{
    auto* first = new ResetCountingWindow();
    auto* second = new ResetCountingWindow();
    RunDeviceReset();
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 1);

    // Marking alone does not delete the window, so the deferred pass must follow before the next
    // reset.
    manager->SafeDestroyWindow(first);
    manager->ProcessDeferredDestroys();
    RunDeviceReset();
    EXPECT_EQ(second->resets, 2);
    manager->SafeDestroyWindow(second);
    manager->ProcessDeferredDestroys();
    // No window is left. A destroyed window still on the reset list would be called here through a
    // dangling pointer.
    RunDeviceReset();
}

TEST_F(GameWindowTest, StoppingWithoutAnOwnedSoundLeavesTheFlagClear)
{
    // Lives on the stack and never owned a sound, so stopping has nothing to act on and must not
    // report a stop.
    BaseWindow window;
    window.StopOwnedSound();
    EXPECT_FALSE(window.IsOwnedSoundStopped());
    EXPECT_EQ(window.GetOwnedSound(), nullptr);
}

TEST_F(GameWindowTest, WindowClassIdsAreTheirFactories)
{
    // ClassId is a function that creates the window, and its address doubles as the class's
    // identity, which IsKindOf compares along the base classes. These windows never join the
    // manager, so the test owns them.
    std::unique_ptr<TWindow> made(CreateWindowFromClassId(&DelegateWindow::ClassId));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "DelegateWindow");
    EXPECT_TRUE(made->IsKindOf(&BaseWindow::ClassId));
    std::unique_ptr<TWindow> base(BaseWindow::ClassId());
    EXPECT_STREQ(base->GetClassName(), "BaseWindow");
}

TEST_F(GameWindowTest, TablesHandedInByUpperLibrariesFollowTheFrameworksAndRegisterByName)
{
    // Measured before adding, so the test does not depend on how many rows the framework has. The
    // added rows must land at exactly this index and the next.
    const std::size_t frameworkRows = GetGameWindowClasses().size();
    AddGameWindowClasses({{"QueuedDialogWindow", &DelegateWindow::ClassId}, {"PlainGameWindow", &BaseWindow::ClassId}});
    const std::vector<GameWindowClass>& table = GetGameWindowClasses();
    ASSERT_EQ(table.size(), frameworkRows + 2);
    EXPECT_STREQ(table[frameworkRows].name, "QueuedDialogWindow");
    EXPECT_STREQ(table[frameworkRows + 1].name, "PlainGameWindow");

    // Adding rows only extends the table. This call is what makes the names known to the manager's
    // current script.
    RegisterGameWindowClasses(*manager);
    TWindowScript* script = manager->GetScript();
    EXPECT_EQ(script->FindCreator("QueuedDialogWindow"), &DelegateWindow::ClassId);
    EXPECT_EQ(script->FindCreator("PlainGameWindow"), &BaseWindow::ClassId);
    // This name was not added above, so it shows that the framework's own rows are still
    // registered beside the new ones.
    EXPECT_NE(script->FindCreator("YesNoWindow"), nullptr);
}

} // namespace
