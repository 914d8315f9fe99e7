/*
 * Drives a TAppFramework over a fake device backend and checks what it asks of the device and in
 * which order. The backend and the callbacks registered by the fixture append to one list of
 * strings, state->trace, so a single comparison covers how callbacks and device calls interleave.
 * MakeDevice gives a test a ready device and empties the list, so that later comparisons start
 * from the step under test. A second fixture runs TDisplayMode::Change over the same framework,
 * with its hooks writing to the same list.
 */
#include "platform/framework/TAppFramework.h"
#include "core/foundation/KeyCodes.h"
#include "core/foundation/TSettings.h"
#include "platform/framework/TDisplayMode.h"
#include "testing/platform/FakeDeviceBackend.h"

#include "ScriptedMessageSource.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velt {
namespace {

using VeltTest::FakeDeviceBackend;

using TTrace = std::vector<std::string>;

// The fixture keeps its own shared_ptr to the state handed to the fake backend, so a test can
// still read the trace after framework.reset().
class TAppFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are not tied to a framework or a fixture: a value such as "shutdown" or
        // "vsyncwinmode" would carry over into the next test unless cleared.
        ClearSettings();
        state = std::make_shared<FakeDeviceBackend::TState>();
        framework = std::make_unique<TAppFramework>(std::make_unique<FakeDeviceBackend>(state));
        RegisterCallbacks();
    }

    void TearDown() override
    {
        // Destroying a framework that still has a device runs the lost and destroyed callbacks,
        // which write through the fixture, so it is done while the fixture is whole.
        framework.reset();
        ClearSettings();
    }

    void RegisterCallbacks()
    {
        // The callbacks capture nothing and reach the fixture through the context pointer passed
        // with the registration.
        framework->SetCallbackDeviceAcceptable(
            [](const TDeviceFeatures&, const TDeviceSettings&, void* context) {
                auto* self = static_cast<TAppFrameworkTest*>(context);
                self->state->trace.push_back("acceptable");
                return self->acceptDevice;
            },
            this);
        framework->SetCallbackModifyDeviceSettings(
            [](TDeviceSettings& settings, void* context) {
                // Changes the settings on their way to the device.
                // ANewDeviceIsAcceptedCreatedAndReset looks for this flag in the backend's
                // settings to prove that the change arrived.
                settings.multithreaded = true;
                static_cast<TAppFrameworkTest*>(context)->state->trace.push_back("modify");
                return true;
            },
            this);
        framework->SetCallbackDeviceCreated(
            [](const TBackBufferDesc&, void* context) {
                static_cast<TAppFrameworkTest*>(context)->state->trace.push_back("created");
                return true;
            },
            this);
        framework->SetCallbackDeviceReset(
            [](const TBackBufferDesc& desc, void* context) {
                // The size is part of the entry, so a reset that reports stale dimensions fails
                // the comparison.
                static_cast<TAppFrameworkTest*>(context)->state->trace.push_back(
                    "reset " + std::to_string(desc.width) + "x" + std::to_string(desc.height));
                return true;
            },
            this);
        framework->SetCallbackDeviceLost(
            [](void* context) { static_cast<TAppFrameworkTest*>(context)->state->trace.push_back("lost"); },
            this);
        framework->SetCallbackDeviceDestroyed(
            [](void* context) {
                static_cast<TAppFrameworkTest*>(context)->state->trace.push_back("destroyed");
            },
            this);
        framework->SetCallbackFrameMove(
            [](double, float elapsed, void* context) {
                auto* self = static_cast<TAppFrameworkTest*>(context);
                self->state->trace.push_back("move");
                self->lastElapsed = elapsed;
            },
            this);
        framework->SetCallbackFrameRender(
            [](double, float, void* context) {
                auto* self = static_cast<TAppFrameworkTest*>(context);
                self->state->trace.push_back("render");
                // Called while the frame is being rendered, so it concerns the present that would
                // follow this very callback.
                if (self->skipPresentWhileRendering) {
                    self->framework->SkipPresent();
                }
            },
            this);
        framework->SetCallbackDeviceLostFlagSet(
            [](void* context) {
                static_cast<TAppFrameworkTest*>(context)->state->trace.push_back("flag lost");
            },
            this);
    }

    // The window has to come first, since CreateDeviceFromSettings fails without one.
    void MakeDevice(int samples = 0)
    {
        ASSERT_TRUE(framework->CreateWindow("test"));
        TDeviceSettings settings;
        settings.backBufferWidth = 800;
        settings.backBufferHeight = 600;
        settings.multisampleSamples = samples;
        int got = -1;
        ASSERT_TRUE(framework->CreateDeviceFromSettings(settings, got));
        state->trace.clear();
    }

    std::shared_ptr<FakeDeviceBackend::TState> state;
    std::unique_ptr<TAppFramework> framework;
    // Read by the acceptable callback during creation, so a test that wants a refusal sets it
    // before asking for the device.
    bool acceptDevice = true;
    // Starts below zero so that the 0 expected during a pause proves that the move callback ran.
    float lastElapsed = -1.0f;
    bool skipPresentWhileRendering = false;
};

