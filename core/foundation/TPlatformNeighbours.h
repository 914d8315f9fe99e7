#pragma once

#include "core/foundation/TString.h"

class TGameStateHandler;

namespace Velt {

class TWindowScript;

// The calls that the platform facade makes into the other subsystems while it starts,
// changes the display mode and ends: scripting, metrics, the file registry, sound, the
// renderer and its loader. The facade makes them in a fixed order; this class is where
// each one meets its subsystem.
//
// A subsystem that does not exist in this build has nothing to register, release or stop,
// so its calls do nothing here. Tests derive from the class to watch the order.
class TPlatformNeighbours {
public:
    TPlatformNeighbours() = default;
    TPlatformNeighbours(const TPlatformNeighbours&) = delete;
    TPlatformNeighbours& operator=(const TPlatformNeighbours&) = delete;
    virtual ~TPlatformNeighbours();

    // Start-up.
    // The asset manager exists from the start of the facade to the end of its teardown.
    virtual void CreateAssetManager();
    virtual TWindowScript* CreateMainScript();
    virtual TString MakeMachineId();
    // Whether usage metrics may be posted; fetch asks the server for the post settings.
    virtual bool ShouldPostMetrics(bool fetch);
    virtual TGameStateHandler* CreateMetricsHandler();
    // Registers the built-in memory files, then builds the file registry.
    virtual void BuildFileRegistry();
    virtual void RegisterOggDataSource();
    // Releases the loads that the background loader finished (starts the loader thread).
    virtual void ReleaseFinishedLoads();
    // Sprite flips swap corners in place (the setting "noflipcenter").
    virtual void SetNoFlipCenter();

    // Display mode changes: before the window and device change, and after.
    virtual void PrepareDisplayModeChange();
    virtual void EnsureRootScreen(int width, int height);
    virtual void ApplyDisplayMode(int width, int height);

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
