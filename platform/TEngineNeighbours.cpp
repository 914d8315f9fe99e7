/*
 * Puts the concrete window, sound, asset, loader and renderer classes behind one object, mostly by
 * forwarding to their instances or static functions. The object itself owns the asset manager, the
 * sound bridge and the stats overlay, and creates them in the calls that first need them. The
 * sound player and the renderer receive plain pointers to the last two, so the order of steps in
 * setup and teardown matters.
 */
#include "platform/TEngineNeighbours.h"

#include "core/foundation/TRect.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/TAnimatedFrameLinks.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/effects/TSilhouette.h"
#include "core/model/ContainerFiles.h"
#include "core/services/PortalBridge.h"
#include "core/services/TVistrelHandler.h"
#include "core/services/TXSellWindow.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TScreen.h"
#include "core/ui/TUiSoundPlayer.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/WidgetFactories.h"
#include "core/ui/text/TStatsOverlay.h"
#include "core/ui/text/TVgMiniVecDraw.h"
#include "platform/TUiSoundBridge.h"
#include "platform/http/ExitMetrics.h"

namespace Velt {

TEngineNeighbours::TEngineNeighbours() = default;

// Defined here, where the types held by the smart pointer members are complete, as their deletion
// requires.
TEngineNeighbours::~TEngineNeighbours() = default;

void TEngineNeighbours::CreateMainScript(TWindowTreeOwner& windowManager)
{
    TWindowManager& manager = TWindowManager::From(windowManager);
    manager.SetScript(new TWindowScript());
    // The engine's own window types that scripts create by name.
    RegisterWidgetFactories(manager);
    manager.RegisterWindowFactory("XSellWindow", &TXSellWindow::ClassId);
}

TGameStateHandler* TEngineNeighbours::CreateMetricsHandler()
{
    // No pointer to the new handler is kept here, so the receiver has to look after it.
    return new TVistrelHandler();
}

bool TEngineNeighbours::ShouldPostMetrics(bool fetch)
{
    // The Velt:: prefix is needed: without it the name would find this method again and recurse
    // without end. The other methods that share a name with a free function do the same.
    return Velt::ShouldPostMetrics(fetch);
}

void TEngineNeighbours::SendExitMetrics()
{
    Velt::SendExitMetrics();
}

void TEngineNeighbours::MarkStringTableLoaded(TWindowTreeOwner& windowManager)
{
    TWindowManager::From(windowManager).SetStringTableFlag(true);
}

// Returns null while the window manager has no script.
TScriptFunctionBinder* TEngineNeighbours::GetMainScriptBinder(TWindowTreeOwner& windowManager)
{
    TWindowScript* script = TWindowManager::From(windowManager).GetScript();
    return script != nullptr ? script->GetScriptBinder() : nullptr;
}

TMasterVolumeControl* TEngineNeighbours::GetMasterVolumeControl()
{
    return TSoundManager::GetInstance();
}

void TEngineNeighbours::RegisterOggDataSource()
{
    Velt::RegisterOggDataSource();
}

unsigned TEngineNeighbours::GetPortalPausedTime()
{
    return Velt::GetPortalPausedTime();
}

void TEngineNeighbours::DestroySoundManager()
{
    m_uiSounds.reset();
    // A null instance is fine here, as deleting null does nothing.
    delete TSoundManager::GetInstance();
}

void TEngineNeighbours::InstallUiSounds()
{
    m_uiSounds = std::make_unique<TUiSoundBridge>();
    // The player gets a plain pointer; ownership stays with m_uiSounds.
    TUiSoundPlayer::Install(m_uiSounds.get());
}

void TEngineNeighbours::CreateAssetManager()
{
    // A repeated call keeps the existing manager and the assets in it, but the registrations below
    // run every time.
    if (m_assetManager == nullptr) {
        m_assetManager = std::make_unique<TAssetManager>();
    }
    TSurfaceTexture::RegisterAssetCreators();
    TAnimatedTexture::RegisterAssetCreators();
    TSound::RegisterAssetCreators();
    RegisterContainerAssetCreators();
    TAnimatedFrameLinks::InstallForProcess();
}

void TEngineNeighbours::DeleteAssetManager()
{
    m_assetManager.reset();
}

// Null before CreateAssetManager and again after DeleteAssetManager, so callers have to check, as
// ReleaseFinishedLoads does.
TAssetManager* TEngineNeighbours::GetAssetManager()
{
    return m_assetManager.get();
}

void TEngineNeighbours::ReleaseFinishedLoads()
{
    if (TAssetManager* manager = GetAssetManager()) {
        manager->ReleaseFinishedLoads();
    }
}

void TEngineNeighbours::StopLoader()
{
    TLoader* loader = TLoader::GetInstance();
    if (loader == nullptr) {
        return;
    }
    // A device lost at shutdown leaves the loader paused by this thread; its thread may
    // be waiting for the processing lock and could never see the stop.
    loader->Resume();
    loader->Stop();
    loader->RequestStop();
    // Comes after both stop calls, so that jobs finished before the stop are released too.
    loader->ReleaseFinishedJobs();
}

void TEngineNeighbours::SetNoFlipCenter()
{
    TTexture::SetNoFlipCenter(true);
}

void TEngineNeighbours::PrepareDisplayModeChange()
{
    TRenderer* renderer = TRenderer::GetInstance();
    // The result is not used here; DestroyRenderer makes the matching DestroyInstance call.
    TVgMiniVecDraw::GetInstance();
    // The overlay is created and registered once and then survives further mode changes.
    // DestroyRenderer resets it, so the next call here makes a new one and registers it with the
    // renderer of that time.
    if (m_statsOverlay == nullptr) {
        m_statsOverlay = std::make_unique<TStatsOverlay>();
        renderer->SetFrameEndObserver(m_statsOverlay.get());
    }
    if (TLoader* loader = TLoader::GetInstance()) {
        loader->SetDiscard();
    }
}

// Does nothing without a window manager. The screen is created on the first call; later calls only
// resize it.
void TEngineNeighbours::EnsureRootScreen(int width, int height)
{
    TWindowManager* windowManager = GetWindowManager();
    if (windowManager == nullptr) {
        return;
    }
    if (windowManager->GetScreen() == nullptr) {
        windowManager->SetScreen(new TScreen());
    }
    // The renderer's viewport still has the old size here.
    windowManager->GetScreen()->SetSize(width, height);
}

void TEngineNeighbours::ApplyDisplayMode(int width, int height)
{
    TRenderer* renderer = TRenderer::GetInstance();
    // Options are passed as text: a 1024 by 768 mode sets "width" to "1024" and "height" to "768".
    renderer->SetOption("initcache", "1");
    renderer->SetOption("width", TString::Format("%d", width));
    renderer->SetOption("height", TString::Format("%d", height));
    // Swaps the top clip rectangle for one of the new size, so the stack keeps its depth. Without
    // the pop, each mode change would leave another rectangle behind. A rectangle must already be
    // on the stack.
    renderer->PopClipRect();
    renderer->PushClipRect(TRect(0, 0, width, height));
}

void TEngineNeighbours::DestroyRenderer()
{
    if (m_statsOverlay != nullptr) {
        // The renderer holds a plain pointer to the overlay, so it has to let go before the
        // overlay is freed. An existing overlay means PrepareDisplayModeChange has registered it.
        TRenderer::GetInstance()->SetFrameEndObserver(nullptr);
        m_statsOverlay.reset();
    }
    TVgMiniVecDraw::DestroyInstance();
    TRenderer::DestroyInstance();
}

void TEngineNeighbours::FreeSilhouetteBuffers()
{
    TSilhouette::ReleaseScratchBuffers();
}

bool TEngineNeighbours::IsRenderDeviceReady()
{
    return IsRenderDeviceAvailable();
}

TTextureData* TEngineNeighbours::CreateTextureData()
{
    return new TDxTextureData();
}

} // namespace Velt