TEST_F(TAppFrameworkTest, ANewDeviceIsAcceptedCreatedAndReset)
{
    ASSERT_TRUE(framework->CreateWindow("title"));
    TDeviceSettings settings;
    settings.backBufferWidth = 800;
    settings.backBufferHeight = 600;
    // Starts at -1 so that the 0 expected below can only come from the call.
    int got = -1;
    EXPECT_TRUE(framework->CreateDeviceFromSettings(settings, got));
    EXPECT_EQ(0, got);
    // The settings are modified before the backend sees them, while acceptance is asked once the
    // device exists. The window opens at 640x480 although the device is 800x600.
    EXPECT_EQ(
        (TTrace{"window 640x480", "modify", "create device 0", "acceptable", "created", "reset 800x600"}),
        state->trace);
    EXPECT_TRUE(state->settings.multithreaded);
    EXPECT_EQ(800, framework->GetBackBufferWidth());
    EXPECT_TRUE(framework->HasDevice());
}

// Acceptance is asked after creation, so a refusal has to undo it. The created callback has not
// run by then, and neither lost nor destroyed is called before the device goes.
TEST_F(TAppFrameworkTest, ARefusedDeviceIsReleasedAgain)
{
    acceptDevice = false;
    ASSERT_TRUE(framework->CreateWindow("title"));
    int got = -1;
    EXPECT_FALSE(framework->CreateDeviceFromSettings(TDeviceSettings(), got));
    EXPECT_EQ((TTrace{"window 640x480", "modify", "create device 0", "acceptable", "destroy device"}),
        state->trace);
    EXPECT_FALSE(framework->HasDevice());
}

TEST_F(TAppFrameworkTest, NoDeviceWithoutAWindow)
{
    int got = -1;
    EXPECT_FALSE(framework->CreateDeviceFromSettings(TDeviceSettings(), got));
    EXPECT_FALSE(state->device);
}

// A new size or windowed flag keeps the device and resets it, while a new sample count goes the
// longer way through destroying and creating. The modify callback runs on both ways.
TEST_F(TAppFrameworkTest, AModeChangeResetsTheDeviceAndANewSampleCountRemakesIt)
{
    MakeDevice(4);
    // Starts from the settings in force, so the sample count stays 4 and the first change can be
    // met by a reset.
    TDeviceSettings settings = framework->GetDeviceSettings();
    settings.backBufferWidth = 1024;
    settings.windowed = false;
    int got = -1;
    ASSERT_TRUE(framework->CreateDeviceFromSettings(settings, got));
    EXPECT_EQ(4, got);
    EXPECT_EQ((TTrace{"modify", "lost", "reset device", "reset 1024x600"}), state->trace);
    EXPECT_FALSE(framework->IsWindowed());

    state->trace.clear();
    settings.multisampleSamples = 0;
    ASSERT_TRUE(framework->CreateDeviceFromSettings(settings, got));
    // Lost and destroyed run before the backend drops the old device, so a client can still
    // release what it holds. The new device then goes through the same steps as a first one, with
    // the width of 1024 kept from the change before.
    EXPECT_EQ((TTrace{"modify", "lost", "destroyed", "destroy device", "create device 0", "acceptable",
                  "created", "reset 1024x600"}),
        state->trace);
}

TEST_F(TAppFrameworkTest, ASimulatedLossSkipsThePresentAndTheNextFrameResets)
{
    MakeDevice();
    framework->SimulateDeviceLost();
    framework->Render3DEnvironment();
    // The loss shows at the end of the frame: move and render still run, and the flag callback
    // stands where the present would be.
    EXPECT_EQ((TTrace{"move", "render", "flag lost"}), state->trace);
    EXPECT_TRUE(framework->IsDeviceLost());

    state->trace.clear();
    framework->Render3DEnvironment();
    // The client is told and the device reset at the start of this frame, which then draws and
    // presents in the same call.
    EXPECT_EQ((TTrace{"lost", "reset device", "reset 800x600", "move", "render", "present"}), state->trace);
    EXPECT_FALSE(framework->IsDeviceLost());
}

