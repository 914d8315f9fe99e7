#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TTask.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"
#include "platform/TWindowManager.h"
#include "platform/TWindowScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Velt;

namespace {

class PhaseTask : public TTask {
public:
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

class CountedScript : public TWindowScript {
public:
    explicit CountedScript(int& deleted) : TWindowScript(0), m_deleted(deleted) {}
    ~CountedScript() override { ++m_deleted; }

private:
    int& m_deleted;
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

TEST_F(WindowManagerTest, UpdateAndDrawRunTheFacadesTaskList)
{
    Start();
    std::vector<int> phases;
    PhaseTask task(phases);
    platform->AddTask(&task);
    GetWindowManager()->Update();
    GetWindowManager()->Draw();
    EXPECT_EQ((std::vector<int>{0, 1}), phases);
    EXPECT_TRUE(platform->RemoveTask(&task));
}

TEST(WindowManager, OwnsItsMainScript)
{
    int deleted = 0;
    {
        TWindowManager manager;
        CountedScript* first = new CountedScript(deleted);
        manager.SetScript(first);
        manager.SetScript(first);
        EXPECT_EQ(0, deleted);
        EXPECT_EQ(first, manager.GetScript());

        manager.SetScript(new CountedScript(deleted));
        EXPECT_EQ(1, deleted);
        EXPECT_NE(first, manager.GetScript());
    }
    EXPECT_EQ(2, deleted);
}

TEST(WindowManager, StringTableFlagReturnsThePreviousValue)
{
    TWindowManager manager;
    EXPECT_FALSE(manager.SetStringTableFlag(true));
    EXPECT_TRUE(manager.SetStringTableFlag(false));
    EXPECT_FALSE(manager.SetStringTableFlag(false));
}

} // namespace
