#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "platform/framework/TDeviceBackend.h"
#include "platform/framework/TDeviceSettings.h"
#include "platform/framework/TDisplayModeRules.h"
#include "platform/framework/TMainLoop.h"
#include "platform/framework/TSdlMessageSource.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Velt {

// The application framework: one window, its graphics device and the main loop. The
// engine registers its device and frame callbacks here; the framework calls them when a
// device is created, reset, lost or destroyed and once per frame, and hands every window
// message to the engine's message procedure before its own handling. Device loss does not
// happen by itself on this platform: SimulateDeviceLost makes the next present report it,
// so that every release and restore path can run. Main thread only.
class TAppFramework : public TMainLoopClient {
public:
    using TDeviceAcceptableCallback
        = bool (*)(const TDeviceFeatures& caps, const TDeviceSettings& settings, void* context);
    using TModifyDeviceSettingsCallback = bool (*)(TDeviceSettings& settings, void* context);
    using TDeviceCallback = bool (*)(const TBackBufferDesc& backBuffer, void* context);
    using TNotifyCallback = void (*)(void* context);
    using TFrameCallback = void (*)(double time, float elapsedSeconds, void* context);
    using TTimeQuery = std::uint32_t (*)(void* context);
    using TMessageProcedure
        = void (*)(const TWindowMessage& message, bool* noFurtherProcessing, void* context);

    static constexpr int kDefaultClientWidth = 640;
    static constexpr int kDefaultClientHeight = 480;

    // The framework over a backend (SDL and OpenGL when null). It becomes the process's
    // framework (GetInstance) until it is destroyed.
    explicit TAppFramework(std::unique_ptr<TDeviceBackend> backend = nullptr);
    ~TAppFramework() override;
    TAppFramework(const TAppFramework&) = delete;
    TAppFramework& operator=(const TAppFramework&) = delete;

    static TAppFramework* GetInstance();
    // The window and device behind the framework.
    TDeviceBackend& GetBackend() { return *m_backend; }

    // Callbacks, each with the context it is given back.
    void SetCallbackDeviceAcceptable(TDeviceAcceptableCallback callback, void* context = nullptr);
    void SetCallbackModifyDeviceSettings(TModifyDeviceSettingsCallback callback, void* context = nullptr);
    void SetCallbackDeviceCreated(TDeviceCallback callback, void* context = nullptr);
    void SetCallbackDeviceReset(TDeviceCallback callback, void* context = nullptr);
    void SetCallbackDeviceLost(TNotifyCallback callback, void* context = nullptr);
    void SetCallbackDeviceDestroyed(TNotifyCallback callback, void* context = nullptr);
    void SetCallbackFrameMove(TFrameCallback callback, void* context = nullptr);
    void SetCallbackFrameRender(TFrameCallback callback, void* context = nullptr);
    void SetCallbackMsgProc(TMessageProcedure callback, void* context = nullptr);
    // Runs before every look at the message queue (the engine drains its deferred events).
    void SetCallbackProcessEvents(TNotifyCallback callback, void* context = nullptr);
    // Runs when the device-lost flag is set (the engine pauses sound until the reset).
    void SetCallbackDeviceLostFlagSet(TNotifyCallback callback, void* context = nullptr);
    // Answers how many milliseconds lie ahead until the engine's next timed task comes due
    // (0 when none): a paced frame is drawn when it does rather than on the beat after.
    void SetCallbackTimeUntilTask(TTimeQuery callback, void* context = nullptr);

    // Hot keys: Alt+Enter toggling is the engine's to do, the framework only keeps the
    // flag; Escape may quit; the Pause key may freeze the framework's time.
    void SetHotkeyHandling(bool altEnter, bool escapeQuits, bool pauseToggles);
    bool IsAltEnterHandlingOn() const;
    // The cursor is shown as the platform's cursor visibility says, in full screen too;
    // only the clipping to the window in full screen is the framework's.
    void SetCursorSettings(bool showInFullScreen, bool clipInFullScreen);
    void SetShortcutKeySettings(bool allowInFullScreen, bool allowInWindow);

    // Window and device.
    bool CreateWindow(
        const TString& title, int clientWidth = kDefaultClientWidth, int clientHeight = kDefaultClientHeight);
    bool HasWindow() const;
    // Creates the device, or changes the existing one (reset, or a new device when the
    // sample count changes). Reports the sample count the device got.
    bool CreateDeviceFromSettings(const TDeviceSettings& settings, int& samplesGot);
    bool HasDevice() const;
    const TDeviceSettings& GetDeviceSettings() const;
    int GetBackBufferWidth() const;
    int GetBackBufferHeight() const;
    bool IsWindowed() const;
    bool GetDesktopResolution(int adapter, int& width, int& height) const;
    int GetAdapterOfPrimaryMonitor() const;
    const TDeviceFeatures& GetDeviceFeatures() const;

    // The fit test with this desktop and the frame metrics (changeable for tests).
    bool FitsDesktop(int width, int height) const;
    void SetFrameMetrics(const TFrameMetrics& metrics);
    const TFrameMetrics& GetFrameMetrics() const;

    // Device loss.
    bool IsDeviceLost() const;
    void SetDeviceLost(bool lost);
    // Test hook: the next present reports the device lost; the frame after it resets the
    // device (unless the loss is held, as while another program owns the screen).
    void SimulateDeviceLost();
    void HoldDeviceLoss(bool hold);
    // Called while rendering a frame that drew nothing: that frame is not presented and the
    // window keeps showing the last frame that was.
    void SkipPresent();