TEST_F(TAppFrameworkTest, AFrameLeftUndrawnIsNotPresentedAndTheNextOneIs)
{
    MakeDevice();
    state->trace.clear();
    skipPresentWhileRendering = true;
    framework->Render3DEnvironment();
    EXPECT_EQ((TTrace{"move", "render"}), state->trace);

    state->trace.clear();
    // The skip holds for one frame: nothing has to be undone in the framework before the next one
    // is presented.
    skipPresentWhileRendering = false;
    framework->Render3DEnvironment();
    EXPECT_EQ((TTrace{"move", "render", "present"}), state->trace);
}

TEST_F(TAppFrameworkTest, AHeldLossDrawsNothingUntilReleased)
{
    MakeDevice();
    framework->HoldDeviceLoss(true);
    framework->SimulateDeviceLost();
    // This frame takes up the loss. Its entries are dropped, since it is the frames after it that
    // must leave no trace.
    framework->Render3DEnvironment();
    state->trace.clear();
    framework->Render3DEnvironment();
    framework->Render3DEnvironment();
    EXPECT_TRUE(state->trace.empty());

    framework->HoldDeviceLoss(false);
    framework->Render3DEnvironment();
    // The hold put off the whole recovery, the lost callback included, so that callback appears
    // only now.
    EXPECT_EQ((TTrace{"lost", "reset device", "reset 800x600", "move", "render", "present"}), state->trace);
}

TEST_F(TAppFrameworkTest, AFailedResetKeepsTheDeviceLost)
{
    MakeDevice();
    framework->SimulateDeviceLost();
    framework->Render3DEnvironment();
    state->resetFails = true;
    state->trace.clear();
    framework->Render3DEnvironment();
    // A refused reset ends the frame there: no reset callback, no move and no render. The device
    // stays lost, which makes the next frame try again.
    EXPECT_EQ((TTrace{"lost", "reset device"}), state->trace);
    EXPECT_TRUE(framework->IsDeviceLost());

    // The lost callback runs once per loss, not once per attempt.
    state->resetFails = false;
    state->trace.clear();
    framework->Render3DEnvironment();
    EXPECT_EQ((TTrace{"reset device", "reset 800x600", "move", "render", "present"}), state->trace);
}

TEST_F(TAppFrameworkTest, AMinimisedWindowDrawsNothing)
{
    MakeDevice();
    state->minimized = true;
    framework->Render3DEnvironment();
    // An empty trace means that even the move callback is left out, not just the drawing.
    EXPECT_TRUE(state->trace.empty());
}

TEST_F(TAppFrameworkTest, ShutdownReleasesTheDeviceOnceAndMarksTheSetting)
{
    MakeDevice();
    framework->Shutdown();
    // The client hears of the end first, then the device goes, and the window it belongs to goes
    // last.
    EXPECT_EQ((TTrace{"lost", "destroyed", "destroy device", "destroy window"}), state->trace);
    EXPECT_EQ(TString("1"), GetSetting("shutdown", ""));
    framework->Shutdown();
    framework.reset();
    // Still the four entries compared above: neither the second Shutdown nor the destructor
    // releases anything again.
    EXPECT_EQ(4u, state->trace.size());
}

TEST_F(TAppFrameworkTest, ADestroyedFrameworkReleasesItsDeviceWithoutTheSetting)
{
    MakeDevice();
    // The release is the same as in Shutdown; what differs is that the "shutdown" setting stays
    // unwritten. The instance pointer must not outlive the object either.
    framework.reset();
    EXPECT_EQ((TTrace{"lost", "destroyed", "destroy device", "destroy window"}), state->trace);
    EXPECT_EQ(TString(""), GetSetting("shutdown", ""));
    EXPECT_EQ(nullptr, TAppFramework::GetInstance());
}

TEST_F(TAppFrameworkTest, WithoutTheEngineACloseEndsTheLoop)
{
    MakeDevice();
    // The fixture registers no message callback, so the default handling gets the close and ends
    // the loop with code 0. The message waits before the loop starts, and no frame is presented.
    framework->GetMessageSource().PostMessage(MakeMessage(kMessageClose));
    EXPECT_EQ(0, framework->MainLoop());
    EXPECT_EQ(0, framework->GetExitCode());
    EXPECT_EQ(0, state->presents);
}

