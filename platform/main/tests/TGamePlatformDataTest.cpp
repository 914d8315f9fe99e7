/*
 * Tests the platform data object together with the facade, the framework and the engine callbacks,
 * from display modes to lost devices. Window messages go in through the framework, and the game
 * side is a set of plain callbacks that record events, updates and draws in globals. The fake
 * device writes its calls to a trace that the draw callback shares, so the order of the two can be
 * checked. Tests of the render state put a recording device under the renderer as well. A frame is
 * run by calling Render3DEnvironment directly, without the main loop.
 */
#include "platform/main/TGamePlatformData.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TTask.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAsset.h"
#include "core/graphics/assets/TAssetManager.h"
#include "platform/TEngineNeighbours.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/EngineCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/graphics/RendererOnDevice.h"
#include "testing/platform/FakeDeviceBackend.h"

#include "MainTestHelpers.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velt {
namespace {

using VeltTest::FakeDeviceBackend;

// The game callbacks are plain function pointers and carry no context, so their results live in
// globals that SetUp resets for each test.
std::vector<TEvent> g_events;
int g_updates = 0;
int g_draws = 0;
std::vector<std::string>* g_trace = nullptr;

bool RecordEvent(TEvent* event)
{
    // The event is copied, so that tests can read it after the callback has returned.
    g_events.push_back(*event);
    return true;
}

void CountUpdate(float)
{
    ++g_updates;
}

void CountDraw()
{
    ++g_draws;
    // Written into the fake device's own trace, so that the game's draw has a place among the
    // device calls. SetUp must have pointed g_trace at the current state first.
    g_trace->push_back("draw");
}

class CountingTask : public TTask {
public:
    explicit CountingTask(int& runs) : m_runs(runs) {}
    bool Run() override
    {
        ++m_runs;
        return true;
    }

private:
    // The counter belongs to the test and must outlive the task, which is handed to the platform.
    int& m_runs;
};

// An asset that counts what the device callbacks ask of it.
class DeviceDataCounter : public TAsset {
public:
    void ReleaseDeviceObjects() override { ++releases; }
    void RestoreDeviceObjects() override { ++restores; }
    int releases = 0;
    int restores = 0;
};

// A recording device under the renderer for the life of the object.
class RecordingDeviceInUse {
public:
    // Needs a live TRenderer, so it is created inside a test, after SetUp, and goes before
    // TearDown.
    RecordingDeviceInUse() { VeltTest::PutRendererOnDevice(*TRenderer::GetInstance(), device, 800, 600); }
    // The back end holds a pointer to the device member, so it is taken away before that member is
    // destroyed.
    ~RecordingDeviceInUse() { TRenderer::GetInstance()->GetBackEnd().SetDevice(nullptr); }

    TRecordingDevice device;
};

// One frame with an untextured quad in a 2D block.
void DrawFrame()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    // A failed assertion leaves only this function, not the test that called it; the failure is
    // still recorded.
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin2d());
    TSpriteVertex quad[4];
    // The corners run round the square in order, as a triangle fan needs: two triangles that share
    // the first corner.
    const TVec2 corners[4] = {TVec2(0, 0), TVec2(8, 0), TVec2(8, 8), TVec2(0, 8)};
    const float uv[4] = {0, 0, 1, 1};
    BuildSpriteQuad(quad, corners, uv, 1, TColor(1, 1, 1, 1));
    renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    renderer.End2d();
    renderer.EndDraw(true);
}

// The render, texture-stage and sampler states and the texture that the device was sent.
std::vector<std::string> StateCalls(const TRecordingDevice& device)
{
    // The calls keep the order in which they were sent, so comparing two lists compares sequence
    // as well as values.
    std::vector<std::string> calls;
    for (const std::string& call : device.GetCalls()) {
        for (const char* prefix :
            {"SetRenderState(", "SetTextureStageState(", "SetSamplerState(", "SetTexture("}) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (call.rfind(prefix, 0) == 0) {
                calls.push_back(call);
            }
        }
    }
    return calls;
}

// A device-reset task that draws a frame, as game windows do when they rebuild their
// cached textures, and keeps the state calls that frame sent.
class DrawingResetTask : public TTask {
public:
    DrawingResetTask(TRecordingDevice& device, std::vector<std::string>& stateCalls)
        : m_device(device), m_stateCalls(stateCalls)
    {}
    bool Run() override
    {
        // The record is emptied first, so the kept calls are those of this one frame. A later
        // reset overwrites them, leaving the latest.
        m_device.ClearRecord();
        DrawFrame();
        m_stateCalls = StateCalls(m_device);
        return true;
    }

private:
    TRecordingDevice& m_device;
    std::vector<std::string>& m_stateCalls;
};

