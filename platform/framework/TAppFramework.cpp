/*
 * Drives one window and its graphics device through a backend and turns their life into callbacks.
 * CreateDeviceFromSettings resets the existing device or builds a new one, and created, reset,
 * lost and destroyed callbacks follow that path in pairs tracked by m_deviceObjectsReset. MainLoop
 * hands control to TMainLoop, which comes back through the client methods at the end: messages go
 * to HandleMessage, frames to Render3DEnvironment. A frame first deals with a lost device, then
 * moves time, renders and presents. Full-screen state and frame rate depend on the settings, so
 * ApplyGrabs and ApplyFramePacing run again whenever their inputs change here.
 */
#include "platform/framework/TAppFramework.h"

#include "core/foundation/KeyCodes.h"
#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "platform/framework/TSdlGlBackend.h"

#include <chrono>

namespace Velt {

namespace {

TAppFramework* g_instance = nullptr;

// While the device is lost or the window minimised, the loop waits this long for an
// event instead of spinning.
constexpr int kIdleWaitMilliseconds = 50;
constexpr int kVkF4 = kVkF1 + 3;

// The steady clock does not run backwards, so the unsigned subtraction in AdvanceTime cannot wrap.
std::uint64_t NowMicroseconds()
{
    using namespace std::chrono;
    return std::uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TAppFramework::TAppFramework(std::unique_ptr<TDeviceBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<TSdlGlBackend>()), m_pacer(&NowMicroseconds)
{
    g_instance = this;
}

TAppFramework::~TAppFramework()
{
    // Release comes before the instance is cleared, so lost and destroyed callbacks that run from
    // here can still reach the framework through GetInstance.
    Release();
    // A framework constructed later has already taken the pointer over, and it must not be cleared
    // under that one.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

TAppFramework* TAppFramework::GetInstance()
{
    return g_instance;
}

// Callback and context are replaced together, as in the setters below. A null callback switches
// the hook off, because the slots are tested before use; here that means every device is accepted.
// Setting a hook late does not replay earlier events, so device hooks belong before the device is
// created.
void TAppFramework::SetCallbackDeviceAcceptable(TDeviceAcceptableCallback callback, void* context)
{
    m_deviceAcceptable = {callback, context};
}

void TAppFramework::SetCallbackModifyDeviceSettings(TModifyDeviceSettingsCallback callback, void* context)
{
    m_modifySettings = {callback, context};
}

void TAppFramework::SetCallbackDeviceCreated(TDeviceCallback callback, void* context)
{
    m_deviceCreated = {callback, context};
}

void TAppFramework::SetCallbackDeviceReset(TDeviceCallback callback, void* context)
{
    m_deviceReset = {callback, context};
}

void TAppFramework::SetCallbackDeviceLost(TNotifyCallback callback, void* context)
{
    m_deviceLost = {callback, context};
}

void TAppFramework::SetCallbackDeviceDestroyed(TNotifyCallback callback, void* context)
{
    m_deviceDestroyed = {callback, context};
}

void TAppFramework::SetCallbackFrameMove(TFrameCallback callback, void* context)
{
    m_frameMove = {callback, context};
}

void TAppFramework::SetCallbackFrameRender(TFrameCallback callback, void* context)
{
    m_frameRender = {callback, context};
}

void TAppFramework::SetCallbackMsgProc(TMessageProcedure callback, void* context)
{
    m_msgProc = {callback, context};
}

void TAppFramework::SetCallbackTimeUntilTask(TTimeQuery callback, void* context)
{
    m_timeUntilTask = {callback, context};
}

// Widened to 64 bits before multiplying: 5 ms gives 5000, while 5,000,000 ms gives 5,000,000,000,
// which 32 bits could not hold.
std::uint64_t TAppFramework::GetMicrosecondsUntilTaskDue()
{
    if (m_timeUntilTask.callback == nullptr) {
        return 0;
    }
    return std::uint64_t(m_timeUntilTask.callback(m_timeUntilTask.context)) * 1000;
}

void TAppFramework::SetCallbackProcessEvents(TNotifyCallback callback, void* context)
{
    m_processEvents = {callback, context};
}

void TAppFramework::SetCallbackDeviceLostFlagSet(TNotifyCallback callback, void* context)
{
    m_deviceLostFlagSet = {callback, context};
}

void TAppFramework::SetHotkeyHandling(bool altEnter, bool escapeQuits, bool pauseToggles)
{
    m_altEnter = altEnter;
    m_escapeQuits = escapeQuits;
    m_pauseToggles = pauseToggles;
}

bool TAppFramework::IsAltEnterHandlingOn() const
{
    return m_altEnter;
}

void TAppFramework::SetCursorSettings(bool /*showInFullScreen*/, bool clipInFullScreen)
{
    m_clipCursorInFullScreen = clipInFullScreen;
    // Takes effect at once on an existing device. Without one only the flag is kept, and
    // CreateNewDevice applies it later.
    ApplyGrabs();
}

void TAppFramework::SetShortcutKeySettings(bool allowInFullScreen, bool allowInWindow)
{
    m_allowShortcutsInFullScreen = allowInFullScreen;
    m_allowShortcutsInWindow = allowInWindow;
    ApplyGrabs();
}

bool TAppFramework::CreateWindow(const TString& title, int clientWidth, int clientHeight)
{
    // An existing window is kept as it is; the new title and size are ignored and the call still
    // succeeds.
    if (m_backend->HasWindow()) {
        return true;
    }
    return m_backend->CreateWindow(title, clientWidth, clientHeight);
}

bool TAppFramework::HasWindow() const
{
    return m_backend->HasWindow();
}

bool TAppFramework::CreateDeviceFromSettings(const TDeviceSettings& settings, int& samplesGot)
{
    samplesGot = 0;
    // The modify callback works on a copy, so a refusal leaves the caller's settings and the
    // current device untouched, with samplesGot at 0.
    TDeviceSettings wanted = settings;
    if (m_modifySettings.callback != nullptr
        && !m_modifySettings.callback(wanted, m_modifySettings.context)) {
        return false;
    }
    if (!m_backend->HasWindow()) {
        return false;
    }
    // The stored count is the one the device got, not the one asked for. If 8 was asked and 4
    // granted, a later request for 4 is a reset, while a request for 8 builds a new device.
    if (m_hasDevice && wanted.multisampleSamples == m_settings.multisampleSamples) {
        if (!ResetExistingDevice(wanted)) {
            return false;
        }
        samplesGot = m_settings.multisampleSamples;
        return true;
    }
    if (m_hasDevice) {
        DestroyExistingDevice();
    }
    return CreateNewDevice(wanted, samplesGot);
}

bool TAppFramework::CreateNewDevice(const TDeviceSettings& settings, int& samplesGot)
{
    TDeviceFeatures caps;
    int got = 0;
    if (!m_backend->CreateDevice(settings, caps, got)) {
        return false;
    }
    // The device must exist before its features can be judged. A refusal destroys it directly in
    // the backend, without lost or destroyed callbacks, since nobody was told of it yet.
    if (m_deviceAcceptable.callback != nullptr
        && !m_deviceAcceptable.callback(caps, settings, m_deviceAcceptable.context)) {
        m_backend->DestroyDevice();
        return false;
    }
    // State is complete before the callbacks run, so they can already query the device and its
    // settings.
    m_hasDevice = true;
    m_caps = caps;
    m_settings = settings;
    m_settings.multisampleSamples = got;
    m_deviceLostFlag = false;
    m_lossPending = false;
    samplesGot = got;
    ApplyGrabs();
    if (!NotifyDeviceCreated() || !NotifyDeviceReset()) {
        // If the created callback failed, only the destroyed callback runs; if the reset callback
        // failed, the lost callback runs before it, because NotifyDeviceReset had already raised
        // its flag.
        DestroyExistingDevice();
        return false;
    }
    return true;
}

bool TAppFramework::ResetExistingDevice(const TDeviceSettings& settings)
{
    // Device objects have to be released before the backend changes the device.
    NotifyDeviceLost();
    if (!m_backend->ResetDevice(settings)) {
        LogMessage("TAppFramework: the device could not take the new display mode");
        // m_settings still holds the previous mode here, so the retry in ResetAfterLoss goes back
        // to that mode and not to the one that failed.
        SetDeviceLost(true);
        return false;
    }
    // A reset does not change the sample count, so the count granted at creation is carried over
    // into the new settings.
    const int samples = m_settings.multisampleSamples;
    m_settings = settings;
    m_settings.multisampleSamples = samples;
    ApplyGrabs();
    return NotifyDeviceReset();
}

void TAppFramework::DestroyExistingDevice()
{
    // Both callbacks run while the backend device still exists, so the engine can release its
    // objects before it goes.
    NotifyDeviceLost();
    NotifyDeviceDestroyed();
    m_backend->DestroyDevice();
    m_hasDevice = false;
    m_deviceLostFlag = false;
    m_lossPending = false;
}

bool TAppFramework::ResetAfterLoss()
{
    // Runs again on each retry, but the engine hears of the loss once, since NotifyDeviceLost does
    // nothing until the next reset notification.
    NotifyDeviceLost();
    if (!m_backend->ResetDevice(m_settings)) {
        return false;
    }
    m_deviceLostFlag = false;
    return NotifyDeviceReset();
}

void TAppFramework::NotifyDeviceLost()
{
    if (!m_deviceObjectsReset) {
        return;
    }
    m_deviceObjectsReset = false;
    if (m_deviceLost.callback != nullptr) {
        m_deviceLost.callback(m_deviceLost.context);
    }
}

void TAppFramework::NotifyDeviceDestroyed()
{
    if (m_deviceDestroyed.callback != nullptr) {
        m_deviceDestroyed.callback(m_deviceDestroyed.context);
    }
}

bool TAppFramework::NotifyDeviceCreated()
{
    if (m_deviceCreated.callback == nullptr) {
        return true;
    }
    return m_deviceCreated.callback(m_backend->GetBackBuffer(), m_deviceCreated.context);
}

bool TAppFramework::NotifyDeviceReset()
{
    // Raised before the callback, so that a reset callback that fails halfway is still answered by
    // a lost callback that can release what it made.
    m_deviceObjectsReset = true;
    // A new mode may show on another display.
    ApplyFramePacing();
    if (m_deviceReset.callback == nullptr) {
        return true;
    }
    return m_deviceReset.callback(m_backend->GetBackBuffer(), m_deviceReset.context);
}

bool TAppFramework::HasDevice() const
{
    return m_hasDevice;
}

const TDeviceSettings& TAppFramework::GetDeviceSettings() const
{
    return m_settings;
}

int TAppFramework::GetBackBufferWidth() const
{
    return m_hasDevice ? m_backend->GetBackBuffer().width : 0;
}

int TAppFramework::GetBackBufferHeight() const
{
    return m_hasDevice ? m_backend->GetBackBuffer().height : 0;
}

bool TAppFramework::IsWindowed() const
{
    return m_settings.windowed;
}

bool TAppFramework::GetDesktopResolution(int adapter, int& width, int& height) const
{
    return m_backend->GetDesktopResolution(adapter, width, height);
}

int TAppFramework::GetAdapterOfPrimaryMonitor() const
{
    // Display 0 stands for the primary monitor, the same index FitsDesktop asks about.
    return 0;
}

const TDeviceFeatures& TAppFramework::GetDeviceFeatures() const
{
    return m_caps;
}

bool TAppFramework::FitsDesktop(int width, int height) const
{
    int desktopWidth = 0;
    int desktopHeight = 0;
    // Without a readable desktop no size fits.
    if (!m_backend->GetDesktopResolution(0, desktopWidth, desktopHeight)) {
        return false;
    }
    return TDisplayModeRules::FitsDesktop(width, height, desktopWidth, desktopHeight, m_frameMetrics);
}

void TAppFramework::SetFrameMetrics(const TFrameMetrics& metrics)
{
    m_frameMetrics = metrics;
}

const TFrameMetrics& TAppFramework::GetFrameMetrics() const
{
    return m_frameMetrics;
}

bool TAppFramework::IsDeviceLost() const
{
    return m_deviceLostFlag;
}

void TAppFramework::SetDeviceLost(bool lost)
{
    m_deviceLostFlag = lost;
    // Runs on each call with true, even when the flag was already set; clearing the flag is
    // silent.
    if (lost && m_deviceLostFlagSet.callback != nullptr) {
        m_deviceLostFlagSet.callback(m_deviceLostFlagSet.context);
    }
}

void TAppFramework::SimulateDeviceLost()
{
    m_lossPending = true;
}

void TAppFramework::SkipPresent()
{
    m_skipPresent = true;
}

void TAppFramework::HoldDeviceLoss(bool hold)
{
    m_lossHeld = hold;
}

void TAppFramework::SetDialogBoxMode(bool on)
{
    m_dialogBoxMode = on;
}

bool TAppFramework::IsDialogBoxMode() const
{
    return m_dialogBoxMode;
}

TSdlMessageSource& TAppFramework::GetMessageSource()
{
    return m_source;
}

void TAppFramework::SetMessageSource(TMessageSource* source)
{
    m_loopSource = source;
}

void TAppFramework::StartTimer(std::uint32_t periodMilliseconds)
{
    m_source.StartTimer(periodMilliseconds);
}

void TAppFramework::PostQuit(int exitCode)
{
    m_source.PostQuit(exitCode);
}

int TAppFramework::MainLoop()
{
    // The queue is chosen once on entry, so SetMessageSource has no effect on a loop that is
    // already running.
    TMessageSource& source = m_loopSource != nullptr ? *m_loopSource : m_source;
    ApplyFramePacing();
    m_exitCode = TMainLoop::Run(source, *this, &m_pacer);
    return m_exitCode;
}

void TAppFramework::RunOnFixedStep(std::uint32_t milliseconds)
{
    // Stored before ApplyFramePacing, which reads it to decide whether pacing applies.
    m_fixedStepMilliseconds = milliseconds;
    ApplyFramePacing();
}

void TAppFramework::SetFramePacing(bool on)
{
    m_framePacing = on;
    ApplyFramePacing();
}

void TAppFramework::ApplyFramePacing()
{
    // A fixed step has no wall-clock time to keep to.
    if (!m_framePacing || IsOnFixedStep()) {
        // Rate 0 turns the pacer's beat off.
        m_pacer.SetRate(0);
        return;
    }
    const int displayRate = m_backend->GetRefreshRate();
    m_pacer.SetRate(displayRate > 0 ? displayRate : TFramePacer::kDefaultRate);
}

void TAppFramework::AdvanceTime(double& time, float& elapsed)
{
    const std::uint64_t now = NowMicroseconds();
    // The first frame has no predecessor and gets 0 seconds. Later ones get the difference: 16,667
    // microseconds give 0.016667 s.
    double seconds = m_timeStarted ? double(now - m_lastTicks) / 1e6 : 0.0;
    m_timeStarted = true;
    // Updated during a pause too, so the paused span is not added in one jump when time resumes.
    m_lastTicks = now;
    if (IsOnFixedStep()) {
        // Replaces the measured time, on the first frame as well. With a step of 20 ms, five
        // unpaused frames move m_time by 0.1 s and m_steppedMilliseconds by 100.
        seconds = double(m_fixedStepMilliseconds) / 1000.0;
    }
    if (m_timePaused) {
        seconds = 0.0;
    } else if (IsOnFixedStep()) {
        m_steppedMilliseconds += m_fixedStepMilliseconds;
    }
    m_time += seconds;
    time = m_time;
    elapsed = float(seconds);
}

void TAppFramework::Render3DEnvironment()
{
    if (!m_hasDevice) {
        return;
    }
    if (m_deviceLostFlag) {
        // A held loss skips the reset attempt altogether. Otherwise each frame tries again, with
        // the wait between failed attempts.
        if (m_lossHeld || !ResetAfterLoss()) {
            m_source.WaitForEvents(kIdleWaitMilliseconds);
            return;
        }
    }
    if (m_backend->IsMinimized()) {
        m_source.WaitForEvents(kIdleWaitMilliseconds);
        return;
    }
    double time = 0.0;
    float elapsed = 0.0f;
    AdvanceTime(time, elapsed);
    if (m_frameMove.callback != nullptr) {
        m_frameMove.callback(time, elapsed, m_frameMove.context);
    }
    m_backend->BeginFrame();
    // Cleared just before the render callback, so only a SkipPresent made while rendering counts
    // for this frame.
    m_skipPresent = false;
    if (m_frameRender.callback != nullptr) {
        m_frameRender.callback(time, elapsed, m_frameRender.context);
    }
    // A pending loss outranks a skipped present; otherwise a frame that drew nothing would put the
    // simulated loss off.
    if (m_skipPresent && !m_lossPending) {
        return;
    }
    if (m_lossPending) {
        m_lossPending = false;
        // The loss takes the place of the present, and the next frame finds the flag and tries the
        // reset.
        SetDeviceLost(true);
        return;
    }
    m_backend->Present();
}

void TAppFramework::ClearBackBuffer(float red, float green, float blue, float alpha)
{
    if (m_hasDevice && !m_deviceLostFlag) {
        m_backend->ClearBackBuffer(red, green, blue, alpha);
    }
}

void TAppFramework::HandleMessage(const TWindowMessage& message)
{
    bool noFurtherProcessing = false;
    if (m_msgProc.callback != nullptr) {
        m_msgProc.callback(message, &noFurtherProcessing, m_msgProc.context);
    }
    if (!noFurtherProcessing) {
        DefaultHandling(message);
    }
}

void TAppFramework::DefaultHandling(const TWindowMessage& message)
{
    switch (message.kind) {
    case kMessageClose:
    case kMessageEndRequest:
        PostQuit(0);
        break;
    case kMessageKeyDown:
        if (message.value == kVkEscape && m_escapeQuits) {
            // Sent through HandleMessage and not straight to PostQuit, so the engine's message
            // procedure sees the close and can stop it with noFurtherProcessing. Alt+F4 below
            // takes the same way.
            HandleMessage(MakeMessage(kMessageClose));
        } else if (message.value == kVkPause && m_pauseToggles) {
            // Frames keep running while paused; they get an elapsed time of 0 and an unchanged
            // total.
            m_timePaused = !m_timePaused;
        }
        break;
    case kMessageSysKeyDown:
        // Alt+F4 asks to close the window, as the window system's menu would.
        if (message.altContext && message.value == kVkF4) {
            HandleMessage(MakeMessage(kMessageClose));
        }
        break;
    default:
        break;
    }
}

int TAppFramework::GetExitCode() const
{
    return m_exitCode;
}

void TAppFramework::Shutdown(int exitCode)
{
    if (m_shutDown) {
        return;
    }
    SetSetting(TSettingKeys::kShutdown, "1");
    // Exit code 0 leaves the code recorded by MainLoop in place.
    if (exitCode != 0) {
        m_exitCode = exitCode;
    }
    Release();
}

void TAppFramework::Release()
{
    if (m_shutDown) {
        return;
    }
    // Set before the callbacks run, so a Shutdown called from one of them returns at once instead
    // of releasing twice.
    m_shutDown = true;
    if (m_hasDevice) {
        DestroyExistingDevice();
    }
    m_backend->DestroyWindow();
}

TPoint TAppFramework::GetPointerPosition() const
{
    return m_backend->WindowToBackBuffer(m_source.GetPointerPosition());
}

TPoint TAppFramework::BackBufferToWindow(TPoint point) const
{
    return m_backend->BackBufferToWindow(point);
}

int TAppFramework::GetKeyFlags() const
{
    return m_source.GetKeyFlags();
}

void TAppFramework::CapturePointer(bool capture)
{
    m_backend->CapturePointer(capture);
}

void TAppFramework::FocusWindow()
{
    m_backend->FocusWindow();
}

bool TAppFramework::TrackHover()
{
    return m_source.TrackHover();
}

bool TAppFramework::TrackLeave()
{
    return m_source.TrackLeave();
}

void TAppFramework::ApplyGrabs()
{
    if (!m_hasDevice) {
        return;
    }
    // With the default flags, full screen takes the shortcut keys and leaves the pointer free, and
    // a window takes neither. The pointer is never confined in windowed mode.
    const bool fullScreen = !m_settings.windowed;
    const bool grabKeyboard = fullScreen ? !m_allowShortcutsInFullScreen : !m_allowShortcutsInWindow;
    m_backend->SetGrabs(fullScreen && m_clipCursorInFullScreen, grabKeyboard);
}

void TAppFramework::ProcessPlatformEvents()
{
    if (m_processEvents.callback != nullptr) {
        m_processEvents.callback(m_processEvents.context);
    }
}

void TAppFramework::DispatchMessage(const TWindowMessage& message)
{
    HandleMessage(message);
}

void TAppFramework::RenderFrame()
{
    Render3DEnvironment();
}

} // namespace Velt
