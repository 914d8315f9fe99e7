#pragma once

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "core/foundation/TTaskList.h"
#include "platform/TSingleInstanceLock.h"
#include "core/ui/TWindowManager.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace Velt {

// The Linux object behind the platform facade: one per process, made by the engine main
// before anything else of the engine and deleted last by the facade. It owns the engine's
// top-level objects (window manager, string table), the per-frame task list and the random
// generator, keeps the program's folders and names and the display state, and holds the
// single-instance lock, so that only one copy runs on a user's profiles, from whatever
// program folder it starts.
class TPlatformData : public TPlatformDataInterface {
public:
    // The show command has no meaning on Linux. Unless allowMultiple, a second start on the same per-user
    // data folder asks the running copy to show its window and ends the process at once with exit code 0.
    TPlatformData(const char* commandLine, int showCommand, bool allowMultiple);
    ~TPlatformData() override;

    // The folder step of start-up: the per-user, all-users and desktop folders (left in
    // the program folder when embedded without "-pq="), "-wd=", and the settings
    // "userdata", "commondata" and "workingdir".
    void SetupFolders(const TString& gameName);

    // The running program's path, lower-cased (ASCII), without "/", "\" and ":". Two
    // copies installed in different folders get different names.
    const TString& GetInstanceName() const;
    // The name of the single-instance lock: the game name made a name as the instance name
    // is. Set only when the lock is taken.
    const TString& GetLockName() const;
    // The instance name + "_WNDCLASS".
    TString GetWindowClassName() const;
    // The main loop asks this each frame: true when a later start asked to see the window.
    bool TakeRaiseRequest();
    // Where the single-instance lock lives: the per-user data folder, with the player's
    // profiles that it guards. Copies in two program folders, or started with different
    // runtime folders (a su shell, cron, ssh), meet the same lock; two users, or one user with
    // two data folders, do not. Empty when there is no per-user data folder.
    static TString GetLockFolder();
    // The instance name of a program path.
    static TString MakeInstanceName(const TString& programPath);
    // The lock name (see GetLockName).
    static TString MakeLockName();

    void SetEmbedded(bool embedded);
    void SetTestHost(bool testHost);
    bool IsTestHost() const;
    // The host window given with "-wnd=".
    void SetHostWindow(unsigned long window);
    unsigned long GetHostWindow() const;

    // Whether dialog-box mode was ever switched off.
    bool IsDialogBoxModeSwitchedOff() const;

    // Writes the display scale and returns whether it applies (only when embedded).
    bool GetDisplayScale(float& scale) const;
    // Where the game's drawing area sits inside a larger back buffer; (0, 0) when the back
    // buffer is smaller.
    TPoint GetCenteringOffset() const;
    void SetBackBufferSize(int width, int height);
    // The program's version: Linux programs carry no version resource, so it is the
    // "version" of the settings file (empty without one).
    void ReadFileVersion();
    TString GetAssetFolder() const;

    // TPlatformDataInterface
    TWindowManager* GetWindowManager() const override;
    void DeleteWindowManager() override;
    TStringTable* GetStringTable() const override;
    void DeleteStringTable() override;
    TTaskList& GetTaskList() override;
    TMersenneTwister& GetRandom() override;
    std::uint32_t GetSystemMilliseconds() const override;
    std::uint32_t GetStartTime() const override;
    TString GetCommandLine() const override;
    bool IsEmbedded() const override;
    TString GetUserDataFolder() const override;
    TString GetCommonDataFolder() const override;
    TString GetDesktopFolder() const override;
    TString GetGameName() const override;
    TString GetVersionText() const override;
    void SetBuildTag() override;
    // "memorymax" and "viewportscale"; "collectdxspecs", "stopdxspecs" and "dumpdxspecs"
    // switch the existing renderer's resource statistics on and off and report them;
    // "getspecs" stores the device report (DeviceReport.h) as "specs". "collectspecs" needs
    // no reaction: the report reads the system's facts itself when it is made.
    void OnSettingChanged(const TString& key, const TString& value) override;
    // Through the process's application framework (nothing without one).
    void PostQuit(int exitCode) override;
    // The framework's dialog-box flag; the graphics device needs no change for it.
    void SetDialogBoxMode(bool on) override;
    TString GetClipboardText() override;
    bool SetClipboardText(const TString& text) override;
    bool StartProgram(const std::vector<TString>& arguments) override;
    bool IsCursorVisible() const override;
    void SetCursorVisible(bool visible) override;
    void ApplyCursorVisibility() override;
    void SetCursorImage(const std::shared_ptr<TTexture>& texture, int hotX, int hotY) override;
    bool ApplyCursorImage() override;
    // The stored cursor image and hot spot (null: the system arrow).
    const std::shared_ptr<TTexture>& GetCursorImage(int& hotX, int& hotY) const;
    void GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const override;
    void RecordWindowedSize(int width, int height) override;
    bool IsFrameworkFullScreen() const override;
    bool FitsDesktop(int width, int height) const override;
    bool ChangeDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples) override;

private:
    void EnforceSingleInstance();

    TString m_commandLine;
    bool m_embedded = false;
    bool m_testHost = false;
    unsigned long m_hostWindow = 0;
    float m_displayScale = 1.0f;

    bool m_cursorVisible = true;
    std::shared_ptr<TTexture> m_cursorTexture;
    int m_cursorHotX = 0;
    int m_cursorHotY = 0;

    TString m_assetFolder;
    TString m_programFolder;
    TString m_exePath;
    TString m_userDataFolder;
    TString m_commonDataFolder;
    TString m_desktopFolder;
    TString m_startupFolder;
    std::uint32_t m_startTime = 0;

    TWindowManager* m_windowManager = nullptr;
    TStringTable* m_stringTable = nullptr;
    TMersenneTwister m_random;
    TTaskList m_taskList;

    bool m_keepAspect = false;
    int m_displayWidth = 0;
    int m_displayHeight = 0;
    int m_backBufferWidth = 0;
    int m_backBufferHeight = 0;

    bool m_dialogBoxModeOff = false;

    TString m_gameName;
    TString m_versionText;
    TString m_internalName;
    TString m_instanceName;
    TString m_lockName;
    TSingleInstanceLock m_instanceLock;
};

// The seed of the runtime library's generator (TRand15) for a system tick: the tick times
// 8627, kept to 32 bits, modulo 104729.
std::uint32_t RuntimeRandomSeed(std::uint32_t milliseconds);
// Seeds TRand15 with the seed of the system tick (the tick of GetSystemMilliseconds).
void SeedRuntimeRandom();

// Seeds the runtime library's generator, then makes the data object (a TPlatformData or
// the program's kind of it) from the arguments; null when it cannot be allocated.
template <typename TData, typename... TArguments>
TData* CreatePlatformData(TArguments&&... arguments)
{
    SeedRuntimeRandom();
    return new (std::nothrow) TData(std::forward<TArguments>(arguments)...);
}

} // namespace Velt