// The program's platform data object with the engine's callbacks, over a framework whose
// window and device are only state.
class TGamePlatformDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        g_updates = g_draws = 0;
        ClearSettings();
        SetSetting("gamename", "PlatformDataTest");
        state = std::make_shared<FakeDeviceBackend::TState>();
        // Each test has a new state, so the pointer must be moved to its trace before the game
        // callback can draw.
        g_trace = &state->trace;
        framework = std::make_unique<TAppFramework>(std::make_unique<FakeDeviceBackend>(state));
        // The fixture does not delete the data itself; it is handed to the facade, and deleting
        // the facade brings the device and window down.
        data = new TGamePlatformData(*framework, "game", 0, true);
        data->SetGameCallbacks(&CountDraw, &CountUpdate, &RecordEvent, nullptr);
        platform = new TPlatform(data, &neighbours);
        // Registered last, when the data has its game callbacks and the facade exists, so that a
        // call from the framework finds both in place.
        RegisterEngineCallbacks(*framework, data);
    }

    void TearDown() override
    {
        DestroyGameState();
        delete platform;
        // The framework outlives the facade, because the data was built on a reference to it.
        framework.reset();
        ClearSettings();
    }

    void Send(TWindowMessage message) { framework->HandleMessage(message); }

    static TWindowMessage AltEnter()
    {
        // Enter pressed with Alt held comes as a system key message, and the flag marks that Alt
        // was down.
        TWindowMessage message = MakeMessage(kMessageSysKeyDown, kVkEnter);
        message.altContext = true;
        return message;
    }

    int Count(const std::string& line) const
    {
        // Only whole trace lines count, not lines that merely contain the text.
        return int(std::count(state->trace.begin(), state->trace.end(), line));
    }

    VeltTest::ScopedUserFolders folders;
    std::shared_ptr<FakeDeviceBackend::TState> state;
    std::unique_ptr<TAppFramework> framework;
    TEngineNeighbours neighbours;
    TGamePlatformData* data = nullptr;
    TPlatform* platform = nullptr;
};

TEST_F(TGamePlatformDataTest, TheFacadeOpensTheWindowAndDeviceThroughTheFramework)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, true, 4));
    int width = 0;
    int height = 0;
    // The outputs start with the opposite of the expected flags, so a value that is never written
    // fails the check.
    bool fullScreen = true;
    bool keepAspect = false;
    int samples = 0;
    platform->GetDisplayMode(&width, &height, &fullScreen, &keepAspect, &samples);
    EXPECT_EQ(800, width);
    EXPECT_EQ(600, height);
    EXPECT_FALSE(fullScreen);
    EXPECT_TRUE(keepAspect);
    EXPECT_EQ(4, samples);
    EXPECT_EQ(800, data->GetClientWidth());
    EXPECT_TRUE(state->settings.multithreaded);
    EXPECT_FALSE(state->settings.lockableBackBuffer); // multisampled
}

TEST_F(TGamePlatformDataTest, FullScreenLetterboxesAndTogglingBackDropsAntiAliasing)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, true, 4));
    ASSERT_TRUE(platform->SetFullScreen(true));
    EXPECT_TRUE(platform->IsFullScreen());
    // The back buffer is 1066 wide and the game 800, so each side bar takes (1066 - 800) / 2 =
    // 133. The height already fits, so the vertical offset is 0.
    EXPECT_EQ(133, data->GetCenteringOffset().x);
    EXPECT_EQ(0, data->GetCenteringOffset().y);
    EXPECT_EQ(1066, data->GetClientWidth());

    // Leaving full screen does not bring back the 4 samples asked for at first. Without
    // multisampling the back buffer is lockable again.
    ASSERT_TRUE(platform->SetFullScreen(false));
    int width = 0;
    int samples = -1;
    bool fullScreen = true;
    // Outputs of no interest may be passed as null.
    platform->GetDisplayMode(&width, nullptr, &fullScreen, nullptr, &samples);
    EXPECT_EQ(800, width);
    EXPECT_FALSE(fullScreen);
    EXPECT_EQ(0, samples);
    EXPECT_EQ(0, data->GetCenteringOffset().x);
    EXPECT_TRUE(state->settings.lockableBackBuffer);
}

