// Runs the shop's main road for a screenshot: the sample belt with its roundabout and two
// robot stations of the sample shop, built as a level builds them (sample definitions, the
// floor entry "shop_floors", a "Station_Manager" section), carries a pet that wants washing
// and drying through both stations into the roundabout. Three more pets, whose wants no
// station here serves, ride round the belt the whole time. The shop is ticked at a fixed
// step, several ticks a frame so that the whole road fits a short run; each milestone of the
// lead pet's way is logged as it is reached, and a milestone missed by its deadline ends the
// program with exit code 1 once the window closes. The layout is what vg_capture_check belt expects.
//
//   vg_scenes --scene=belt --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 9, while the lead pet is being washed and the others ride.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/tests/ToonLook.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/stations/Station.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace BeltScene {

using namespace Velt;

constexpr long kCaptureFrame = 9;
constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr int kTicksPerFrame = 8;
// The first level: no cat is flung off the belt.
constexpr int kPlayLevel = 0;

// The checker looks for the same colours.
const TColor kBackdrop(0.98f, 0.95f, 0.9f, 1.0f);
const TColor kTileLight(0.93f, 0.87f, 0.78f, 1.0f);
const TColor kTileDark(0.88f, 0.8f, 0.69f, 1.0f);
const TColor kInk(0.2f, 0.17f, 0.25f, 1.0f);

// The roundabout is a conveyor of its own, attached to the belt by its definition, so it
// follows the belt; the robot stations wash (at belt point 7) and dry (at point 8), held
// there by the belt as a level's ring holds them, each at its robot's offset.
const char kStationSection[]
    = "Conveyor conveyor Conveyor roundabout Station station_1_rob Station station_2_rob end";
const char kWasher[] = "station_1_rob";
const char kDryer[] = "station_2_rob";
constexpr int kWasherPoint = 7;
constexpr int kDryerPoint = 8;
const TVec3 kWasherOffset(-10.0f, -47.0f, 0.0f);
const TVec3 kDryerOffset(0.0f, -38.0f, 0.0f);
// The lead pet wants washing, then drying; the riders want clipping and the like.
const char kPetSection[] = "Cat Cat_Type 4 Health 30 Wants 1 2 end Scale 1.9 end "
                           "Cat Cat_Type 10 Health 30 Wants 3 end Scale 1.9 end "
                           "Cat Cat_Type 1 Health 30 Wants 4 end Scale 1.9 end "
                           "Cat Cat_Type 15 Health 30 Wants 3 4 end Scale 1.9 end end";
// Where on the belt each pet is put at the start: the lead pet two points before the washer.
const TVec2 kPetStarts[] = {TVec2(214, 271), TVec2(-26, 151), TVec2(94, 271), TVec2(-86, 181)};

struct Scene {
    // The game object holds the asset map, the database and the play level, which picks the
    // belt points of the stations.
    std::unique_ptr<GameBase> game;
    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<TTexture> ramp;
    std::shared_ptr<Conveyor> belt;
    std::shared_ptr<Conveyor> roundabout;
    std::shared_ptr<Station> washer;
    std::shared_ptr<Station> dryer;
    std::shared_ptr<Cat> lead;
    float seconds = 0.0f;
};

std::unique_ptr<Scene> g_scene;

// One step of the lead pet's way: reached when the test holds, missed when the deadline (in
// seconds of the shop's time since the start) passes first. Steps are met in order.
struct Milestone {
    const char* what;
    float deadline;
    std::function<bool(const Scene&)> reached;
};

bool RidesTrayOf(const Conveyor& conveyor, const std::shared_ptr<Cat>& pet)
{
    for (const ConveyorTray& tray : conveyor.GetTrays()) {
        if (tray.GetPet() == pet) {
            return true;
        }
    }
    return false;
}

bool InStation(const Scene& scene, const Station& station)
{
    return station.GetPet() == scene.lead && scene.lead->GetState() == Cat::kStateInStation;
}

bool BackOnBelt(const Scene& scene, int service)
{
    return scene.lead->IsWantDone(service) && scene.lead->GetState() == Cat::kStateOnConveyor
        && RidesTrayOf(*scene.belt, scene.lead);
}

const std::vector<Milestone>& Milestones()
{
    static const std::vector<Milestone> milestones = {
        {"taken by the washer", 3.0f, [](const Scene& s) { return InStation(s, *s.washer); }},
        {"washed", 4.5f, [](const Scene& s) { return s.lead->IsWantDone(kServiceWash); }},
        {"back on the belt from the washer", 5.0f,
            [](const Scene& s) { return BackOnBelt(s, kServiceWash); }},
        {"taken by the dryer", 6.0f, [](const Scene& s) { return InStation(s, *s.dryer); }},
        {"dried", 7.0f, [](const Scene& s) { return s.lead->IsWantDone(kServiceDry); }},
        {"back on the belt from the dryer", 8.0f, [](const Scene& s) { return BackOnBelt(s, kServiceDry); }},
        {"queued at the roundabout", 11.0f,
            [](const Scene& s) {
                return s.lead->GetState() == Cat::kStateInWaitingLine
                    && !s.roundabout->GetWaitingLine().IsAbsent(s.lead);
            }},
        {"riding the roundabout", 13.0f,
            [](const Scene& s) {
                return s.lead->GetState() == Cat::kStateOnRoundabout && RidesTrayOf(*s.roundabout, s.lead);
            }},
    };
    return milestones;
}

// How far the lead pet has come; the first missed milestone, if any.
struct Progress {
    std::size_t reached = 0;
    const char* missed = nullptr;
};

