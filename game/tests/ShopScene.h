#pragma once

// What the scenes of the shop share: the level words of a section text, the game's
// data-object database read whole, a sample level started the game's way (and held as the
// scene's game object and game mode), the wash station manned, one tick of the shop at work,
// a floor grid drawn as tiles of two colours, a level's floor drawn that way under its
// shadows, and its draw list with the stations' work over it.

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/WordList.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/stations/Station.h"

#include <memory>
#include <string>
#include <vector>

namespace ShopScene {

inline WordList WordsOf(const char* text)
{
    WordList words;
    AppendWords(text, int(std::char_traits<char>::length(text)), words);
    return words;
}

// Every data file the database's manifest names, read at once.
inline void LoadAllDataFiles(Database& database)
{
    database.ReadManifest();
    while (database.HasFilesToLoad()) {
        database.LoadFile();
    }
}

// A game mode with the sample level of the index (from 0) in it, read the game's way: the
// game object, told to reload that level and given every data file, hands the level to the
// game mode's first tick. Null, with a log line naming the scene, when the level did not load.
inline std::unique_ptr<GameMode1> StartSampleLevel(GameBase& game, int level, const char* scene)
{
    // The level start mode that reloads the play level.
    constexpr int kReloadLevel = 2;
    game.GetRecord().Current_Level = level;
    game.GetRecord().LevelStartMode = kReloadLevel;
    LoadAllDataFiles(game.GetDatabase());
    auto mode = std::make_unique<GameMode1>();
    mode->Animate();
    if (mode->GetFloorGrids().GetGridCount() < 1 || mode->IsDayOver()) {
        LogMessage(Velt::TString::Format("%s: the sample level did not load", scene));
        return nullptr;
    }
    return mode;
}

// The game object and the game mode of a scene over a sample level; one such scene runs in a
// process.
struct SampleLevel {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<GameMode1> mode;
};

inline SampleLevel& CurrentSampleLevel()
{
    static SampleLevel level;
    return level;
}

// The game object made (prepare, when given, sets its record before the level is read) and
// the sample level of the index started in it (StartSampleLevel); null when it did not load.
inline GameMode1* OpenSampleLevel(int level, const char* scene, void (*prepare)(GameBase& game) = nullptr)
{
    Velt::RegisterContainerAssetCreators();
    SampleLevel& current = CurrentSampleLevel();
    current.game = std::make_unique<GameBase>();
    if (prepare != nullptr) {
        prepare(*current.game);
    }
    current.mode = StartSampleLevel(*current.game, level, scene);
    return current.mode.get();
}

// The sample level drawn by its game mode, as the game draws it.
inline void DrawSampleLevel()
{
    CurrentSampleLevel().mode->Draw();
}

// The game mode goes before the game object.
inline void CloseSampleLevel()
{
    SampleLevel& current = CurrentSampleLevel();
    current.mode.reset();
    current.game.reset();
}

// The level's first employee at the wash station; false when either is missing.
inline bool ManTheWashStation(GameMode1& mode)
{
    const std::shared_ptr<Station> washer = mode.GetStations().FindStation("station_1_man");
    const std::vector<std::shared_ptr<Employee>>& employees = mode.GetEmployees().GetEmployees();
    if (washer == nullptr || employees.empty()) {
        return false;
    }
    washer->SetEmployee(employees[0]);
    return true;
}

// One tick of the shop at work, in the order of the game mode's tick.
inline void TickShop(GameMode1& mode, float seconds)
{
    mode.SetLevelTime(mode.GetLevelTime() + seconds);
    mode.GetDraw3D().SortEntries(seconds);
    mode.GetHud().Update(seconds);
    mode.GetBanner().Update(seconds);
    mode.GetStations().UpdateAll(seconds);
    mode.GetCustomers().Update(seconds);
    mode.GetCats().UpdateAll(seconds);
    mode.GetEmployees().Update(seconds);
}

// Each tile a diamond between its neighbours' centres, shrunk to the given share of its size
// so that a seam of the backdrop shows between tiles, in alternating colours.
inline void DrawFloorTiles(
    const FloorGrid& grid, float share, const Velt::TColor& light, const Velt::TColor& dark)
{
    const Velt::TVec2 xStep = grid.GetTilePosition(1, 0) - grid.GetTilePosition(0, 0);
    const Velt::TVec2 yStep = grid.GetTilePosition(0, 1) - grid.GetTilePosition(0, 0);
    const float half = 0.5f * share;
    const Velt::TVec2 corners[4]
        = {(xStep + yStep) * -half, (xStep - yStep) * half, (xStep + yStep) * half, (yStep - xStep) * half};
    for (int y = 0; y < grid.GetHeight(); ++y) {
        for (int x = 0; x < grid.GetWidth(); ++x) {
            const Velt::TVec2 centre = grid.GetTilePosition(x, y);
            Velt::TVec3 tile[4];
            for (int i = 0; i < 4; ++i) {
                tile[i] = Velt::TVec3(centre.x + corners[i].x, centre.y + corners[i].y, 1.0f);
            }
            DrawColoredPolygon(tile, 4, (x + y) % 2 == 0 ? light : dark);
        }
    }
}

// Every floor grid of the level as tiles nine tenths of their size, then the level's shadows.
inline void DrawLevelFloor(GameMode1& mode, const Velt::TColor& light, const Velt::TColor& dark)
{
    FloorGridManager& grids = mode.GetFloorGrids();
    for (int index = 0; index < grids.GetGridCount(); ++index) {
        DrawFloorTiles(*grids.GetGrid(index), 0.9f, light, dark);
    }
    mode.GetShadows().Draw(IdentitySpec());
}

// The level's draw list, then each station's work cloud, particles and timer over it.
inline void DrawShopWithStationWork(GameMode1& mode)
{
    mode.GetDraw3D().DrawEntries();
    Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
    if (renderer.Begin2d()) {
        for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
            station->DrawEffects(IdentitySpec());
        }
        renderer.End2d();
    }
}

} // namespace ShopScene
