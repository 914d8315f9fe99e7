/*
 * Brings up the whole game on its built assets and starts levels in it. The constructor works in a
 * fixed order, with the application created before the manifest and the database are read into it,
 * and the destructor takes back what was registered process-wide. A test then calls StartLevel or
 * ContinueWithLevel, which replace the game mode, and moves on with Tick.
 */
#include "GameLevelsFixture.h"

#include "core/foundation/TStringTable.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/model/ContainerFiles.h"
#include "core/sound/TSound.h"
#include "game/framework/app/GameApplication.h"

#include <fstream>
#include <iterator>
#include <sstream>

using namespace Velt;

namespace ShopTest {

namespace {

constexpr int kLastLevelNumber = 48;
constexpr int kOneBeforeLastNumber = 47;

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::vector<ManifestLevel> ReadManifestLevels()
{
    std::istringstream words(ReadText(std::string(VG_GAME_SOURCE_ASSETS) + "/levels/manifest.dat"));
    std::vector<ManifestLevel> levels;
    for (std::string file; words >> file;) {
        levels.push_back({int(levels.size()), file});
    }
    return levels;
}

std::string LevelTestName(const ManifestLevel& level)
{
    // Without a dot, find returns npos and the whole name is kept. GoogleTest takes only letters,
    // digits and underscores here, so "day-2.lvl" becomes day_2.
    std::string name = level.file.substr(0, level.file.find('.'));
    for (char& c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = allowed ? c : '_';
    }
    return name;
}

bool IsMinigameLevel(int index)
{
    // Index 3 is number 4, a minigame. Index 47 is number 48, divisible by 4 but excluded, and
    // index 46 is number 47, which the second condition adds.
    const int number = index + 1;
    return (number % 4 == 0 && number != kLastLevelNumber) || number == kOneBeforeLastNumber;
}

GameLevelsFixture::GameLevelsFixture() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
{
    // As the program does once its device exists, so that pictures can be read back.
    EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
    // A whole day's calls would fill the memory; the tests read the game, not the device.
    device.SetRecordingLines(false);
    RegisterFolderFiles("assets", "");
    // The program's readers of pictures, animations, sounds and models.
    TSurfaceTexture::RegisterAssetCreators();
    TAnimatedTexture::RegisterAssetCreators();
    TSound::RegisterAssetCreators();
    RegisterContainerAssetCreators();
    CreateGameApplication(manager->GetScript()->GetLuaState());
    LoadStringTable();
    Game().ReadLevelManifest();
    LoadDatabase();
    // Starts the loader thread, which loads the pictures as the program's does.
    m_assets.ReleaseFinishedLoads();
    log.Take();
}

GameLevelsFixture::~GameLevelsFixture()
{
    // The mode goes before the application it runs in. The creators and the lookup are static and
    // would otherwise last into the next test.
    mode.reset();
    DestroyGameApplication();
    for (const char* extension : {"jpg", "png", "jp2", "pvr", "xml", "anm", "ogg", "spx", "p3d", "dae"}) {
        TAssetManager::RegisterCreator(extension, nullptr);
    }
    TAssetManager::SetContainedAssetLookup(nullptr);
    ClearFileRegistry();
}

void GameLevelsFixture::LoadDatabase()
{
    Database& database = Game().GetDatabase();
    database.ReadManifest();
    while (database.HasFilesToLoad()) {
        database.LoadFile();
    }
}

void GameLevelsFixture::LoadStringTable()
{
    const std::string table = ReadText("assets/strings.xml");
    ASSERT_TRUE(platform->GetStringTable()->LoadStringTableData(table.data(), table.size()));
}

GameMode1& GameLevelsFixture::StartLevel(const ManifestLevel& level, int dtMs)
{
    mode.reset();
    Game().ResetGameState();
    return ContinueWithLevel(level, dtMs);
}

GameMode1& GameLevelsFixture::ContinueWithLevel(const ManifestLevel& level, int dtMs)
{
    // Without this, the assignment below would build the new mode while the old one still exists.
    mode.reset();
    Record().Current_Level = level.index;
    Record().LevelStartMode = 0;
    log.Take();
    mode = std::make_unique<GameMode1>();
    // The clock moves between construction and first tick, which is what gives that tick its dt.
    data->now += std::uint32_t(dtMs);
    mode->Animate();
    return *mode;
}

void GameLevelsFixture::Tick(int ticks, int dtMs)
{
    // Needs a running mode, so StartLevel or ContinueWithLevel has to come first.
    for (int tick = 0; tick < ticks; ++tick) {
        data->now += std::uint32_t(dtMs);
        mode->Animate();
    }
}

WordList GameLevelsFixture::LevelWords(const ManifestLevel& level) const
{
    const std::string text = ReadText("assets/levels/easy/" + level.file);
    return Words(text);
}

} // namespace ShopTest
