/*
 * Checks that the window manager comes and goes with the platform facade and works through the
 * facade's task list. Start builds the facade from new platform data and the fixture's neighbours;
 * the tests then reach the manager through the global accessor. Small task and screen classes
 * record calls and deletions in variables owned by the test.
 */
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TTask.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Velt;

namespace {

class PhaseTask : public TTask {
public:
    // Keeps a reference, so the vector must outlive the task; it also lets the const IsReady
    // record its phases.
    explicit PhaseTask(std::vector<int>& phases) : m_phases(phases) {}
    bool IsReady(int phase) const override
    {
        m_phases.push_back(phase);
        return true;
    }
    bool Run() override { return true; }

private:
    std::vector<int>& m_phases;
};

class WindowManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        DestroyGameState();
        platform.reset();
        ClearSettings();
    }

    TPlatformData* Start()
    {
        TPlatformData* data = new TPlatformData("game", 0, true);
        platform = std::make_unique<TPlatform>(data, &neighbours);
        return data;
    }

    // Declared before the facade that is given its address, so it is destroyed after it.
    TEngineNeighbours neighbours;
    std::unique_ptr<TPlatform> platform;
};

TEST_F(WindowManagerTest, IsReachedThroughTheFacadeWhileItExists)
{
    EXPECT_EQ(nullptr, GetWindowManager());
    TPlatformData* data = Start();
    ASSERT_NE(nullptr, data->GetWindowManager());
    EXPECT_EQ(data->GetWindowManager(), GetWindowManager());
    DestroyGameState();
    platform.reset();
    EXPECT_EQ(nullptr, GetWindowManager());
}

TEST_F(WindowManagerTest, UpdateRunsTheFacadesTaskListWithTheMainScriptInIt)
{
    Start();
    std::vector<int> phases;
    PhaseTask task(phases);
    platform->AddTask(&task);
    EXPECT_TRUE(GetWindowManager()->Update(0));
    // One entry shows that the update asked the task once, with phase 0.
    EXPECT_EQ((std::vector<int>{0}), phases);
    // The task is a local object while the facade lives until TearDown, so it must leave the list
    // before the test returns.
    EXPECT_TRUE(platform->RemoveTask(&task));
    // The script is the task list's: removing it hands it back.
    TWindowScript* script = GetWindowManager()->GetScript();
    ASSERT_NE(nullptr, script);
    EXPECT_TRUE(platform->RemoveTask(script));
    platform->AddTask(script);
}

class CountedScreen : public TScreen {
public:
    explicit CountedScreen(int& deleted) : m_deleted(deleted) {}
    ~CountedScreen() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST_F(WindowManagerTest, TheRootScreenIsMadeOnceAndSizedToEveryDisplayMode)
{
    Start();
    neighbours.EnsureRootScreen(800, 600);
    TScreen* screen = GetWindowManager()->GetScreen();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(screen, GetWindowManager()->GetTopModal());
    EXPECT_EQ(800, screen->GetWidth());
    // A second call must resize the existing screen: the pointer stays the same and the size
    // changes.
    neighbours.EnsureRootScreen(1024, 768);
    EXPECT_EQ(screen, GetWindowManager()->GetScreen());
    EXPECT_EQ(1024, screen->GetWidth());
    EXPECT_EQ(768, screen->GetHeight());
}

TEST_F(WindowManagerTest, TeardownShutsTheWindowTreeDownBeforeTheScriptGoes)
{
    TPlatformData* data = Start();
    int deleted = 0;
    data->GetWindowManager()->SetScreen(new CountedScreen(deleted));
    // The teardown runs here because the counter is a local that is gone by TearDown. A count of 1
    // means the screen was deleted once, neither kept nor deleted twice.
    DestroyGameState();
    platform.reset();
    EXPECT_EQ(1, deleted);
}

} // namespace