TEST_F(TGamePlatformDataTest, AltEnterTogglesAndTheGameHearsOfItInTheNextFrame)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, true, 0));
    state->trace.clear();
    Send(AltEnter());
    // The mode changes at once, but the event is held back until the next frame, so the game has
    // heard nothing yet.
    EXPECT_TRUE(platform->IsFullScreen());
    EXPECT_TRUE(g_events.empty());

    framework->Render3DEnvironment();
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(kEventFullScreenToggled, g_events[0].type);
    EXPECT_EQ(1, g_events[0].param);
    EXPECT_EQ(1, g_updates);
    EXPECT_EQ(1, g_draws);
    // The letterbox bars are cleared to black before the game draws.
    const auto clear
        = std::find(state->trace.begin(), state->trace.end(), "clear 0.000000 0.000000 0.000000 0.000000");
    const auto draw = std::find(state->trace.begin(), state->trace.end(), "draw");
    // Were the clear missing, its iterator would be the end and the comparison would fail. A
    // missing draw would slip through here, but the draw count above rules that out.
    EXPECT_TRUE(clear < draw);

    // Embedded without the portal switch, Alt+Enter does nothing.
    data->SetEmbedded(true);
    Send(AltEnter());
    EXPECT_TRUE(platform->IsFullScreen());
}

TEST_F(TGamePlatformDataTest, ACloseRequestReachesTheGameThroughTheLoopsDrain)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, false, 0));
    Send(MakeMessage(kMessageClose));
    TWindowMessage quit;
    // The close request must not turn into a message that ends the loop; it waits as an event
    // until the drain below passes it to the game.
    EXPECT_FALSE(framework->GetMessageSource().PeekMessage(quit, false));
    EXPECT_TRUE(g_events.empty());
    ProcessPlatformEvents(data);
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(kEventClose, g_events[0].type);
}

TEST_F(TGamePlatformDataTest, PointerPositionsAreInGameCoordinates)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, true, true, 0)); // back buffer 1066 x 600
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400; // the fake framework halves window pixels
    motion.motion.y = 100;
    framework->GetMessageSource().AddSdlEvent(motion);
    TWindowMessage message;
    ASSERT_TRUE(framework->GetMessageSource().PeekMessage(message, true));
    Send(message);
    ASSERT_EQ(1u, g_events.size());
    // Window pixel 400 is back-buffer pixel 200, and taking off the left bar of 133 gives 67.
    // Vertically 100 becomes 50, with no bar to take off.
    EXPECT_EQ(200 - 133, g_events[0].x);
    EXPECT_EQ(50, g_events[0].y);
}

TEST_F(TGamePlatformDataTest, AGamePointGoesToTheWindowPixelThatPointsAtIt)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, true, true, 0)); // back buffer 1066 x 600
    // The way back adds the bar before scaling: (67 + 133) * 2 = 400 across and 50 * 2 = 100 down.
    const TPoint window = GamePointToWindow(TPoint(67, 50));
    EXPECT_EQ(400, window.x); // the fake framework doubles back-buffer pixels
    EXPECT_EQ(100, window.y);

    // Sending the result back as a pointer motion must give the starting point, which shows that
    // the two conversions are inverses here.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = window.x;
    motion.motion.y = window.y;
    framework->GetMessageSource().AddSdlEvent(motion);
    TWindowMessage message;
    ASSERT_TRUE(framework->GetMessageSource().PeekMessage(message, true));
    Send(message);
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(67, g_events[0].x);
    EXPECT_EQ(50, g_events[0].y);
}

TEST_F(TGamePlatformDataTest, OnTheFrameworksFixedStepTheEngineTimeIsTheFramesTime)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, false, 0));
    // Each frame now counts as 20 ms however long it really takes, so five frames give exactly
    // 100.
    framework->RunOnFixedStep(20);
    const std::uint32_t start = platform->GetTimer();
    EXPECT_EQ(0u, start);
    for (int frame = 0; frame < 5; ++frame) {
        framework->Render3DEnvironment();
    }
    EXPECT_EQ(100u, platform->GetTimer());
    // The system tick follows the same stepped time, offset by the start time.
    EXPECT_EQ(data->GetStartTime() + 100u, data->GetSystemMilliseconds());
    EXPECT_EQ(5, g_updates);
}

