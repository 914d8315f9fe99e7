/*
 * The test owns the Events list and each double keeps a reference to it, so the list must outlive
 * them all: several destructors still write to it. Calls whose order matters append a line, while
 * plain getters answer from public fields that a test sets beforehand. FakePlatformData and
 * RecordingNeighbours stand on the two sides of the facade, and the window manager, task and
 * handler doubles report their own deletion. Some neighbour calls also go on to the real base
 * implementation after recording.
 */
#pragma once

// Test doubles around the platform facade: a platform data object with settable state and
// a neighbour set, both writing what they are asked into one shared event list, so that a
// test sees the order in which the facade reaches them.

#include "core/foundation/TGameStateHandler.h"
#include "core/foundation/TMasterVolumeControl.h"
#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TScriptFunctionBinder.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/TTask.h"
#include "core/foundation/TTaskList.h"
#include "core/foundation/TWindowTreeOwner.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VeltTest {

using Events = std::vector<std::string>;

// Names the state of the facade at the moment of an event, for teardown checks.
inline std::string FacadeState()
{
    // Evaluated when the event is written, so the suffix tells whether the facade instance was
    // still registered at that point of the teardown.
    return Velt::TPlatform::GetInstance() != nullptr ? " (facade)" : " (no facade)";
}

class RecordingWindowManager : public Velt::TWindowTreeOwner {
public:
    explicit RecordingWindowManager(Events& events) : m_events(events) {}
    // FakePlatformData holds this object by its concrete type, so deleting it there runs this
    // destructor and leaves the event.
    ~RecordingWindowManager() { m_events.push_back("window manager deleted"); }

private:
    Events& m_events;
};

class RecordingTask : public Velt::TTask {
public:
    RecordingTask(Events& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    // Together with the "ran" event this shows whether a task was run before it was deleted, or
    // deleted without running.
    ~RecordingTask() override { m_events.push_back(m_name + " deleted"); }
    bool Run() override
    {
        m_events.push_back(m_name + " ran");
        return true;
    }

private:
    Events& m_events;
    std::string m_name;
};

class FakePlatformData : public Velt::TPlatformDataInterface {
public:
    explicit FakePlatformData(Events& events)
        : m_events(events),
          m_windowManager(new RecordingWindowManager(events)),
          m_stringTable(new Velt::TStringTable())
    {}
    ~FakePlatformData() override
    {
        // Written first, so a window manager that still exists reports its deletion after this
        // line. A string table deleted here leaves no event; only DeleteStringTable writes one.
        m_events.push_back("platform data deleted" + FacadeState());
        delete m_windowManager;
        delete m_stringTable;
    }

    Velt::TWindowTreeOwner* GetWindowManager() const override { return m_windowManager; }
    void DeleteWindowManager() override
    {
        delete m_windowManager;
        // Cleared so that the destructor does not delete it a second time, and so that
        // GetWindowManager answers null from here on. The event comes from the window manager's
        // own destructor.
        m_windowManager = nullptr;
    }
    Velt::TStringTable* GetStringTable() const override { return m_stringTable; }
    void DeleteStringTable() override
    {
        // Recorded before the delete, with the facade's state at that moment.
        m_events.push_back("string table deleted" + FacadeState());
        delete m_stringTable;
        m_stringTable = nullptr;
    }
    Velt::TTaskList& GetTaskList() override { return m_taskList; }
    Velt::TMersenneTwister& GetRandom() override { return m_random; }

    std::uint32_t GetSystemMilliseconds() const override { return now; }
    std::uint32_t GetStartTime() const override { return startTime; }

