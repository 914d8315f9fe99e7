// Draws the shop's first main-road step for a screenshot: a manned wash station of the
// sample shop grooms a pet. The station, its groomer and a black-and-white cat are built as a
// level builds them (sample definitions, the "Station_Manager", "Employee_Manager" and
// "Cat_Manager" sections); the groomer is given the station and the station takes the cat,
// which wants washing first. Ticked at a fixed step, the frame shows the station working
// with its foam cloud and filling timer, the groomer at its post behind the tub with the
// hearts of her health, and the cat on the station, toon-shaded and inked. The layout is what
// vg_capture_check station-at-work expects.
//
//   vg_scenes --scene=station-at-work --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 30, one second into the two-second job.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/ToonLook.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Station.h"

#include <memory>
#include <string>

namespace StationAtWorkScene {

using namespace Velt;

constexpr long kCaptureFrame = 30;
constexpr float kFrameSeconds = 1.0f / 30.0f;

// The checker looks for the same colours.
const TColor kBackdrop(0.98f, 0.95f, 0.9f, 1.0f);
const TColor kTileLight(0.93f, 0.87f, 0.78f, 1.0f);
const TColor kTileDark(0.88f, 0.8f, 0.69f, 1.0f);
const TColor kInk(0.2f, 0.17f, 0.25f, 1.0f);

const char kStationSection[] = "Station station_1_man end";
// A ring station's place is a level belt's point; without a belt the scene puts it on this
// tile of the floor, where the checker looks for it.
constexpr int kStationTileX = 5;
constexpr int kStationTileY = 4;
const char kEmployeeSection[] = "Employee emp_1 end";
const char kPetSection[] = "Cat Cat_Type 4 Health 30 Wants 1 2 end Scale 1.9 end end";

struct Scene {
    TAssetMap assets;
    Database database;
    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<TTexture> ramp;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.assets.SetAutoLoad(true);
    SetGameAssetMap(&scene.assets);
    ShopScene::LoadAllDataFiles(scene.database);
    scene.ramp = ToonLook::MakeRamp();
    scene.mode = std::make_unique<GameMode1>();
    GameMode1& mode = *scene.mode;
    mode.GetFloorGrids().LoadDefinition("shop_floors");

    WordList stationWords = ShopScene::WordsOf(kStationSection);
    LevelWordReader stationReader(stationWords, "station-at-work");
    mode.GetStations().LoadFromLevel(stationReader);
    WordList employeeWords = ShopScene::WordsOf(kEmployeeSection);
    LevelWordReader employeeReader(employeeWords, "station-at-work");
    mode.GetEmployees().Load(employeeReader);
    WordList petWords = ShopScene::WordsOf(kPetSection);
    LevelWordReader petReader(petWords, "station-at-work");
    mode.GetCats().Load(petReader);
    if (mode.GetStations().GetStations().size() != 1 || mode.GetEmployees().GetEmployees().size() != 1
        || mode.GetCats().GetPets().size() != 1) {
        return false;
    }
    const std::shared_ptr<Station> station = mode.GetStations().GetStations()[0];
    station->SetTile(mode.GetFloorGrids().GetGrid(0), kStationTileX, kStationTileY);
    const std::shared_ptr<Cat> pet = mode.GetCats().GetPets()[0];
    if (pet->GetRestModel() == nullptr) {
        return false;
    }
    ToonLook::ToonShade(*pet->GetRestModel(), pet->skin, scene.ramp, kInk, 3.0f, TVec3(0.4f, -0.6f, -0.7f));
    station->SetEmployee(mode.GetEmployees().GetEmployees()[0]);
    station->TakePet(pet);
    return station->IsWorking();
}

// The shop floor's tiles, then the shadows.
void DrawFloor()
{
    ShopScene::DrawLevelFloor(*g_scene->mode, kTileLight, kTileDark);
}

// The level's draw list, then the station's work cloud and timer over it.
void DrawShop()
{
    ShopScene::DrawShopWithStationWork(*g_scene->mode);
}

void Update(long /*frame*/)
{
    GameMode1& mode = *g_scene->mode;
    mode.GetStations().UpdateAll(kFrameSeconds);
    mode.GetEmployees().Update(kFrameSeconds);
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        pet->MouseObject3D::Update(kFrameSeconds);
    }
    mode.GetDraw3D().SortEntries(kFrameSeconds);
}

void DropScene()
{
    g_scene->mode.reset();
    SetGameAssetMap(nullptr);
    g_scene.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawFloor, &DrawShop, &Update, &DropScene}};
    return entry;
}

} // namespace StationAtWorkScene
