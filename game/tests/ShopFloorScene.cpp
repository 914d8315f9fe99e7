// Draws the sample shop's furniture and staff for a screenshot, built the way a level builds
// them: the data-object definitions of the game's database, the floor grid of the sample
// floor entry "shop_floors", a "Station_Manager" section with the six manned stations, a
// robot station, the burrito station and the two counters, and an "Employee_Manager"
// section whose four groomers stand in their waiting line along the floor's left
// edge. The ring's stations, whose places a level's belt gives, stand on tiles of the
// scene's own. Everything is drawn through the game mode's draw list over the floor's tiles. The
// layout is what vg_capture_check shop-floor expects.
//
//   vg_scenes --scene=shop-floor --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 10.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/stations/Station.h"

#include <memory>
#include <string>

namespace ShopFloorScene {

using namespace Velt;

constexpr long kCaptureFrame = 10;
constexpr float kFrameSeconds = 1.0f / 30.0f;

// The checker looks for the same colours.
const TColor kBackdrop(0.98f, 0.95f, 0.9f, 1.0f);
const TColor kTileLight(0.93f, 0.87f, 0.78f, 1.0f);
const TColor kTileDark(0.88f, 0.8f, 0.69f, 1.0f);

const char kStationSection[] = "Station station_0_man Station station_1_man Station station_2_man "
                               "Station station_3_man Station station_4_man Station station_5_man "
                               "Station station_1_rob Station burrito Counter counter Counter depository end";
const char kEmployeeSection[] = "Employee emp_1 Employee emp_2 Employee emp_3 Employee emp_4 end";

struct Scene {
    Database database;
    std::unique_ptr<GameMode1> mode;
};

std::unique_ptr<Scene> g_scene;

void ReadSection(const char* text, void (*read)(GameMode1&, LevelWordReader&))
{
    WordList words = ShopScene::WordsOf(text);
    LevelWordReader reader(words, "shop-floor");
    read(*g_scene->mode, reader);
}

// The ring's stations on the floor, in a grid the checker knows.
bool PlaceRingStations(GameMode1& mode)
{
    const struct {
        const char* name;
        int tileX;
        int tileY;
    } places[] = {{"station_0_man", 2, 7}, {"station_1_man", 5, 4}, {"station_2_man", 8, 1},
        {"station_3_man", 6, 11}, {"station_4_man", 9, 8}, {"station_5_man", 12, 5},
        {"station_1_rob", 12, 0}};
    const std::shared_ptr<FloorGrid> floor = mode.GetFloorGrids().GetGrid(0);
    for (const auto& place : places) {
        const std::shared_ptr<Station> station = mode.GetStations().FindStation(place.name);
        if (station == nullptr) {
            return false;
        }
        station->SetTile(floor, place.tileX, place.tileY);
    }
    return true;
}

bool BuildScene()
{
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    ShopScene::LoadAllDataFiles(scene.database);
    scene.mode = std::make_unique<GameMode1>();
    scene.mode->GetFloorGrids().LoadDefinition("shop_floors");
    if (scene.mode->GetFloorGrids().GetGridCount() < 1) {
        return false;
    }
    ReadSection(kStationSection,
        [](GameMode1& mode, LevelWordReader& words) { mode.GetStations().LoadFromLevel(words); });
    if (!PlaceRingStations(*scene.mode)) {
        return false;
    }
    ReadSection(
        kEmployeeSection, [](GameMode1& mode, LevelWordReader& words) { mode.GetEmployees().Load(words); });
    return scene.mode->GetStations().GetStations().size() == 10
        && scene.mode->GetEmployees().GetEmployees().size() == 4;
}

void DrawFloor()
{
    ShopScene::DrawLevelFloor(*g_scene->mode, kTileLight, kTileDark);
}

void DrawFurniture()
{
    g_scene->mode->GetDraw3D().DrawEntries();
}

void Update(long /*frame*/)
{
    GameMode1& mode = *g_scene->mode;
    mode.GetEmployees().Update(kFrameSeconds);
    mode.GetDraw3D().SortEntries(kFrameSeconds);
}

void DropScene()
{
    g_scene->mode.reset();
    g_scene.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{
        kCaptureFrame, {&BuildScene, kBackdrop, &DrawFloor, &DrawFurniture, &Update, &DropScene}};
    return entry;
}

} // namespace ShopFloorScene