    Velt::TString GetCommandLine() const override { return commandLine; }
    bool IsEmbedded() const override { return embedded; }
    Velt::TString GetUserDataFolder() const override { return userFolder; }
    Velt::TString GetCommonDataFolder() const override { return commonFolder; }
    Velt::TString GetDesktopFolder() const override { return desktopFolder; }
    Velt::TString GetGameName() const override { return "Test Game"; }
    Velt::TString GetVersionText() const override { return "1.2.3.4"; }
    void SetBuildTag() override
    {
        m_events.push_back("SetBuildTag");
        // Stores a real setting, so a test can read the tag back and also see, from the event
        // above, when it was set.
        Velt::SetSetting("buildtag", "TestInternal");
    }
    void OnSettingChanged(const Velt::TString& key, const Velt::TString& value) override
    {
        m_events.push_back(std::string("setting ") + key.c_str() + "=" + value.c_str());
    }

    void PostQuit(int exitCode) override { m_events.push_back("quit " + std::to_string(exitCode)); }
    void SetDialogBoxMode(bool on) override
    {
        m_events.push_back(on ? "dialog box mode on" : "dialog box mode off");
    }

    Velt::TString GetClipboardText() override { return clipboard; }
    bool SetClipboardText(const Velt::TString& text) override
    {
        // A refused copy leaves the old clipboard text in place, as a test can check through the
        // clipboard field.
        if (!clipboardWorks) {
            return false;
        }
        clipboard = text;
        return true;
    }
    bool StartProgram(const std::vector<Velt::TString>& arguments) override
    {
        // Holds the arguments of the latest call only. They are kept even when programStarts makes
        // the call fail, so a test can inspect a failed start too.
        started.clear();
        for (const Velt::TString& argument : arguments) {
            started.push_back(argument.c_str());
        }
        return programStarts;
    }

    bool IsCursorVisible() const override { return cursorVisible; }
    // Only stores the wish and writes no event. ApplyCursorVisibility reports the value held when
    // it is called: set to false and then applied, it gives "cursor hidden".
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    void ApplyCursorVisibility() override
    {
        m_events.push_back(cursorVisible ? "cursor shown" : "cursor hidden");
    }
    void SetCursorImage(const std::shared_ptr<Velt::TTexture>& texture, int hotX, int hotY) override
    {
        // The shared pointer keeps the texture alive for as long as the fake holds it, which
        // matters to a test that counts its owners.
        cursorTexture = texture;
        cursorHotX = hotX;
        cursorHotY = hotY;
    }
    bool ApplyCursorImage() override
    {
        m_events.push_back("cursor image applied");
        // The event is written whatever deviceCursor says, so a test can play both outcomes of the
        // same call.
        return deviceCursor;
    }

    void GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const override
    {
        width = displayWidth;
        height = displayHeight;
        // The parameter hides the field of the same name; without this-> the line would assign the
        // parameter to itself.
        keepAspect = this->keepAspect;
        samples = this->samples;
    }
    void RecordWindowedSize(int width, int height) override
    {
        m_events.push_back("windowed size " + std::to_string(width) + "x" + std::to_string(height));
    }
    bool IsFrameworkFullScreen() const override { return fullScreen; }
    bool FitsDesktop(int width, int height) const override
    {
        // Both sides must be strictly smaller. On the default 1920x1080 desktop, 1919x1079 fits,
        // but 1920x1080 and 1919x1080 do not.
        return width < desktopWidth && height < desktopHeight;
    }
    bool ChangeDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples) override
    {
        // For a window of 1024x768 with aspect kept and 4 samples the event reads "change display
        // mode 1024x768 window aspect samples 4".
        m_events.push_back("change display mode " + std::to_string(width) + "x" + std::to_string(height)
            + (fullScreen ? " full" : " window") + (keepAspect ? " aspect" : "") + " samples "
            + std::to_string(samples));
        // A failed change is recorded but alters no field. A successful one takes over fullScreen
        // and samples only; displayWidth, displayHeight and keepAspect keep what the test gave
        // them.
        if (displayWorks) {
            this->fullScreen = fullScreen;
            this->samples = samples;
        }
        return displayWorks;
    }

