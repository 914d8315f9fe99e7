/*
 * Checks that requests made on the TPlatform facade, a quit code and the dialog box mode, arrive
 * at the TAppFramework beneath it. Each test stacks the framework on a fake device, the platform
 * data on the framework and the facade on the data, with the settings cleared before and after.
 */
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "platform/TEngineNeighbours.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/TGamePlatformData.h"
#include "testing/platform/FakeDeviceBackend.h"

#include "MainTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace Velt {
namespace {

using VeltTest::FakeDeviceBackend;

// The facade over the program's platform data object, made the way the engine main makes
// it, with a framework whose window and device are only state.
class PlatformServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        SetSetting("gamename", "PlatformServicesTest");
        framework = std::make_unique<TAppFramework>(
            std::make_unique<FakeDeviceBackend>(std::make_shared<FakeDeviceBackend::TState>()));
        data = CreatePlatformData<TGamePlatformData>(*framework, "game", 0, true);
        // A fatal failure here leaves SetUp before a facade is built over null; TearDown still
        // runs, and deleting the null platform does nothing.
        ASSERT_NE(nullptr, data);
        platform = new TPlatform(data, &neighbours);
    }

    void TearDown() override
    {
        DestroyGameState();
        // The facade goes before the framework, because the data behind it was created on a
        // reference to that framework.
        delete platform;
        framework.reset();
        ClearSettings();
    }

    VeltTest::ScopedUserFolders folders;
    std::unique_ptr<TAppFramework> framework;
    TEngineNeighbours neighbours;
    TGamePlatformData* data = nullptr;
    TPlatform* platform = nullptr;
};

TEST_F(PlatformServicesTest, PostQuitEndsTheMainLoopWithItsCode)
{
    platform->PostQuit(5);
    EXPECT_EQ(5, framework->MainLoop());
    EXPECT_EQ(5, framework->GetExitCode());
}

TEST_F(PlatformServicesTest, DialogBoxModeIsTheFrameworksFlagAndSwitchingOffIsRemembered)
{
    struct Step {
        bool on;
        bool switchedOff; // ever switched off, after this step
    };
    // On, off, on: the third step shows that switching on again does not clear the memory of the
    // earlier off.
    const Step steps[] = {{true, false}, {false, true}, {true, true}};
    for (const Step& step : steps) {
        platform->SetDialogBoxMode(step.on);
        EXPECT_EQ(step.on, framework->IsDialogBoxMode());
        EXPECT_EQ(step.switchedOff, data->IsDialogBoxModeSwitchedOff());
    }
}

} // namespace
} // namespace Velt
