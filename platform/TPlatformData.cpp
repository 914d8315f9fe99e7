/*
 * Keeps the process-wide state behind the platform facade on Linux: folders, names, display sizes,
 * cursor and the top-level engine objects. The constructor reads the settings, takes the
 * single-instance lock and points the data folders at the program folder; SetupFolders later
 * replaces those folders and publishes them as settings. Display and cursor setters mostly store
 * values, which the Apply methods or the getters use afterwards. Calls that need SDL first check
 * that its video subsystem is up and otherwise fail quietly. The seed functions at the end run
 * before the object is made.
 */
#include "platform/TPlatformData.h"

#include "core/foundation/Log.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/StartUpProblems.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TRand15.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FilePaths.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/TRendererImpl.h"
#include "core/ui/text/FontCache.h"
#include "platform/DeviceReport.h"
#include "platform/ProcessLauncher.h"
#include "platform/framework/TAppFramework.h"

#include <SDL.h>

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>
#include <vector>

namespace Velt {

namespace {

// Sizes both the buffers and the capacity passed with them, so the two must keep using the same
// constant.
const int kFolderCapacity = PATH_MAX;

// Whole milliseconds of the monotonic clock, which changes to the wall clock do not move: 12 s and
// 345678901 ns give 12345. The result is cut to 32 bits and wraps after about 49.7 days, so
// compare two ticks by unsigned subtraction, not by size.
std::uint32_t ReadMonotonicMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint32_t(std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u);
}

TString ReadProgramPath()
{
    return TString(Os::ExecutablePath().c_str());
}

// A folder function's result; empty when it failed.
TString AppDataFolder(bool common, const TString& gameName)
{
    std::vector<char> buffer(kFolderCapacity);
    if (GetAppDataFolder(common, gameName.c_str(), buffer.data(), kFolderCapacity) != 0) {
        return TString();
    }
    return TString(buffer.data());
}

// The per-user data folder; when there is none the user learns which folder failed and
// why, since the log would have gone there.
TString UserDataFolder(const TString& gameName)
{
    TString failure;
    TString folder = FindUserDataFolder(gameName.c_str(), failure);
    if (folder.IsEmpty())
        ReportStartUpProblem(
            TString::Format("ERROR: no per-user data folder: %s; no log file will be written", failure));
    return folder;
}

// Empty when the lookup fails; SetupFolders then puts the user data folder in its place.
TString DesktopFolder()
{
    std::vector<char> buffer(kFolderCapacity);
    if (GetDesktopFolder(buffer.data(), kFolderCapacity) != 0) {
        return TString();
    }
    return TString(buffer.data());
}

// Takes off one slash at most: "/home/a/" becomes "/home/a", and an empty folder stays as it is.
void RemoveOneTrailingSlash(TString& folder)
{
    int length = folder.Length();
    if (length > 0 && folder.CharAt(length - 1) == '/') {
        folder.Erase(length - 1, 1);
    }
}

// This copy ends without a window, so the user is told where the game went.
void ReportSecondCopy(bool raised)
{
    const TString gameName = GetSetting(TSettingKeys::kGameName, TSettingKeys::kDefaultGameName);
    if (raised) {
        ReportStartUpProblem(TString::Format(
            "%s is already running: the running copy was brought to the front; this copy ends", gameName));
        return;
    }
    ReportStartUpProblem(TString::Format(
        "%s is already running, but the running copy did not answer the request to come to the front; "
        "this copy ends",
        gameName));
}

// May be asked before SDL has been started; the answer is then false.
bool IsVideoReady()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

TPlatformData::TPlatformData(const char* commandLine, int /*showCommand*/, bool allowMultiple)
    : m_commandLine(commandLine != nullptr ? commandLine : "")
{
    m_windowManager = new TWindowManager();
    m_stringTable = new TStringTable();

    // These come from the settings, so the settings must be filled in before this object is made.
    m_programFolder = GetSetting(TSettingKeys::kProgramDir, "");
    m_exePath = GetSetting(TSettingKeys::kExePath, "");
    m_startupFolder = GetSetting(TSettingKeys::kStartupDir, "");

    m_instanceName = MakeInstanceName(ReadProgramPath());
    if (!allowMultiple) {
        // EnforceSingleInstance reads m_lockName, so the name has to be set first. With
        // allowMultiple it stays empty and no lock is tried.
        m_lockName = MakeLockName();
        EnforceSingleInstance();
    }

    // No separator is added, so the program folder has to end with a slash: "/opt/game/" gives
    // "/opt/game/assets/".
    m_assetFolder = m_programFolder + "assets/";
    m_startTime = ReadMonotonicMilliseconds();
    // Starting values only. They remain in force until SetupFolders runs, and after it too when
    // the game is embedded without "-pq=".
    m_userDataFolder = m_programFolder;
    m_commonDataFolder = m_programFolder;
    m_desktopFolder = m_programFolder;
    ReadFileVersion();
    m_internalName = GetSetting(TSettingKeys::kInternalName, TSettingKeys::kDefaultInternalName);
    m_gameName = GetSetting(TSettingKeys::kGameName, TSettingKeys::kDefaultGameName);
}

// The facade has deleted the window manager and the string table before; they are deleted
// here only when the object ends without a facade.
TPlatformData::~TPlatformData()
{
    // Members are destroyed only after this body, so without the reset the texture reference would
    // outlive the window manager and the font tables.
    m_cursorTexture.reset();
    // DeleteWindowManager and DeleteStringTable set their pointers to null, which makes these two
    // deletes do nothing after them.
    delete m_windowManager;
    delete m_stringTable;
    DeleteFontTables();
}

// For example "/opt/Velt/Game" becomes "optveltgame". With the separators gone the result can
// serve as a single name.
TString TPlatformData::MakeInstanceName(const TString& programPath)
{
    TString name = programPath;
    name.MakeLower();
    for (const char* separator : {"/", "\\", ":"}) {
        name.Replace(separator, "", TStringSearchFlags::kAll);
    }
    return name;
}

// Reads the setting instead of m_gameName: the method is static, and the constructor calls it
// before m_gameName is filled.
TString TPlatformData::MakeLockName()
{
    return MakeInstanceName(GetSetting(TSettingKeys::kGameName, TSettingKeys::kDefaultGameName));
}

TString TPlatformData::GetLockFolder()
{
    return AppDataFolder(false, GetSetting(TSettingKeys::kGameName, TSettingKeys::kDefaultGameName));
}

// Nothing else of the engine exists yet, so a second copy simply ends.
void TPlatformData::EnforceSingleInstance()
{
    TString folder = GetLockFolder();
    // Only kHeldElsewhere ends the process. In the other two cases the constructor carries on,
    // with or without a lock.
    switch (m_instanceLock.Acquire(folder, m_lockName)) {
    case TSingleInstanceLock::TResult::kAcquired:
        return;
    case TSingleInstanceLock::TResult::kHeldElsewhere:
        ReportSecondCopy(TSingleInstanceLock::RequestRaise(folder, m_lockName));
        // _exit skips the exit handlers, static destructors and the flushing of stdio buffers, so
        // buffered output, such as the message just reported, would be lost without this flush.
        std::fflush(nullptr);
        _exit(0);
    case TSingleInstanceLock::TResult::kUnavailable:
        ReportStartUpProblem(
            TString::Format("Warning: no single-instance lock in '%s'; another copy may run", folder));
        return;
    }
}

void TPlatformData::SetupFolders(const TString& gameName)
{
    // Only an embedded run without "-pq=" keeps the constructor's folders. A stand-alone run looks
    // them up whatever the switch says.
    bool keepProgramFolder = m_embedded && !TCommandLine::HasSwitch(m_commandLine.c_str(), "-pq=");
    if (!keepProgramFolder) {
        m_userDataFolder = UserDataFolder(gameName);
        // Never the user folder itself, even when the common folder is not available:
        // its files would be registered and loaded twice.
        m_commonDataFolder = AppDataFolder(true, gameName);
        m_desktopFolder = DesktopFolder();
        // The copy is made before the slashes are trimmed below, and the desktop folder itself is
        // not trimmed.
        if (m_desktopFolder.IsEmpty()) {
            m_desktopFolder = m_userDataFolder;
        }
    }
    // Needed for the kept program folder as well, since that one ends with a slash for the sake of
    // the asset folder.
    RemoveOneTrailingSlash(m_userDataFolder);
    RemoveOneTrailingSlash(m_commonDataFolder);

    if (TCommandLine::HasSwitch(m_commandLine.c_str(), "-wd=")) {
        TString folder = TCommandLine::GetSwitchFolder(m_commandLine.c_str(), "-wd=");
        LogMessage(TString::Format("Switching current directory to: %s", folder));
        if (chdir(folder.c_str()) != 0) {
            // errno is read straight after chdir, before another call can change it. A failed
            // change is reported, and start-up goes on in the old directory.
            const std::error_code error(errno, std::generic_category());
            ReportStartUpProblem(TString::Format(
                "ERROR: cannot change the current directory to: %s: %s", folder, error.message().c_str()));
        }
    }

    // Stored last, so that readers of the settings see the final, trimmed folders. The working
    // folder setting gets the asset folder, whatever "-wd=" said.
    SetSetting(TSettingKeys::kUserData, m_userDataFolder);
    SetSetting(TSettingKeys::kCommonData, m_commonDataFolder);
    SetSetting(TSettingKeys::kWorkingDir, m_assetFolder);
}

const TString& TPlatformData::GetInstanceName() const
{
    return m_instanceName;
}

const TString& TPlatformData::GetLockName() const
{
    return m_lockName;
}

TString TPlatformData::GetWindowClassName() const
{
    return m_instanceName + "_WNDCLASS";
}

bool TPlatformData::TakeRaiseRequest()
{
    return m_instanceLock.TakeRaiseRequest();
}

void TPlatformData::SetEmbedded(bool embedded)
{
    m_embedded = embedded;
}

void TPlatformData::SetTestHost(bool testHost)
{
    m_testHost = testHost;
}

bool TPlatformData::IsTestHost() const
{
    return m_testHost;
}

void TPlatformData::SetHostWindow(unsigned long window)
{
    m_hostWindow = window;
}

unsigned long TPlatformData::GetHostWindow() const
{
    return m_hostWindow;
}

bool TPlatformData::GetDisplayScale(float& scale) const
{
    // Written even when the answer is false, so callers must look at the return value before using
    // the scale.
    scale = m_displayScale;
    return m_embedded;
}

// Half the spare room on each axis: a 1920x1080 back buffer around an 800x600 display gives (560,
// 240). One negative axis zeroes both: 1024x500 around 800x600 would give (112, -50), so the
// result is (0, 0).
TPoint TPlatformData::GetCenteringOffset() const
{
    int x = (m_backBufferWidth - m_displayWidth) / 2;
    int y = (m_backBufferHeight - m_displayHeight) / 2;
    if (x < 0 || y < 0) {
        return TPoint(0, 0);
    }
    return TPoint(x, y);
}

// RecordWindowedSize overwrites these values, so a larger back buffer must be set after it, not
// before.
void TPlatformData::SetBackBufferSize(int width, int height)
{
    m_backBufferWidth = width;
    m_backBufferHeight = height;
}

void TPlatformData::ReadFileVersion()
{
    m_versionText = GetSetting(TSettingKeys::kVersion, "");
}

TString TPlatformData::GetAssetFolder() const
{
    return m_assetFolder;
}

TWindowManager* TPlatformData::GetWindowManager() const
{
    return m_windowManager;
}

// The pointer stays set during Shutdown, so code running then can still get the manager through
// GetWindowManager. It is cleared after the delete, and a second call does nothing.
void TPlatformData::DeleteWindowManager()
{
    if (m_windowManager != nullptr) {
        m_windowManager->Shutdown();
    }
    delete m_windowManager;
    m_windowManager = nullptr;
}

TStringTable* TPlatformData::GetStringTable() const
{
    return m_stringTable;
}

void TPlatformData::DeleteStringTable()
{
    delete m_stringTable;
    m_stringTable = nullptr;
}

TTaskList& TPlatformData::GetTaskList()
{
    return m_taskList;
}

TMersenneTwister& TPlatformData::GetRandom()
{
    return m_random;
}

// Uses the same clock as GetStartTime, so the unsigned difference of the two is the running time.
std::uint32_t TPlatformData::GetSystemMilliseconds() const
{
    return ReadMonotonicMilliseconds();
}

std::uint32_t TPlatformData::GetStartTime() const
{
    return m_startTime;
}

TString TPlatformData::GetCommandLine() const
{
    return m_commandLine;
}

bool TPlatformData::IsEmbedded() const
{
    return m_embedded;
}

TString TPlatformData::GetUserDataFolder() const
{
    return m_userDataFolder;
}

TString TPlatformData::GetCommonDataFolder() const
{
    return m_commonDataFolder;
}

TString TPlatformData::GetDesktopFolder() const
{
    return m_desktopFolder;
}

TString TPlatformData::GetGameName() const
{
    return m_gameName;
}

TString TPlatformData::GetVersionText() const
{
    return m_versionText;
}

// Uses the internal name read in the constructor; a later change of that setting does not show
// here.
void TPlatformData::SetBuildTag()
{
    SetSetting(TSettingKeys::kBuildTag, m_internalName);
}

void TPlatformData::OnSettingChanged(const TString& key, const TString& value)
{
    if (key == TSettingKeys::kMemoryMax) {
        // A value of "512" passes "__MEMORYMAX__=512" to the log.
        InitLog(TString::Format("__MEMORYMAX__=%d", value.ToInt()).c_str());
    } else if (key == TSettingKeys::kViewportScale) {
        // Only stored; GetDisplayScale hands it out on request.
        m_displayScale = value.ToFloat();
    } else if (key == TSettingKeys::kGetSpecs) {
        // The key written here has no branch in this method, so storing the report cannot start
        // another one.
        SetSetting(TSettingKeys::kSpecs, CollectDeviceSpecs());
    } else if (key == TSettingKeys::kCollectDxSpecs) {
        // Without a back end the request is dropped, not remembered: statistics asked for too
        // early stay off until the setting changes again. The two branches below work the same
        // way.
        if (TRendererImpl* backEnd = FindBackEnd()) {
            backEnd->EnableResourceStats(true);
        }
    } else if (key == TSettingKeys::kStopDxSpecs) {
        if (TRendererImpl* backEnd = FindBackEnd()) {
            backEnd->EnableResourceStats(false);
        }
    } else if (key == TSettingKeys::kDumpDxSpecs) {
        if (TRendererImpl* backEnd = FindBackEnd()) {
            backEnd->ReportResourceStats();
        }
    }
}

void TPlatformData::PostQuit(int exitCode)
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->PostQuit(exitCode);
    }
}

