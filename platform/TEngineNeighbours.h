#pragma once

#include "core/foundation/TPlatformNeighbours.h"

#include <memory>

namespace Velt {

class TAssetManager;
class TStatsOverlay;
class TUiSoundBridge;

// The platform facade's neighbours in the whole engine: the foundation's own calls plus
// the window manager and its main script, the pre-release metrics handler and the usage
// report, the sound manager, the portal bridge, the asset manager and its loader thread,
// the renderer (its device state, its part of display mode changes and teardown, the
// texture data made on its device, the silhouette builder's buffers), and the texture
// flip rule. The window
// manager that the facade passes on must be a TWindowManager. The engine main keeps one
// for the facade's life. Main thread only.
class TEngineNeighbours : public TPlatformNeighbours {
public:
    TEngineNeighbours();
    ~TEngineNeighbours() override;

    // The Lua window script for the window manager (the platform's task list owns it), with
    // the widgets and the engine's own window types registered by name ("XSellWindow").
    void CreateMainScript(TWindowTreeOwner& windowManager) override;
    // A TVistrelHandler.
    TGameStateHandler* CreateMetricsHandler() override;
    // The usage report of ExitMetrics.h: opt-in through "postmetrics", over HTTP.
    bool ShouldPostMetrics(bool fetch) override;
    void SendExitMetrics() override;
    void MarkStringTableLoaded(TWindowTreeOwner& windowManager) override;
    // The main script's binder; null while the window manager has no main script.
    TScriptFunctionBinder* GetMainScriptBinder(TWindowTreeOwner& windowManager) override;
    // Registers the Ogg Vorbis sound data source.
    void RegisterOggDataSource() override;
    // The sound manager singleton; null before it is created and after its deletion.
    TMasterVolumeControl* GetMasterVolumeControl() override;
    // The portal bridge's host-paused total.
    unsigned GetPortalPausedTime() override;
    // Deletes the sound manager singleton, when there is one; the widgets' sound player goes
    // first.
    void DestroySoundManager() override;
    // Installs the widgets' sound player over the sound manager; call once the sound manager
    // exists.
    void InstallUiSounds();

    // The one asset manager, owned here from start-up to teardown.
    void CreateAssetManager() override;
    void DeleteAssetManager() override;
    TAssetManager* GetAssetManager() override;
    // Starts the loader thread on the first call.
    void ReleaseFinishedLoads() override;
    void SetNoFlipCenter() override;
    // The renderer exists before the window and device change, with the vector rasteriser
    // and the frame statistics overlay, and loads that were under way for the old device
    // are redone.
    void PrepareDisplayModeChange() override;
    // The first call makes the one TScreen and gives it to the window manager; every call
    // sizes the screen to the new display.
    void EnsureRootScreen(int width, int height) override;
    // Renderer options "initcache", "width" and "height", and one clip rectangle covering
    // the new screen in place of the last one.
    void ApplyDisplayMode(int width, int height) override;
    // Stops the loader thread and waits for it, then drops its finished jobs here.
    void StopLoader() override;
    // The overlay and the vector rasteriser go first.
    void DestroyRenderer() override;
    void FreeSilhouetteBuffers() override;

    // The existing renderer's device is not lost (no renderer is made for the answer).
    bool IsRenderDeviceReady() override;
    // A TDxTextureData.
    TTextureData* CreateTextureData() override;

private:
    std::unique_ptr<TAssetManager> m_assetManager;
    std::unique_ptr<TStatsOverlay> m_statsOverlay;
    std::unique_ptr<TUiSoundBridge> m_uiSounds;
};

} // namespace Velt