    void SetDialogBoxMode(bool on);
    bool IsDialogBoxMode() const;

    // Messages and the loop.
    TSdlMessageSource& GetMessageSource();
    // Replaces the queue the main loop reads (tests); null goes back to the window's queue.
    void SetMessageSource(TMessageSource* source);
    void StartTimer(std::uint32_t periodMilliseconds);
    // From now on every frame moves the framework's time by exactly milliseconds, however
    // long it took (a repeatable run); 0 goes back to the time that passed.
    void RunOnFixedStep(std::uint32_t milliseconds);
    // Frames drawn on an idle queue keep to the display's refresh rate (60 a second where
    // the display does not tell it), unless pacing is off or the frames run on a fixed step.
    // On from the start; a test run that counts its frames turns it off.
    void SetFramePacing(bool on);
    const TFramePacer& GetFramePacer() const { return m_pacer; }
    // Both may be read on any thread (the engine clock asks them on the sound thread).
    bool IsOnFixedStep() const { return m_fixedStepMilliseconds.load() > 0; }
    // The time the frames moved on the fixed step so far.
    std::uint64_t GetSteppedMilliseconds() const { return m_steppedMilliseconds.load(); }
    void PostQuit(int exitCode);
    // Runs until the quit message; returns and records its exit code.
    int MainLoop();
    // One frame: device-loss handling, frame move, frame render, present.
    void Render3DEnvironment();
    // Clears the whole back buffer of the device (nothing without one).
    void ClearBackBuffer(float red, float green, float blue, float alpha);
    // The window procedure: the engine's message procedure, then the default handling.
    void HandleMessage(const TWindowMessage& message);
    int GetExitCode() const;

    // Releases the device (lost and destroyed callbacks) and the window; the setting
    // "shutdown" is "1" from its start. Runs once; the destructor calls it too.
    void Shutdown(int exitCode = 0);

    // The pointer as the last pointer message left it, in back-buffer pixels.
    TPoint GetPointerPosition() const;
    // The window pixel of a back-buffer pixel (the first, when full screen scales up).
    TPoint BackBufferToWindow(TPoint point) const;
    int GetKeyFlags() const;
    void CapturePointer(bool capture);
    void FocusWindow();
    bool TrackHover();
    bool TrackLeave();

    // TMainLoopClient
    void ProcessPlatformEvents() override;
    void DispatchMessage(const TWindowMessage& message) override;
    void RenderFrame() override;
    std::uint64_t GetMicrosecondsUntilTaskDue() override;

private:
    template <typename TCallback>
    struct TSlot {
        TCallback callback = nullptr;
        void* context = nullptr;
    };

    bool CreateNewDevice(const TDeviceSettings& settings, int& samplesGot);
    bool ResetExistingDevice(const TDeviceSettings& settings);
    void DestroyExistingDevice();
    bool ResetAfterLoss();
    void NotifyDeviceLost();
    void NotifyDeviceDestroyed();
    bool NotifyDeviceCreated();
    bool NotifyDeviceReset();
    void ApplyGrabs();
    void Release();
    void DefaultHandling(const TWindowMessage& message);
    void AdvanceTime(double& time, float& elapsed);
    void ApplyFramePacing();

    std::unique_ptr<TDeviceBackend> m_backend;
    TSdlMessageSource m_source;
    TMessageSource* m_loopSource = nullptr;

    TSlot<TDeviceAcceptableCallback> m_deviceAcceptable;
    TSlot<TModifyDeviceSettingsCallback> m_modifySettings;
    TSlot<TDeviceCallback> m_deviceCreated;
    TSlot<TDeviceCallback> m_deviceReset;
    TSlot<TNotifyCallback> m_deviceLost;
    TSlot<TNotifyCallback> m_deviceDestroyed;
    TSlot<TFrameCallback> m_frameMove;
    TSlot<TFrameCallback> m_frameRender;
    TSlot<TMessageProcedure> m_msgProc;
    TSlot<TNotifyCallback> m_processEvents;
    TSlot<TNotifyCallback> m_deviceLostFlagSet;
    TSlot<TTimeQuery> m_timeUntilTask;

    bool m_altEnter = true;
    bool m_escapeQuits = true;
    bool m_pauseToggles = true;
    bool m_clipCursorInFullScreen = false;
    bool m_allowShortcutsInFullScreen = false;
    bool m_allowShortcutsInWindow = true;

    bool m_hasDevice = false;
    // The reset callback ran since the last lost callback: device objects exist.
    bool m_deviceObjectsReset = false;
    bool m_deviceLostFlag = false;
    bool m_lossPending = false;
    bool m_skipPresent = false;
    bool m_lossHeld = false;
    bool m_dialogBoxMode = false;
    bool m_shutDown = false;
    TDeviceSettings m_settings;
    TDeviceFeatures m_caps;
    TFrameMetrics m_frameMetrics;
    int m_exitCode = 0;

    bool m_timePaused = false;
    bool m_timeStarted = false;
    std::uint64_t m_lastTicks = 0;
    double m_time = 0.0;
    bool m_framePacing = true;
    TFramePacer m_pacer;
    std::atomic<std::uint32_t> m_fixedStepMilliseconds{0};
    std::atomic<std::uint64_t> m_steppedMilliseconds{0};
};

} // namespace Velt