// Only the flag: other windows show over the OpenGL window, full screen too, without
// any call to the graphics device.
void TPlatformData::SetDialogBoxMode(bool on)
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->SetDialogBoxMode(on);
    }
    // Stays set once set: switching the mode on again does not clear it, and it is recorded even
    // without a framework.
    if (!on) {
        m_dialogBoxModeOff = true;
    }
}

bool TPlatformData::IsDialogBoxModeSwitchedOff() const
{
    return m_dialogBoxModeOff;
}

// The clipboard belongs to the video subsystem, which the window brings up.
TString TPlatformData::GetClipboardText()
{
    if (!IsVideoReady()) {
        return TString();
    }
    // SDL hands over an allocated string that the caller must release with SDL_free, so the text
    // is copied into the result first. A null becomes an empty text.
    char* text = SDL_GetClipboardText();
    TString result(text != nullptr ? text : "");
    SDL_free(text);
    return result;
}

bool TPlatformData::SetClipboardText(const TString& text)
{
    // SDL returns 0 for success. Before the video subsystem is up the text is dropped and the
    // answer is false.
    return IsVideoReady() && SDL_SetClipboardText(text.c_str()) == 0;
}

bool TPlatformData::StartProgram(const std::vector<TString>& arguments)
{
    return StartDetachedProgram(arguments);
}