    // Time stands still unless a test changes this field, so elapsed times come out exact.
    std::uint32_t now = 0;
    std::uint32_t startTime = 0;
    Velt::TString commandLine;
    bool embedded = false;
    Velt::TString userFolder = "/fake/user";
    Velt::TString commonFolder = "/fake/common";
    Velt::TString desktopFolder = "/fake/desktop/";
    Velt::TString clipboard;
    bool clipboardWorks = true;
    std::vector<std::string> started;
    bool programStarts = true;
    bool cursorVisible = true;
    std::shared_ptr<Velt::TTexture> cursorTexture;
    int cursorHotX = 0;
    int cursorHotY = 0;
    bool deviceCursor = true;
    int displayWidth = 800;
    int displayHeight = 600;
    bool keepAspect = false;
    int samples = 4;
    bool fullScreen = true;
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    bool displayWorks = true;

private:
    Events& m_events;
    // Owned as raw pointers because the facade can have either deleted early; null means already
    // gone.
    RecordingWindowManager* m_windowManager;
    Velt::TStringTable* m_stringTable;
    Velt::TTaskList m_taskList;
    Velt::TMersenneTwister m_random;
};

class RecordingHandler : public TGameStateHandler {
public:
    RecordingHandler(Events& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    ~RecordingHandler() override { m_events.push_back(m_name + " deleted"); }
    bool OnSetState(const char* key, const char* value) override
    {
        // Key and value are appended to a string, so neither may be null.
        m_events.push_back(m_name + " set " + key + "=" + value);
        // Compares the characters, not the pointers. The event above is written for refused keys
        // as well, so a test sees which handlers were asked.
        return takes == key;
    }
    const char* FilterState(const char* /*key*/, const char* value) override
    {
        if (!appends) {
            return value;
        }
        // Kept in a member because the caller gets a bare pointer: a local string would be gone on
        // return. The pointer holds until the next filtering call or the handler's end. With
        // appends set, "5" becomes "5!".
        m_filtered = std::string(value) + "!";
        return m_filtered.c_str();
    }
    bool QueryRestartMode() override
    {
        m_events.push_back(m_name + " asked restart");
        return restart;
    }
    bool QueryJumpToMenu() override { return jumpToMenu; }
    bool QueryMuteGame() override { return mute; }
    void Shutdown() override
    {
        // Recorded before the base call, so any event that call leads to comes later in the list.
        m_events.push_back(m_name + " shut down");
        TGameStateHandler::Shutdown();
    }

    std::string takes;
    bool appends = false;
    bool restart = false;
    bool jumpToMenu = false;
    bool mute = false;

private:
    Events& m_events;
    std::string m_name;
    std::string m_filtered;
};

class RecordingNeighbours : public Velt::TPlatformNeighbours {
public:
    explicit RecordingNeighbours(Events& events) : m_events(events) {}

