#include "GameBenchEngine.h"

#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/app/Database.h"
#include "game/framework/root/GameBase.h"

using namespace Velt;

GameBenchEngine::GameBenchEngine(TPlatformDataInterface* platformData)
    : m_workingFolder(VG_GAME_PROGRAM_FOLDER), m_engine(platformData, m_neighbours)
{
    m_engine.device.SetRecordingLines(false);
    m_game = std::make_unique<GameBase>();
    Database& database = m_game->GetDatabase();
    database.ReadManifest();
    while (database.HasFilesToLoad()) {
        database.LoadFile();
    }
}

GameBenchEngine::~GameBenchEngine()
{
    m_game.reset();
    // The neighbours install the container asset creators and leave them installed.
    TAssetManager::RegisterCreator("p3d", nullptr);
    TAssetManager::RegisterCreator("dae", nullptr);
    TAssetManager::SetContainedAssetLookup(nullptr);
}