TEST_F(TGamePlatformDataTest, ALostDevicePausesWhileActiveAndTheResetRestores)
{
    int resets = 0;
    platform->AddDeviceResetTask(new CountingTask(resets));
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, false, 0));
    // Setting the first display mode already runs the reset tasks, so the later counts go on from
    // 1.
    EXPECT_EQ(1, resets);

    framework->SimulateDeviceLost();
    // Recovery takes two frames: the first finds the loss and pauses, the second resets the
    // device, runs the tasks and ends the pause.
    framework->Render3DEnvironment();
    EXPECT_TRUE(data->GetEvents().IsDevicePaused());
    framework->Render3DEnvironment();
    EXPECT_FALSE(data->GetEvents().IsDevicePaused());
    EXPECT_EQ(2, resets);
    EXPECT_TRUE(g_events.empty()); // still active: no activation event

    // Lost while inactive: no pause; the reset makes the game active again.
    Send(MakeMessage(kMessageActivate, 0));
    framework->SimulateDeviceLost();
    framework->Render3DEnvironment();
    EXPECT_FALSE(data->GetEvents().IsDevicePaused());
    framework->Render3DEnvironment();
    EXPECT_EQ(3, resets);
    EXPECT_TRUE(data->GetEvents().IsActive());
    // The first event comes from the deactivation message, the second from the reset. An active
    // game got neither, because its state did not change.
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(kEventActivation, g_events[0].type);
    EXPECT_EQ(0, g_events[0].param);
    EXPECT_EQ(kEventActivation, g_events[1].type);
    EXPECT_EQ(1, g_events[1].param);
}

TEST_F(TGamePlatformDataTest, AssetsReleaseTheirDeviceDataWhenLostAndRestoreItOnReset)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, false, 0));
    ASSERT_NE(nullptr, GetAssetManager());
    auto asset = std::make_shared<DeviceDataCounter>();
    GetAssetManager()->RegisterAsset("counter", asset, false);
    // Read after registering, so that a restore made by the registration itself does not count.
    const int restoresBefore = asset->restores;

    // The framework tells of the loss when it begins the reset, on the frame after it.
    framework->SimulateDeviceLost();
    framework->Render3DEnvironment();
    EXPECT_EQ(0, asset->releases);
    EXPECT_EQ(restoresBefore, asset->restores);
    framework->Render3DEnvironment();
    EXPECT_EQ(1, asset->releases);
    EXPECT_EQ(restoresBefore + 1, asset->restores);
}

// The device-reset tasks draw on the changed device; once the change is done, the next
// frame must still not trust what the device was sent before: its draw sends the whole
// state again.
TEST_F(TGamePlatformDataTest, AfterAModeChangeTheNextFrameSendsTheWholeRenderStateAgain)
{
    RecordingDeviceInUse recording;
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, false, 0));
    std::vector<std::string> sentDuringReset;
    // Added after the first mode is set, so the calls it keeps come from the switch to full screen
    // below.
    platform->AddDeviceResetTask(new DrawingResetTask(recording.device, sentDuringReset));

    ASSERT_TRUE(platform->SetFullScreen(true));
    // The states of a 2D block are sent by the first block only, which the reset task drew.
    const std::vector<std::string> blockStates
        = {"SetRenderState(SpecularEnable, 0)", "SetRenderState(Clipping, 0)"};
    std::vector<std::string> drawStates;
    for (const std::string& call : sentDuringReset) {
        if (std::find(blockStates.begin(), blockStates.end(), call) == blockStates.end()) {
            drawStates.push_back(call);
        }
    }
    // Exactly two calls must have been filtered out; otherwise a missing or repeated block state
    // would go unnoticed.
    ASSERT_EQ(sentDuringReset.size(), drawStates.size() + blockStates.size());
    recording.device.ClearRecord();
    DrawFrame();
    // Had the renderer still relied on the states sent during the reset, this frame would have
    // left the repeated ones out and the lists would differ.
    EXPECT_EQ(drawStates, StateCalls(recording.device));

    // An unchanged frame sends only the empty texture slot again.
    recording.device.ClearRecord();
    DrawFrame();
    EXPECT_EQ(std::vector<std::string>{"SetTexture(0, null)"}, StateCalls(recording.device));
}

TEST_F(TGamePlatformDataTest, TheTeardownReleasesTheDeviceAndWindowOnce)
{
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false, false, 0));
    DestroyGameState();
    delete platform;
    // Set to null so that the delete in TearDown does nothing.
    platform = nullptr;
    EXPECT_EQ(1, Count("destroy device"));
    EXPECT_EQ(1, Count("destroy window"));
    framework.reset();
    // Still 1: the window went with the facade, and destroying the framework must not destroy it a
    // second time.
    EXPECT_EQ(1, Count("destroy window"));
}

} // namespace
} // namespace Velt