    void CreateAssetManager() override { m_events.push_back("CreateAssetManager"); }
    void CreateMainScript(Velt::TWindowTreeOwner& windowManager) override
    {
        m_events.push_back("CreateMainScript");
        // Remembered only as an address for GetMainScriptBinder to compare with; the window
        // manager is not owned here.
        mainScriptOwner = &windowManager;
    }
    Velt::TString MakeMachineId() override
    {
        m_events.push_back("MakeMachineId");
        // A constant, so that anything built from the machine id is the same on every run and
        // computer.
        return "MACHINEIDMACHINE";
    }
    bool ShouldPostMetrics(bool fetch) override
    {
        // The two texts let a test tell a fetching query from a plain one; the answer is
        // postMetrics for both.
        m_events.push_back(fetch ? "ShouldPostMetrics fetch" : "ShouldPostMetrics");
        return postMetrics;
    }
    TGameStateHandler* CreateMetricsHandler() override
    {
        m_events.push_back("CreateMetricsHandler");
        // No pointer to the new handler is kept, so whoever receives it must delete it; "metrics
        // handler deleted" shows that this happened.
        return new RecordingHandler(m_events, "metrics handler");
    }
    void BuildFileRegistry() override
    {
        m_events.push_back("BuildFileRegistry");
        // Off by default, so a test sees the call without the real registry being built; setting
        // the flag runs the base version too.
        if (buildRealRegistry) {
            Velt::TPlatformNeighbours::BuildFileRegistry();
        }
    }
    void MarkStringTableLoaded(Velt::TWindowTreeOwner& windowManager) override
    {
        // Leaves no event, so a test checks the call through this pointer, which is null until
        // then.
        stringTableOwner = &windowManager;
    }
    void RegisterOggDataSource() override { m_events.push_back("RegisterOggDataSource"); }
    void ReleaseFinishedLoads() override { m_events.push_back("ReleaseFinishedLoads"); }
    void SetNoFlipCenter() override { m_events.push_back("SetNoFlipCenter"); }
    void PrepareDisplayModeChange() override { m_events.push_back("PrepareDisplayModeChange"); }
    void EnsureRootScreen(int width, int height) override
    {
        m_events.push_back("EnsureRootScreen " + std::to_string(width) + "x" + std::to_string(height));
    }
    void ApplyDisplayMode(int width, int height) override
    {
        m_events.push_back("ApplyDisplayMode " + std::to_string(width) + "x" + std::to_string(height));
    }
    // The binder belongs to the main script, so only its window manager offers it.
    Velt::TScriptFunctionBinder* GetMainScriptBinder(Velt::TWindowTreeOwner& windowManager) override
    {
        // Before CreateMainScript the remembered owner is null and matches no window manager, so
        // the result is null even when a binder has been set.
        return &windowManager == mainScriptOwner ? scriptBinder : nullptr;
    }
    Velt::TMasterVolumeControl* GetMasterVolumeControl() override { return masterVolume; }
    unsigned GetPortalPausedTime() override { return portalPausedTime; }
    bool IsRenderDeviceReady() override { return deviceReady; }
    void FreeSilhouetteBuffers() override { m_events.push_back("FreeSilhouetteBuffers"); }
    void DestroyVectorDrawing() override { m_events.push_back("DestroyVectorDrawing"); }
    void StopLoader() override { m_events.push_back("StopLoader"); }
    void DeleteAssetManager() override { m_events.push_back("DeleteAssetManager" + FacadeState()); }
    void DestroyRenderer() override { m_events.push_back("DestroyRenderer"); }
    void DestroySoundManager() override
    {
        m_events.push_back("DestroySoundManager" + FacadeState());
        // The base version runs after the event, whose suffix therefore describes the facade
        // before that work starts.
        Velt::TPlatformNeighbours::DestroySoundManager();
    }
    void SendExitMetrics() override { m_events.push_back("SendExitMetrics"); }
    void ClearFileRegistry() override
    {
        // Must be read before the base call below, to report how things stood on entry. It looks
        // at one setting only: when "gamename" is missing, GetSetting hands back the default and
        // the event gains " (settings empty)".
        bool settingsEmpty = Velt::GetSetting("gamename", "<absent>") == "<absent>";
        m_events.push_back(std::string("ClearFileRegistry") + (settingsEmpty ? " (settings empty)" : ""));
        Velt::TPlatformNeighbours::ClearFileRegistry();
    }

    // The window managers that received the main script and the string-table flag.
    Velt::TWindowTreeOwner* mainScriptOwner = nullptr;
    Velt::TWindowTreeOwner* stringTableOwner = nullptr;
    // This pointer and masterVolume are lent by the test: nothing here deletes them, so they must
    // stay valid while the facade may ask for them.
    Velt::TScriptFunctionBinder* scriptBinder = nullptr;
    Velt::TMasterVolumeControl* masterVolume = nullptr;
    unsigned portalPausedTime = 0;
    bool deviceReady = false;
    bool postMetrics = false;
    bool buildRealRegistry = false;

private:
    Events& m_events;
};

} // namespace VeltTest
