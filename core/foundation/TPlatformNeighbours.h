#pragma once

#include "core/foundation/TString.h"

class TGameStateHandler;

namespace Velt {

class TAssetManager;
class TMasterVolumeControl;
class TScriptFunctionBinder;
class TTextureData;
class TWindowTreeOwner;

// The calls that the platform facade and the game-state bridge make into the other
// subsystems: the window system and its main script, metrics, the file registry, sound,
// the portal bridge, the renderer and its loader. The facade makes them in a fixed order
// while it starts, changes the display mode and ends; this class is where each one meets
// its subsystem.
//
// This base does what the foundation can do by itself (machine identifier, file registry)
// and nothing else: it creates no script, no metrics handler and no texture data, has no
// asset manager, renderer or sound output, and reports no portal pause. The platform
// layer's TEngineNeighbours reaches the other subsystems. The graphics objects it hands
// out (asset manager, texture data) are only passed on by the foundation, never used
// there. Tests derive from the class to watch the order. Main thread only.
class TPlatformNeighbours {
public:
    TPlatformNeighbours() = default;
    TPlatformNeighbours(const TPlatformNeighbours&) = delete;
    TPlatformNeighbours& operator=(const TPlatformNeighbours&) = delete;
    virtual ~TPlatformNeighbours();

    // Start-up.
    // The asset manager exists from the start of the facade to the end of its teardown.
    virtual void CreateAssetManager();
    // Creates the main script object and hands it to the window manager, which owns it.
    virtual void CreateMainScript(TWindowTreeOwner& windowManager);
    virtual TString MakeMachineId();
    // Whether usage metrics may be posted; fetch asks the server for the post settings.
    virtual bool ShouldPostMetrics(bool fetch);
    // A new handler for the game-state registry, which takes ownership; null for none.
    virtual TGameStateHandler* CreateMetricsHandler();
    // Registers the built-in memory files, then builds the file registry.
    virtual void BuildFileRegistry();
    // Tells the window manager that a string table is loaded (labels are string-table keys).
    virtual void MarkStringTableLoaded(TWindowTreeOwner& windowManager);
    virtual void RegisterOggDataSource();
    // Releases the loads that the background loader finished (starts the loader thread).
    virtual void ReleaseFinishedLoads();
    // Sprite flips swap corners in place (the setting "noflipcenter").
    virtual void SetNoFlipCenter();

    // Display mode changes: before the window and device change, and after.
    virtual void PrepareDisplayModeChange();
    virtual void EnsureRootScreen(int width, int height);
    virtual void ApplyDisplayMode(int width, int height);

    // While the facade runs.
    // The binder of the main script that the window manager owns; null when the script
    // offers none. The game-state bridge publishes its script functions through it.
    virtual TScriptFunctionBinder* GetMainScriptBinder(TWindowTreeOwner& windowManager);
    // The sound output's master volume, which the game-state bridge mutes; null while
    // there is no sound output.
    virtual TMasterVolumeControl* GetMasterVolumeControl();
    // The time, in milliseconds, that a portal host has kept the game paused; the engine
    // timer subtracts it.
    virtual unsigned GetPortalPausedTime();
    // The asset manager; null outside the span from CreateAssetManager to DeleteAssetManager.
    virtual TAssetManager* GetAssetManager();
    // False while there is no renderer or its device is lost.
    virtual bool IsRenderDeviceReady();
    // New texture data on the renderer's device for a texture class, which owns it; null
    // when there is none to make.
    virtual TTextureData* CreateTextureData();

    // Teardown.
    virtual void FreeSilhouetteBuffers();
    virtual void DestroyVectorDrawing();
    virtual void StopLoader();
    virtual void DestroyRenderer();
    virtual void DestroySoundManager();
    virtual void DeleteAssetManager();
    virtual void SendExitMetrics();
    virtual void ClearFileRegistry();
};

} // namespace Velt
