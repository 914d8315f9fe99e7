#include "GameBenchEngine.h"

#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/app/Database.h"
#include "game/framework/audio/AssetPreloader.h"
#include "game/framework/root/GameBase.h"

#include <thread>

using namespace Velt;

namespace {

// Waits until the loader has worked through every job queued so far: it takes them in turn,
// so a job queued last ends after them. The last job is a picture without a file, which
// fails at once.
void WaitForQueuedLoads(TAssetManager& assets)
{
    const std::shared_ptr<TSurfaceTexture> last = TSurfaceTexture::Create(TString(), true);
    last->Load(false);
    while (last->GetLoadState() == TAsset::kNotLoaded) {
        assets.ReleaseFinishedLoads();
        std::this_thread::yield();
    }
    assets.ReleaseFinishedLoads();
}

} // namespace

GameBenchEngine::GameBenchEngine(TPlatformDataInterface* platformData)
    : m_workingFolder(VG_GAME_PROGRAM_FOLDER), m_engine(platformData, m_neighbours)
{
    m_engine.device.SetRecordingLines(false);
    // The game's loader thread, started as the platform starts it.
    m_assets.ReleaseFinishedLoads();
    m_game = std::make_unique<GameBase>();
    // What the loading screen loads before the first screen.
    while (m_game->GetPreloader().LoadNext()) {
    }
    Database& database = m_game->GetDatabase();
    database.ReadManifest();
    while (database.HasFilesToLoad()) {
        database.LoadFile();
    }
    WaitForQueuedLoads(m_assets);
}

GameBenchEngine::~GameBenchEngine()
{
    m_game.reset();
    // The neighbours install the container asset creators and leave them installed.
    TAssetManager::RegisterCreator("p3d", nullptr);
    TAssetManager::RegisterCreator("dae", nullptr);
    TAssetManager::SetContainedAssetLookup(nullptr);
}