TEST_F(TAppFrameworkTest, TheLoopRunsOnAScriptedQueueAndDrawsWhenItIsEmpty)
{
    MakeDevice();
    // Unpaced, as a counted test run is: the second look at the queue draws at once.
    framework->SetFramePacing(false);
    ScriptedMessageSource source;
    // Two empty looks at the queue give two frames. The quit after them ends the loop, and its
    // value 5 becomes the result.
    source.Add(kMessageNone, 2);
    source.script.push_back(MakeMessage(kMessageQuit, 5));
    framework->SetMessageSource(&source);
    EXPECT_EQ(5, framework->MainLoop());
    EXPECT_EQ(2, state->presents);
}

TEST_F(TAppFrameworkTest, FramesKeepToTheDisplaysRateUnlessOffOrOnAFixedStep)
{
    // Held by reference, so the checks below read the pacer as the framework changes it.
    const TFramePacer& pacer = framework->GetFramePacer();
    // Set before MakeDevice, because the framework has taken up the display's rate by the time the
    // device is ready.
    state->refreshRate = 75;
    MakeDevice();
    EXPECT_EQ(75, pacer.GetRate());
    // A display that does not tell its rate: 60 a second.
    state->refreshRate = 0;
    // Asking for pacing again reads the display's rate afresh, which is why the 75 from before is
    // gone.
    framework->SetFramePacing(true);
    EXPECT_EQ(TFramePacer::kDefaultRate, pacer.GetRate());
    framework->SetFramePacing(false);
    EXPECT_EQ(0, pacer.GetRate());
    framework->SetFramePacing(true);
    // A fixed step brings the rate to 0 while it lasts, although pacing is still wanted. A step of
    // 0 ends it, and the pacing returns without another SetFramePacing.
    framework->RunOnFixedStep(20);
    EXPECT_EQ(0, pacer.GetRate());
    framework->RunOnFixedStep(0);
    EXPECT_EQ(TFramePacer::kDefaultRate, pacer.GetRate());
}

TEST_F(TAppFrameworkTest, TheEngineDecidesFirstAndMayStopTheDefaultHandling)
{
    // Static so that the callback can reach it without a capture or a context. It keeps its
    // contents between runs in one process, hence the clear.
    static std::vector<TMessageKind> s_seen;
    s_seen.clear();
    framework->SetCallbackMsgProc(
        [](const TWindowMessage& message, bool* noFurtherProcessing, void*) {
            s_seen.push_back(message.kind);
            *noFurtherProcessing = message.kind == kMessageClose;
        },
        nullptr);
    framework->SetHotkeyHandling(false, true, true);

    // The function key codes follow one another, so F1 + 3 is F4.
    TWindowMessage altF4 = MakeMessage(kMessageSysKeyDown, kVkF1 + 3);
    altF4.altContext = true;
    framework->HandleMessage(altF4);
    framework->HandleMessage(MakeMessage(kMessageKeyDown, kVkEscape));
    // Both keys are turned into a close that passes through the callback again inside
    // HandleMessage, which gives two entries for one key press.
    EXPECT_EQ((std::vector<TMessageKind>{kMessageSysKeyDown, kMessageClose, kMessageKeyDown, kMessageClose}),
        s_seen);
    TWindowMessage message;
    // The callback stopped the default handling of the close, so nothing was posted to the queue.
    EXPECT_FALSE(framework->GetMessageSource().PeekMessage(message, false));

    // Escape may be left alone.
    s_seen.clear();
    // The second flag governs Escape: with it off, the key still reaches the callback but no close
    // follows.
    framework->SetHotkeyHandling(false, false, true);
    framework->HandleMessage(MakeMessage(kMessageKeyDown, kVkEscape));
    EXPECT_EQ(std::vector<TMessageKind>{kMessageKeyDown}, s_seen);
}

TEST_F(TAppFrameworkTest, ThePauseKeyFreezesTheFrameworkTime)
{
    MakeDevice();
    framework->HandleMessage(MakeMessage(kMessageKeyDown, kVkPause));
    framework->Render3DEnvironment();
    framework->Render3DEnvironment();
    // Exactly zero, with no tolerance: a paused frame still calls move but passes no time at all.
    EXPECT_EQ(0.0f, lastElapsed);
}