Progress g_progress;

void CheckMilestones()
{
    const Scene& scene = *g_scene;
    const std::vector<Milestone>& milestones = Milestones();
    while (g_progress.missed == nullptr && g_progress.reached < milestones.size()) {
        const Milestone& next = milestones[g_progress.reached];
        if (next.reached(scene)) {
            LogMessage(
                TString::Format("belt scene: %.2f s: the pet is %s", double(scene.seconds), next.what));
            ++g_progress.reached;
        } else {
            if (scene.seconds > next.deadline) {
                g_progress.missed = next.what;
                LogMessage(TString::Format("belt scene: %.2f s: the pet was not %s within %.0f s",
                    double(scene.seconds), next.what, double(next.deadline)));
            }
            return;
        }
    }
}

std::shared_ptr<Station> FindStation(const char* handle)
{
    return g_scene->mode->GetStations().FindStation(handle);
}

void ReadSection(const char* text, void (*read)(GameMode1&, LevelWordReader&))
{
    WordList words = ShopScene::WordsOf(text);
    LevelWordReader reader(words, "belt");
    read(*g_scene->mode, reader);
}

bool FindFurniture(Scene& scene)
{
    scene.belt = CastToConveyor(FindStation(Conveyor::kBeltHandle).get());
    scene.roundabout = CastToConveyor(FindStation(Conveyor::kRoundaboutHandle).get());
    scene.washer = FindStation(kWasher);
    scene.dryer = FindStation(kDryer);
    if (scene.belt == nullptr || scene.roundabout == nullptr || scene.washer == nullptr
        || scene.dryer == nullptr) {
        return false;
    }
    scene.washer->SetConveyorOffset(kWasherOffset);
    scene.belt->AttachStation(scene.washer, kWasherPoint);
    scene.dryer->SetConveyorOffset(kDryerOffset);
    scene.belt->AttachStation(scene.dryer, kDryerPoint);
    return true;
}

bool PutPetsOnBelt(Scene& scene)
{
    const std::vector<std::shared_ptr<Cat>>& pets = scene.mode->GetCats().GetPets();
    if (pets.size() != std::size(kPetStarts)) {
        return false;
    }
    const TVec2 origin = scene.belt->GetSpritePosition();
    for (std::size_t i = 0; i < pets.size(); ++i) {
        if (pets[i]->GetRestModel() == nullptr) {
            return false;
        }
        ToonLook::ToonShade(
            *pets[i]->GetRestModel(), pets[i]->skin, scene.ramp, kInk, 3.0f, TVec3(0.4f, -0.6f, -0.7f));
        scene.belt->PutPetOnTray(pets[i], origin + kPetStarts[i]);
        if (!RidesTrayOf(*scene.belt, pets[i])) {
            return false;
        }
    }
    scene.lead = pets[0];
    return true;
}

bool BuildScene()
{
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.game = std::make_unique<GameBase>();
    scene.game->GetRecord().Current_Level = kPlayLevel;
    ShopScene::LoadAllDataFiles(scene.game->GetDatabase());
    scene.ramp = ToonLook::MakeRamp();
    scene.mode = std::make_unique<GameMode1>();
    scene.mode->GetFloorGrids().LoadDefinition("shop_floors");
    if (scene.mode->GetFloorGrids().GetGridCount() < 1) {
        return false;
    }
    ReadSection(kStationSection,
        [](GameMode1& mode, LevelWordReader& words) { mode.GetStations().LoadFromLevel(words); });
    ReadSection(kPetSection, [](GameMode1& mode, LevelWordReader& words) { mode.GetCats().Load(words); });
    if (!FindFurniture(scene)) {
        return false;
    }
    // The trays take their places with the first tick.
    scene.mode->GetStations().UpdateAll(0.0f);
    return PutPetsOnBelt(scene);
}

// The shop floor's tiles, then the shadows.
void DrawFloor()
{
    ShopScene::DrawLevelFloor(*g_scene->mode, kTileLight, kTileDark);
}

// The level's draw list, then the stations' work clouds and timers over it.
void DrawShop()
{
    ShopScene::DrawShopWithStationWork(*g_scene->mode);
}

void Tick()
{
    Scene& scene = *g_scene;
    GameMode1& mode = *scene.mode;
    scene.seconds += kTickSeconds;
    mode.GetStations().UpdateAll(kTickSeconds);
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        pet->Update(kTickSeconds);
    }
    mode.GetDraw3D().SortEntries(kTickSeconds);
    CheckMilestones();
}

void Update(long /*frame*/)
{
    for (int i = 0; i < kTicksPerFrame; ++i) {
        Tick();
    }
}

void DropScene()
{
    g_scene->mode.reset();
    g_scene.reset();
}

// The exit code of the run, or 1 when the pet missed a milestone or the run ended before the
// last one.
int Verdict(int exitCode)
{
    const std::vector<Milestone>& milestones = Milestones();
    if (g_progress.missed != nullptr) {
        std::printf("the pet was not %s in time\n", g_progress.missed);
        return 1;
    }
    if (exitCode == 0 && g_progress.reached < milestones.size()) {
        std::printf("the run ended before the pet was %s\n", milestones[g_progress.reached].what);
        return 1;
    }
    return exitCode;
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawFloor, &DrawShop, &Update, &DropScene}};
    entry.verdict = &Verdict;
    // The pets pick their idle moves from the generator: only a run from the fixed seed draws
    // the same capture every time.
    entry.repeatable = true;
    return entry;
}

} // namespace BeltScene