bool TPlatformData::IsCursorVisible() const
{
    return m_cursorVisible;
}

// Changes only the stored flag; the pointer on screen follows at the next ApplyCursorVisibility.
void TPlatformData::SetCursorVisible(bool visible)
{
    m_cursorVisible = visible;
}

void TPlatformData::ApplyCursorVisibility()
{
    // A call made too early has no effect but keeps the flag, so call again once the window is up.
    if (IsVideoReady()) {
        SDL_ShowCursor(m_cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Shares ownership, which keeps the texture alive until another image replaces it or this object
// ends. Nothing changes on screen until the image is applied.
void TPlatformData::SetCursorImage(const std::shared_ptr<TTexture>& texture, int hotX, int hotY)
{
    m_cursorTexture = texture;
    m_cursorHotX = hotX;
    m_cursorHotY = hotY;
}

// Image cursors are made by the renderer's device, which this object has none of (the
// engine main's data object applies them); the system arrow is SDL's default cursor.
bool TPlatformData::ApplyCursorImage()
{
    // False tells the caller that no cursor was set, either because an image is stored or because
    // video is not ready.
    if (m_cursorTexture || !IsVideoReady()) {
        return false;
    }
    SDL_SetCursor(SDL_GetDefaultCursor());
    return true;
}

const std::shared_ptr<TTexture>& TPlatformData::GetCursorImage(int& hotX, int& hotY) const
{
    hotX = m_cursorHotX;
    hotY = m_cursorHotY;
    return m_cursorTexture;
}

void TPlatformData::GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const
{
    width = m_displayWidth;
    height = m_displayHeight;
    keepAspect = m_keepAspect;
    samples = 0;
}

// Makes both sizes equal, so GetCenteringOffset gives (0, 0) until SetBackBufferSize reports a
// different buffer.
void TPlatformData::RecordWindowedSize(int width, int height)
{
    m_displayWidth = width;
    m_displayHeight = height;
    m_backBufferWidth = width;
    m_backBufferHeight = height;
}

// ChangeDisplayMode of this class refuses every change, so it has no full-screen state to report.
bool TPlatformData::IsFrameworkFullScreen() const
{
    return false;
}

bool TPlatformData::FitsDesktop(int width, int height) const
{
    SDL_DisplayMode desktop;
    // The order matters: SDL is asked only when video is up, and the mode is read only after SDL
    // has filled it in. Index 0 is the first display.
    if (!IsVideoReady() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        return false;
    }
    // Strictly larger on both axes: on a 1920x1080 desktop 1280x720 fits, but 1280x1080 and
    // 1920x1080 do not.
    return desktop.w > width && desktop.h > height;
}

bool TPlatformData::ChangeDisplayMode(
    int /*width*/, int /*height*/, bool /*fullScreen*/, bool /*keepAspect*/, int /*samples*/)
{
    LogMessage("TPlatformData::ChangeDisplayMode: this data object has no game window or device");
    return false;
}

// The result lies between 0 and 104728. A tick of 1000 gives 8627000 and the seed 39222. From
// 497852 on the product passes 32 bits and wraps before the modulo: 1000000 leaves 37065408 and
// gives 96071.
std::uint32_t RuntimeRandomSeed(std::uint32_t milliseconds)
{
    return std::uint32_t(milliseconds * 8627u) % 104729u;
}

// Reseeds the one shared generator, so a later call restarts its sequence for everyone using it.
void SeedRuntimeRandom()
{
    TRand15::GetInstance().Seed(RuntimeRandomSeed(ReadMonotonicMilliseconds()));
}

} // namespace Velt
