#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TTaskList.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TAssetManager;
class TPlatformDataInterface;
class TPlatformNeighbours;
class TStringTable;
class TTask;
class TTexture;
class TTextureData;
class TWindowTreeOwner;

// The platform facade: the one object through which the engine reaches the platform's
// services (time, random numbers, display mode, cursor, clipboard, web pages) and the
// engine's top-level objects (window manager, string table, task lists). Reached through
// GetInstance, which is null before start-up and after teardown. Main thread only.
class TPlatform {
public:
    // Completes the start-up that needs the settings and folders (settings defaults,
    // random seed, main script, machine identifier, virtual folders, file registry,
    // string tables) and links to the data object, which the facade then owns. The
    // neighbours are the caller's and must outlive the facade; without them the facade
    // makes its own TPlatformNeighbours, which reach only the foundation.
    explicit TPlatform(TPlatformDataInterface* data, TPlatformNeighbours* neighbours = nullptr);
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;
    // Deletes the engine's top-level objects and the data object in a fixed order, then
    // empties the settings store and the file registry.
    ~TPlatform();

    static TPlatform* GetInstance();

    TPlatformDataInterface* GetPlatformData() const;
    // The data object's window manager, for the neighbours; null without a data object.
    TWindowTreeOwner* GetWindowManager() const;
    TStringTable* GetStringTable() const;
    // The engine's asset manager (null where the neighbours have none). The facade only
    // hands it on.
    TAssetManager* GetAssetManager() const;
    // The calls into the other subsystems, also made by the game-state bridge.
    TPlatformNeighbours& GetNeighbours() const;

    // The per-frame task list (run by the window manager's update and draw).
    TTaskList* GetTaskList();
    void AddTask(TTask* task);
    // False when the task is not in the list; deferred while the list runs.
    bool RemoveTask(TTask* task);
    // The list run once after every device reset.
    TTaskList* GetDeviceResetTaskList();
    void AddDeviceResetTask(TTask* task);
    bool RemoveDeviceResetTask(TTask* task);

    // The next output of the engine's MT19937 generator.
    std::uint32_t Random();
    void Sleep(unsigned milliseconds);
    // Ends the main loop with the exit code once the current message is handled.
    void PostQuit(int exitCode);
    // False while there is no renderer or its device is lost.
    bool IsDeviceReady() const;
    // Reported by call sites that ran out of video memory; nothing to do on this platform.
    void OnOutOfVideoMemory();

    void ShowCursor(bool visible);
    // A null texture restores the standard arrow. The image is kept and applied again
    // after every device reset.
    void SetCursorImage(const std::shared_ptr<TTexture>& texture, int hotX, int hotY);
    int GetMouseMode() const;

    // Empty when the clipboard cannot be read or holds no text.
    TString GetClipboardText();
    // Opens a web page with the desktop's browser (or, embedded, with the program named
    // by "-host="). Only "http://" and "https://" addresses of plain URL characters are
    // opened; false (logged) for anything else or when the program cannot be started.
    bool OpenURL(const TString& url);

    // Each pointer may be null.
    void GetDisplayMode(int* width, int* height, bool* fullScreen, bool* keepAspect, int* samples);
    // False when the window or the device could not be set up in that mode.
    bool SetDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples);
    bool IsFullScreen();
    // False, changing nothing, when a window of the current size does not fit the desktop.
    // A change always drops anti-aliasing.
    bool SetFullScreen(bool fullScreen);
    bool IsWindowedAllowed();
    // Windows of their own (a browser, message boxes) shown over the game.
    void SetDialogBoxMode(bool on);

    // The engine time: milliseconds since start-up minus the portal host's pause time.
    std::uint32_t GetTimer() const;

private:
    void RunStartUp();
    void LinkPlatformData();
    void ReseedRandom();
    void CreateMainScript();
    void RegisterMetricsHandler();
    void LoadStringTables();
    void LoadExtraStringTables(const TString& prefix);
    void TearDown();

    TPlatformDataInterface* m_data = nullptr;
    std::unique_ptr<TPlatformNeighbours> m_ownNeighbours;
    TPlatformNeighbours* m_neighbours;
    TTaskList m_deviceResetTasks;
};

// The Lua globals of the facade. Before start-up they give lo, 0, 0 and false.
// lo + a uniform choice of 0 .. hi - lo: RandRange(3, 3) is always 3.
int RandRange(int lo, int hi);
// From 0 up to the largest float below 1.
float RandFloat();
// The float of RandFloat for one 32-bit generator output.
float RandFloatFromBits(std::uint32_t bits);
std::uint32_t GetTimer();
bool StringToClipboard(const TString& text);
// TPlatform::IsDeviceReady of the facade; false before start-up and after teardown.
bool IsRenderDeviceReady();
// New texture data on the renderer's device for a texture class, which owns it (and
// deletes it through TTextureData's virtual destructor); null without a facade or when
// its neighbours make none.
TTextureData* CreateTextureData();

} // namespace Velt
