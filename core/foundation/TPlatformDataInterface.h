#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TMersenneTwister;
class TStringTable;
class TTaskList;
class TTexture;
class TWindowTreeOwner;

// What the platform facade (TPlatform) needs of the operating-system object behind it.
// The platform layer implements it (TPlatformData); the engine never sees the operating
// system's types. One object per process, made before the facade and deleted last by the
// facade's teardown.
class TPlatformDataInterface {
public:
    TPlatformDataInterface() = default;
    TPlatformDataInterface(const TPlatformDataInterface&) = delete;
    TPlatformDataInterface& operator=(const TPlatformDataInterface&) = delete;
    virtual ~TPlatformDataInterface();

    // Engine objects owned by the data object. The facade's teardown deletes them in its
    // own order through the Delete calls, which also clear the pointers. The facade hands
    // the window manager to its neighbours and never uses it itself.
    virtual TWindowTreeOwner* GetWindowManager() const = 0;
    virtual void DeleteWindowManager() = 0;
    virtual TStringTable* GetStringTable() const = 0;
    virtual void DeleteStringTable() = 0;
    // The per-frame task list.
    virtual TTaskList& GetTaskList() = 0;
    // The engine's random generator (reseeded by the facade at start-up).
    virtual TMersenneTwister& GetRandom() = 0;

    // The system's millisecond tick (wrapping at 32 bits) and its value at start-up.
    virtual std::uint32_t GetSystemMilliseconds() const = 0;
    virtual std::uint32_t GetStartTime() const = 0;

    // The command line given at start-up.
    virtual TString GetCommandLine() const = 0;
    // Running inside a host window ("-wnd=", "--axtest").
    virtual bool IsEmbedded() const = 0;
    virtual TString GetUserDataFolder() const = 0;
    virtual TString GetCommonDataFolder() const = 0;
    virtual TString GetDesktopFolder() const = 0;
    virtual TString GetGameName() const = 0;
    virtual TString GetVersionText() const = 0;
    // The setting "buildtag" = the internal name.
    virtual void SetBuildTag() = 0;
    // The reactions to settings that concern the platform ("viewportscale", ...).
    virtual void OnSettingChanged(const TString& key, const TString& value) = 0;

    // Empty when there is no clipboard or it holds no text.
    virtual TString GetClipboardText() = 0;
    // False when the clipboard cannot take the text.
    virtual bool SetClipboardText(const TString& text) = 0;
    // Ends the main loop with the exit code once the current message is handled; nothing
    // when no main loop runs.
    virtual void PostQuit(int exitCode) = 0;
    // Dialog-box mode: windows of their own (a browser, message boxes) are shown over the
    // game's window and repainted whenever the game becomes active again.
    virtual void SetDialogBoxMode(bool on) = 0;
    // Starts a program with an argument vector (the first element names the program, found
    // through PATH when it has no "/"), without a shell and without waiting for it.
    virtual bool StartProgram(const std::vector<TString>& arguments) = 0;

    // The cursor state is stored here and applied to the device cursor on request; the
    // stored image is applied again after every device reset.
    virtual bool IsCursorVisible() const = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void ApplyCursorVisibility() = 0;
    virtual void SetCursorImage(const std::shared_ptr<TTexture>& texture, int hotX, int hotY) = 0;
    // Makes the stored image (or, without one, the standard arrow) the device cursor;
    // false when there is no device cursor to change.
    virtual bool ApplyCursorImage() = 0;

    // The game's size of the current display mode, its aspect flag and the device's
    // anti-aliasing sample count (0 without multisampling or without a device).
    virtual void GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const = 0;
    // Records a window size as the display and back-buffer size (before going windowed).
    virtual void RecordWindowedSize(int width, int height) = 0;
    // Whether the application framework runs full screen (false without a window).
    virtual bool IsFrameworkFullScreen() const = 0;
    // Whether a window of that client size fits the desktop.
    virtual bool FitsDesktop(int width, int height) const = 0;
    // Creates the window and device or changes their mode; false when that failed.
    virtual bool ChangeDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples) = 0;
};

} // namespace Velt
