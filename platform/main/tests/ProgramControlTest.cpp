/*
 * Exercises free functions that take no framework argument and act on the TAppFramework that
 * exists at the time of the call. One test follows them to the back buffer, the device state and
 * the exit code of the main loop. The other checks that input is refused without a window system
 * queue, and that the remaining calls do nothing once the framework is gone.
 */
#include "platform/main/ProgramControl.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TSettings.h"
#include "platform/framework/TAppFramework.h"
#include "testing/platform/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velt {
namespace {

using VeltTest::FakeDeviceBackend;

// The calls go to the framework of the running program: here one over a window and
// device that are only state, without the window system's event queue.
class ProgramControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        state = std::make_shared<FakeDeviceBackend::TState>();
        framework = std::make_unique<TAppFramework>(std::make_unique<FakeDeviceBackend>(state));
        ASSERT_TRUE(framework->CreateWindow("ProgramControlTest", 800, 600));
        TDeviceSettings settings;
        settings.backBufferWidth = 800;
        settings.backBufferHeight = 600;
        int samples = 0;
        ASSERT_TRUE(framework->CreateDeviceFromSettings(settings, samples));
        // Creating the window and device may leave lines in the trace; dropping them lets a test
        // compare the whole trace with its own calls.
        state->trace.clear();
    }

    void TearDown() override
    {
        framework.reset();
        ClearSettings();
    }

    std::shared_ptr<FakeDeviceBackend::TState> state;
    std::unique_ptr<TAppFramework> framework;
};

TEST_F(ProgramControlTest, TheCallsReachTheRunningProgramsLoopBackBufferAndDevice)
{
    ClearBackBuffer(0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"clear 0.250000 0.500000 0.750000 1.000000"}), state->trace);

    SimulateDeviceLost();
    // This frame finds the device lost and so ends without presenting.
    framework->Render3DEnvironment();
    EXPECT_TRUE(framework->IsDeviceLost());
    EXPECT_EQ(0, state->presents);

    QuitGame(7);
    // The quit is posted before the loop is entered, so MainLoop returns its code.
    EXPECT_EQ(7, framework->MainLoop());
}

TEST_F(ProgramControlTest, WithoutTheWindowSystemsQueueOrAProgramNothingIsInjected)
{
    EXPECT_FALSE(InjectPointerMove(1, 2));
    EXPECT_FALSE(InjectLeftButton(true, 1, 2));
    EXPECT_FALSE(InjectKey(true, kVkA, 0));
    EXPECT_FALSE(InjectText("a"));
    EXPECT_FALSE(InjectCloseRequest());

    framework.reset();
    // Cleared after the reset, so that lines from the framework's own teardown do not count. The
    // fixture's shared pointer keeps the state alive beyond the framework.
    state->trace.clear();
    ClearBackBuffer(0, 0, 0, 1);
    SimulateDeviceLost();
    QuitGame(3);
    EXPECT_TRUE(state->trace.empty());
    EXPECT_FALSE(InjectKey(true, kVkA, 0));
}

} // namespace
} // namespace Velt
