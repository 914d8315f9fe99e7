#include "GameFixture.h"

#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowStyle.h"
#include "game/framework/BaseWindow.h"
#include "game/framework/DelegateWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// A window script without Lua that notes every text it is asked to run and the window that
// was current at the time.
class NotingScript : public TWindowScript {
public:
    struct Run {
        std::string text;
        TWindow* window;
    };

    NotingScript() : TWindowScript(0) {}

    bool DoLuaString(const TString& text) override
    {
        runs.push_back({text.c_str(), CurrentWindow()});
        return true;
    }

    std::vector<Run> runs;
};

class ResetCountingWindow : public BaseWindow {
public:
    void OnDeviceReset() override { ++resets; }
    int resets = 0;
};

class GameWindowTest : public GameTest::GameFixture {
protected:
    GameWindowTest() : script(new NotingScript()) { manager->SetScript(script); }

    // A modal dialog on the stack holding a delegate window that ran its Init.
    DelegateWindow* OpenDelegateDialog()
    {
        dialog = new TModalWindow();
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
    const int modals = manager->GetModalCount();
    EXPECT_EQ(manager->GetFocus(), delegate);

    EXPECT_TRUE(delegate->Animate());
    ASSERT_EQ(script->runs.size(), 1u);
    EXPECT_EQ(script->runs[0].text, "DoModal('scripts/first.lua')");
    EXPECT_EQ(script->runs[0].window, delegate);

    EXPECT_TRUE(delegate->Animate());
    ASSERT_EQ(script->runs.size(), 2u);
    EXPECT_EQ(script->runs[1].text, "DoModal('scripts/second.lua')");
    EXPECT_EQ(manager->GetModalCount(), modals);
    EXPECT_STREQ(delegate->GetCurrentScript().c_str(), "scripts/second.lua");

    // Nothing left: the dialog the delegate lives in is popped and no script runs.
    EXPECT_TRUE(delegate->Animate());
    EXPECT_EQ(script->runs.size(), 2u);
    EXPECT_EQ(manager->GetModalCount(), modals - 1);
    EXPECT_NE(manager->GetTopModal(), dialog);
    EXPECT_TRUE(manager->IsPendingDestroy(dialog));
    manager->ProcessDeferredDestroys();
}

TEST_F(GameWindowTest, AClearedQueueClosesTheDialogWithoutAScript)
{
    DelegateWindow* delegate = OpenDelegateDialog();
    delegate->QueueDialog("scripts/never.lua");
    delegate->ClearQueue();
    delegate->Animate();
    EXPECT_TRUE(script->runs.empty());
    EXPECT_TRUE(manager->IsPendingDestroy(dialog));
    manager->ProcessDeferredDestroys();
}

TEST_F(GameWindowTest, AScriptPathCanNotEndTheLuaStringItIsPutIn)
{
    DelegateWindow* delegate = OpenDelegateDialog();
    delegate->QueueDialog("a'); os.exit() --\\");
    delegate->Animate();
    ASSERT_EQ(script->runs.size(), 1u);
    EXPECT_EQ(script->runs[0].text, "DoModal('a\\'); os.exit() --\\\\')");
}

TEST_F(GameWindowTest, EveryLiveGameWindowHearsOfEachDeviceResetOnce)
{
    auto* first = new ResetCountingWindow();
    auto* second = new ResetCountingWindow();
    RunDeviceReset();
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 1);

    manager->SafeDestroyWindow(first);
    manager->ProcessDeferredDestroys();
    RunDeviceReset();
    EXPECT_EQ(second->resets, 2);
    manager->SafeDestroyWindow(second);
    manager->ProcessDeferredDestroys();
    RunDeviceReset();
}

TEST_F(GameWindowTest, StoppingWithoutAnOwnedSoundLeavesTheFlagClear)
{
    BaseWindow window;
    window.StopOwnedSound();
    EXPECT_FALSE(window.IsOwnedSoundStopped());
    EXPECT_EQ(window.GetOwnedSound(), nullptr);
}

TEST_F(GameWindowTest, WindowClassIdsAreTheirFactories)
{
    std::unique_ptr<TWindow> made(CreateWindowFromClassId(&DelegateWindow::ClassId));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "DelegateWindow");
    EXPECT_TRUE(made->IsKindOf(&BaseWindow::ClassId));
    std::unique_ptr<TWindow> base(BaseWindow::ClassId());
    EXPECT_STREQ(base->GetClassName(), "BaseWindow");
}

} // namespace