TEST_F(TAppFrameworkTest, OnAFixedStepEveryFrameMovesTheTimeByTheStepAndPauseStillFreezesIt)
{
    MakeDevice();
    EXPECT_FALSE(framework->IsOnFixedStep());
    framework->RunOnFixedStep(20);
    EXPECT_TRUE(framework->IsOnFixedStep());
    for (int frame = 1; frame <= 3; ++frame) {
        framework->Render3DEnvironment();
        // The step is given in milliseconds and reported in seconds, 20 as 0.02, however long the
        // frame really took. The counter grows by the same step: 20, 40, 60.
        EXPECT_FLOAT_EQ(0.02f, lastElapsed);
        EXPECT_EQ(std::uint64_t(20 * frame), framework->GetSteppedMilliseconds());
    }
    framework->HandleMessage(MakeMessage(kMessageKeyDown, kVkPause));
    framework->Render3DEnvironment();
    EXPECT_EQ(0.0f, lastElapsed);
    // A paused frame adds nothing to the counter, so it stays at 60.
    EXPECT_EQ(60u, framework->GetSteppedMilliseconds());

    // The same key lifts the pause, so the frame below runs with the time moving again.
    framework->HandleMessage(MakeMessage(kMessageKeyDown, kVkPause));
    framework->RunOnFixedStep(0);
    EXPECT_FALSE(framework->IsOnFixedStep());
    framework->Render3DEnvironment();
    // Leaving the fixed step neither clears the counter nor lets frames on the ordinary clock add
    // to it.
    EXPECT_EQ(60u, framework->GetSteppedMilliseconds());
}

TEST_F(TAppFrameworkTest, FullScreenGrabsThePointerWhenAskedAndLeavesShortcutsAlone)
{
    MakeDevice();
    framework->SetCursorSettings(true, true);
    framework->SetShortcutKeySettings(true, true);
    // The grab asked for above is only remembered while the device is windowed; the switch to full
    // screen puts it into effect.
    EXPECT_FALSE(state->pointerGrab);
    TDeviceSettings settings = framework->GetDeviceSettings();
    settings.windowed = false;
    int got = 0;
    ASSERT_TRUE(framework->CreateDeviceFromSettings(settings, got));
    EXPECT_TRUE(state->pointerGrab);
    EXPECT_FALSE(state->keyboardGrab);
    // Turning the first flag off takes hold at once in full screen, without another device change.
    framework->SetShortcutKeySettings(false, true);
    EXPECT_TRUE(state->keyboardGrab);
}

TEST_F(TAppFrameworkTest, PointerPositionsAreInBackBufferPixels)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 60;
    framework->GetMessageSource().AddSdlEvent(motion);
    TWindowMessage message;
    ASSERT_TRUE(framework->GetMessageSource().PeekMessage(message, true));
    // The event's 100, 60 comes out as 50, 30: with this fake, two window units make one
    // back-buffer pixel.
    EXPECT_EQ(50, framework->GetPointerPosition().x);
    EXPECT_EQ(30, framework->GetPointerPosition().y);
}

// The display-mode change over the framework.
class TDisplayModeTest : public TAppFrameworkTest {
protected:
    // The hooks write to the same trace as the backend and the callbacks, so a test can see where
    // Change calls them in relation to the device steps.
    bool Change(int width, int height, bool fullScreen, bool keepAspect, int samples)
    {
        TDisplayModeHooks hooks;
        hooks.setTargetSize = [this](int w, int h) {
            state->trace.push_back("target " + std::to_string(w) + "x" + std::to_string(h));
        };
        hooks.invalidateRenderStates = [this] { state->trace.push_back("invalidate"); };
        return TDisplayMode::Change(
            *framework, display, width, height, fullScreen, keepAspect, samples, hooks);
    }

    // Filled in by Change and kept for the whole test, so a second Change starts from what the
    // first one left.
    TDisplayState display;
};

TEST_F(TDisplayModeTest, TheFirstChangeMakesTheTitledWindowAndTheDevice)
{
    // Has to be set before Change, which makes the window and gives it its title.
    SetSetting("windowtitle", "Sudsby");
    EXPECT_TRUE(Change(800, 600, false, true, 0));
    EXPECT_EQ(TString("Sudsby"), state->title);
    // The target size is set twice, before the device is made and again once it has been reset and
    // the render states invalidated.
    EXPECT_EQ((TTrace{"window 640x480", "target 800x600", "modify", "create device 0", "acceptable",
                  "created", "reset 800x600", "invalidate", "target 800x600"}),
        state->trace);
    EXPECT_TRUE(state->settings.windowed);
    EXPECT_EQ(0, state->settings.presentInterval);
    EXPECT_EQ(800, display.displayWidth);
    // The aspect flag is recorded but leaves the back buffer of a window at the size asked for.
    EXPECT_EQ(800, display.backBufferWidth);
    EXPECT_EQ(600, display.backBufferHeight);
    EXPECT_TRUE(display.keepAspect);
}

TEST_F(TDisplayModeTest, TheDefaultTitleAndVsyncInAWindowWhenAsked)
{
    SetSetting("vsyncwinmode", "1");
    EXPECT_TRUE(Change(800, 600, false, false, 0));
    EXPECT_EQ(TString("Veltgrove Application"), state->title);
    // A window otherwise gets an interval of 0, as in the test before; the setting raises it to 1.
    EXPECT_EQ(1, state->settings.presentInterval);
}

TEST_F(TDisplayModeTest, FullScreenWithTheAspectFlagTakesTheDesktopShape)
{
    EXPECT_TRUE(Change(800, 600, true, true, 0));
    EXPECT_FALSE(state->settings.windowed);
    // Full screen gets the interval of 1 without the "vsyncwinmode" setting.
    EXPECT_EQ(1, state->settings.presentInterval);
    // The height of 600 is kept and the width follows a 16:9 desktop: 600 * 16 / 9 = 1066.7, cut
    // to 1066. The display size stays at the 800 asked for.
    EXPECT_EQ(1066, display.backBufferWidth);
    EXPECT_EQ(600, display.backBufferHeight);
    EXPECT_EQ(800, display.displayWidth);

    // Without the flag the picture is stretched.
    EXPECT_TRUE(Change(800, 600, true, false, 0));
    EXPECT_EQ(800, display.backBufferWidth);
}

TEST_F(TDisplayModeTest, AWindowThatDoesNotFitIsForcedToFullScreen)
{
    state->desktopWidth = 1280;
    state->desktopHeight = 1024;
    EXPECT_TRUE(Change(1280, 1024, false, true, 0));
    // A client area as large as the desktop leaves no room for the frame, so the request for a
    // window is overruled. The back buffer keeps its size because the desktop has the same shape.
    EXPECT_FALSE(state->settings.windowed);
    EXPECT_EQ(1280, display.backBufferWidth);
    EXPECT_EQ(1024, display.backBufferHeight);

    TFrameMetrics noFrame;
    noFrame.edgeWidth = noFrame.edgeHeight = noFrame.frameWidth = noFrame.frameHeight = noFrame.captionHeight
        = 0;
    // With no frame the whole 1280x1024 desktop is free, and 1279x1023 lies strictly inside it.
    // The same framework goes back from full screen to a window here.
    framework->SetFrameMetrics(noFrame);
    EXPECT_TRUE(Change(1279, 1023, false, true, 0));
    EXPECT_TRUE(state->settings.windowed);
}

TEST_F(TDisplayModeTest, MissingSamplesAreTriedDownToNone)
{
    state->maxSamples = 0;
    EXPECT_TRUE(Change(800, 600, false, false, 6));
    // The entry carries the sample count asked for, so the list shows the attempts in order. The
    // other entries, such as "modify", are filtered out.
    EXPECT_EQ((TTrace{"create device 6", "create device 4", "create device 2", "create device 0"}), [&] {
        TTrace creates;
        for (const std::string& line : state->trace) {
            // Searching from position 0 only makes this a test for the start of the line.
            if (line.rfind("create device", 0) == 0) {
                creates.push_back(line);
            }
        }
        return creates;
    }());
    EXPECT_EQ(0, framework->GetDeviceSettings().multisampleSamples);
}

TEST_F(TDisplayModeTest, AWindowThatCannotBeMadePostsQuitWithMinusOne)
{
    state->windowFails = true;
    EXPECT_FALSE(Change(800, 600, false, false, 0));
    TWindowMessage message;
    ASSERT_TRUE(framework->GetMessageSource().PeekMessage(message, true));
    EXPECT_EQ(kMessageQuit, message.kind);
    // The main loop returns the value of the quit message it takes, so this -1 would become its
    // result.
    EXPECT_EQ(-1, message.value);
}

} // namespace
} // namespace Velt
