// Plays one whole customer's visit of the sample shop for a screenshot, through the level's
// lists and the game mode, as a level builds and ticks them. The sample stations give a
// manned wash station with its groomer and the two counters; a "Customer_Manager" section
// brings three customers with their pets: a cat whose burrito wrap is done and that wants
// shampoo, a cat that wants washing and a shepherd that wants drying. Each customer appears
// at the drop-off counter and hands its pet over. Then the scene does what the player would:
// it lifts the cat that wants washing into the station, which washes it, and puts it on the
// pick-up counter ("depository") for collection, reserving a position there and writing it
// into the pet's counter slot. The owner comes back, shows its reaction, collects the cat
// and pays; the level board counts the cash up. A late customer brings one more pet just before the clock
// runs out, and the closing pass sends it home with its pet.
//
// Everything is ticked at a fixed step, several steps per frame, in the order of the shop's
// tick: stations, customers, pets, employees, the board, the banner. Each milestone is
// logged (and printed) as it is reached; the run ends with exit code 1 when its window is
// closed before the last one. The capture frame shows the board with the cash counted and
// the clock, the late customer at the drop-off counter, the wrapped cat and the shepherd on
// it with their want bubbles and heart meters. The layout is what vg_capture_check visit-end-to-end
// expects.
//
//   vg_scenes --scene=visit-end-to-end --frames=N --capture=NAME.png
//
// The window is closed after N frames (at least 50 to see the closing) and the program quits
// on that close request; the capture is taken of frame 45, drawn 8.8 seconds into the day,
// while the late customer stands at the counter, a little before closing time.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VisitEndToEndScene {

using namespace Velt;

constexpr long kCaptureFrame = 45;
constexpr float kStepSeconds = 1.0f / 30.0f;
constexpr int kStepsPerFrame = 6;

// The checker looks for the same colours.
const TColor kBackdrop(0.98f, 0.95f, 0.9f, 1.0f);
const TColor kTileLight(0.93f, 0.87f, 0.78f, 1.0f);
const TColor kTileDark(0.88f, 0.8f, 0.69f, 1.0f);

const char kSource[] = "visit-end-to-end";
const char kStationSection[] = "Station station_1_man Counter counter Counter depository end";
const char kEmployeeSection[] = "Employee emp_1 end";
// The shop closes 10 seconds into the day; the goal stays out of reach, so that no banner
// covers the shop.
const char kLevelTests[] = "testend time >= 10 end testwin cashearned >= 60 end end";
// In the order of their places on the drop-off counter: the wrapped cat, the visiting cat and
// the shepherd.
const char kCustomerSection[] = "Customer Type 3 Cat Cat_Type 1 Health 30 Wants 6 0 end Scale 2.6 end end "
                                "Customer Type 0 Cat Cat_Type 4 Health 30 Wants 1 end Scale 2.6 end end "
                                "Customer Type 5 Cat Cat_Type 10 Health 30 Wants 2 end Scale 2.6 end end end";
const char kLateCustomer[] = "Type 6 Cat Cat_Type 7 Health 30 Wants 3 end Scale 2.6 end end";

// Below half its health, so that its owner always shows the reaction.
constexpr float kVisitingPetHealth = 14.0f;
// Level times at which the player lifts the first cat into the station and the late
// customer comes in (it is still bringing its pet when the shop closes a little later).
constexpr float kIntoStationTime = 1.5f;
constexpr float kLateCustomerTime = 8.6f;

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<Station> station;
    std::shared_ptr<Counter> dropOff;
    std::shared_ptr<Counter> pickUp;
    std::shared_ptr<Customer> owner;
    std::shared_ptr<Cat> visitor;
    // The position the visiting cat took on the pick-up counter.
    int pickUpSlot = -1;
    std::weak_ptr<Customer> lateCustomer;
    std::weak_ptr<Cat> latePet;
    std::size_t nextBeat = 0;
};

std::unique_ptr<Scene> g_scene;

void ReadSection(const char* text, const std::function<void(LevelWordReader&)>& read)
{
    WordList words = ShopScene::WordsOf(text);
    LevelWordReader reader(words, kSource);
    read(reader);
}

void Report(const std::string& milestone)
{
    std::printf("visit: %s\n", milestone.c_str());
    std::fflush(stdout);
    LogMessage(TString::Format("visit: %s", milestone.c_str()));
}

int LevelCash()
{
    return g_scene->game->GetRecord().LevelCash;
}

template <typename T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item)
{
    return item != nullptr && std::find(list.begin(), list.end(), item) != list.end();
}

// ---- what the player does ----

// Off the drop-off counter, whose position is freed, into the station.
void LiftIntoStation(Scene& scene)
{
    Cat& pet = *scene.visitor;
    scene.dropOff->SetPositionReserved(pet.GetCounterSlot(), false);
    scene.station->TakePet(scene.visitor);
    pet.SetState(Cat::kStateInStation);
}

// Out of the station onto the first free position of the pick-up counter, whose index the
// pet's counter slot takes; the pet then calls its owner.
void PutOnPickUpCounter(Scene& scene)
{
    Cat& pet = *scene.visitor;
    scene.station->ReleasePet();
    const Counter::PetPosition position = scene.pickUp->FindFreePosition();
    scene.pickUp->SetPositionReserved(position.index, true);
    pet.SetPosition(TVec3(position.offset.x, position.offset.y, 0.0f));
    pet.PlaceOnStation(scene.pickUp);
    pet.SetCounterSlot(position.index);
    pet.SetState(Cat::kStateCollected);
    scene.pickUpSlot = position.index;
}

void SendLateCustomer(Scene& scene)
{
    ReadSection(kLateCustomer, [&scene](LevelWordReader& words) {
        const std::shared_ptr<Customer> customer = scene.mode->GetCustomers().CreateCustomer(words);
        scene.lateCustomer = customer;
        scene.latePet = customer->GetPet();
    });
}

// ---- the milestones, in order ----

// A milestone: what has happened (with the amount it is about, when there is one), whether it
// has, and what the scene does then.
struct Beat {
    const char* milestone;
    std::function<bool(Scene&)> reached;
    std::function<void(Scene&)> then;
    std::function<int(Scene&)> amount;
};

bool OnTileOf(const Customer& customer, const Counter& counter)
{
    return customer.IsActive() && customer.GetTile() == counter.GetApproachTile();
}

bool HandedOver(Scene& scene)
{
    return scene.owner->GetState() == Customer::kStateAway && scene.visitor->GetState() == Cat::kStateOnCounter;
}

bool Washing(Scene& scene)
{
    return scene.station->IsWorking() && scene.visitor->GetState() == Cat::kStateInStation;
}

bool Washed(Scene& scene)
{
    return scene.visitor->IsWantDone(kServiceWash) && !scene.station->IsWorking();
}

bool ShowsReaction(Scene& scene)
{
    const std::shared_ptr<TTexture>& picture = scene.owner->GetSprite()->GetTexture();
    return OnTileOf(*scene.owner, *scene.pickUp) && scene.visitor->GetState() == Cat::kStateWithOwner
        && picture != nullptr && picture->GetFileName().Find("happy.png") >= 0;
}

// The owner has left with its pet, freeing the position the pet took on the pick-up counter,
// and the level has earned its payment.
bool Paid(Scene& scene)
{
    return !Holds(scene.mode->GetCustomers().GetCustomers(), scene.owner)
        && !Holds(scene.mode->GetCats().GetPets(), scene.visitor)
        && !scene.pickUp->GetPosition(scene.pickUpSlot).reserved && LevelCash() > 0;
}

const TextPackage& Readout(Scene& scene, Hud::Readout readout)
{
    return *scene.mode->GetHud().GetReadout(readout);
}

bool BoardCounted(Scene& scene)
{
    return scene.mode->GetHud().GetDisplayedCash() == float(LevelCash())
        && Readout(scene, Hud::kCashValue).GetText() == IntToString(LevelCash());
}

int BoardCash(Scene& scene)
{
    return Readout(scene, Hud::kCashValue).GetText().ToInt();
}

bool LateCustomerShown(Scene& scene)
{
    const std::shared_ptr<Customer> late = scene.lateCustomer.lock();
    return late != nullptr && OnTileOf(*late, *scene.dropOff);
}

bool Closed(Scene& scene)
{
    return Readout(scene, Hud::kClock).GetText() == GetLocalizedString("closed");
}

bool LateCustomerSentHome(Scene& scene)
{
    return !Holds(scene.mode->GetCustomers().GetCustomers(), scene.lateCustomer.lock())
        && !Holds(scene.mode->GetCats().GetPets(), scene.latePet.lock());
}

bool After(Scene& scene, float levelTime)
{
    return scene.mode->GetLevelTime() >= levelTime;
}

const std::vector<Beat>& Beats()
{
    static const std::vector<Beat> beats = {
        {"the owner appears at the drop-off counter", [](Scene& s) { return OnTileOf(*s.owner, *s.dropOff); },
            nullptr, nullptr},
        {"the owner hands the pet over", HandedOver, nullptr, nullptr},
        {"the pet goes into the wash station", [](Scene& s) { return After(s, kIntoStationTime); },
            LiftIntoStation, nullptr},
        {"the station washes the pet", Washing, nullptr, nullptr},
        {"the washed pet goes on the pick-up counter", Washed, PutOnPickUpCounter, nullptr},
        {"the owner comes back to the pick-up counter", [](Scene& s) { return OnTileOf(*s.owner, *s.pickUp); },
            nullptr, nullptr},
        {"the owner shows its reaction", ShowsReaction, nullptr, nullptr},
        {"the owner paid", Paid, nullptr, [](Scene&) { return LevelCash(); }},
        {"the board counted the cash up to", BoardCounted, nullptr, BoardCash},
        {"a late customer comes in", [](Scene& s) { return After(s, kLateCustomerTime); }, SendLateCustomer,
            nullptr},
        {"the late customer appears at the drop-off counter", LateCustomerShown, nullptr, nullptr},
        {"closed", Closed, nullptr, nullptr},
        {"the closing pass sent the late customer home with its pet", LateCustomerSentHome, nullptr, nullptr},
    };
    return beats;
}

void ReportBeat(const Beat& beat, Scene& scene)
{
    std::string line = beat.milestone;
    if (beat.amount) {
        line += " " + std::to_string(beat.amount(scene));
    }
    Report(line);
}

// Every milestone reached by now, each logged with what the scene then does.
void FollowBeats(Scene& scene)
{
    const std::vector<Beat>& beats = Beats();
    while (scene.nextBeat < beats.size() && beats[scene.nextBeat].reached(scene)) {
        const Beat& beat = beats[scene.nextBeat];
        ++scene.nextBeat;
        if (beat.then) {
            beat.then(scene);
        }
        ReportBeat(beat, scene);
    }
    if (scene.nextBeat == beats.size()) {
        SceneProgram::SetCloseExitCode(0);
    }
}

// ---- the scene ----

bool FindFurniture(Scene& scene)
{
    StationManager& stations = scene.mode->GetStations();
    scene.station = stations.FindStation("station_1_man");
    scene.dropOff = CastToCounter(stations.FindStation("counter").get());
    scene.pickUp = CastToCounter(stations.FindStation("depository").get());
    const std::vector<std::shared_ptr<Employee>>& employees = scene.mode->GetEmployees().GetEmployees();
    if (scene.station == nullptr || scene.dropOff == nullptr || scene.pickUp == nullptr || employees.size() != 1) {
        return false;
    }
    scene.station->SetEmployee(employees[0]);
    return true;
}

bool FindVisitors(Scene& scene)
{
    const std::vector<std::shared_ptr<Customer>>& customers = scene.mode->GetCustomers().GetCustomers();
    const std::vector<std::shared_ptr<Cat>>& pets = scene.mode->GetCats().GetPets();
    if (customers.size() != 3 || pets.size() != 3) {
        return false;
    }
    scene.owner = customers[1];
    scene.visitor = pets[1];
    scene.visitor->SetHealth(kVisitingPetHealth);
    // The first cat comes back from an earlier wrap: its burrito is done before it is handed
    // over, so it shows the wrap wherever it sits.
    pets[0]->CompleteWant(kServiceBurrito);
    return scene.owner->GetPet() == scene.visitor;
}

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    // The game object holds the level's cash and the game's asset map and database.
    scene.game = std::make_unique<GameBase>();
    scene.game->GetRecord().Current_Level = 0;
    ShopScene::LoadAllDataFiles(scene.game->GetDatabase());
    scene.mode = std::make_unique<GameMode1>();
    GameMode1& mode = *scene.mode;
    mode.GetFloorGrids().LoadDefinition("shop_floors");
    if (mode.GetFloorGrids().GetGridCount() < 1) {
        return false;
    }
    ReadSection(kStationSection, [&mode](LevelWordReader& words) { mode.GetStations().LoadFromLevel(words); });
    ReadSection(kEmployeeSection, [&mode](LevelWordReader& words) { mode.GetEmployees().Load(words); });
    ReadSection(kLevelTests, [&mode](LevelWordReader& words) { mode.GetTests().Load(words); });
    ReadSection(kCustomerSection, [&mode](LevelWordReader& words) { mode.GetCustomers().Load(words); });
    return FindFurniture(scene) && FindVisitors(scene);
}

// One tick of the shop, in the order of its tick.
void Tick(GameMode1& mode)
{
    mode.SetLevelTime(mode.GetLevelTime() + kStepSeconds);
    mode.GetStations().UpdateAll(kStepSeconds);
    mode.GetCustomers().Update(kStepSeconds);
    mode.GetCats().UpdateAll(kStepSeconds);
    mode.GetEmployees().Update(kStepSeconds);
    mode.GetHud().Update(kStepSeconds);
    mode.GetBanner().Update(kStepSeconds);
}

void Update(long /*frame*/)
{
    Scene& scene = *g_scene;
    for (int step = 0; step < kStepsPerFrame; ++step) {
        Tick(*scene.mode);
        FollowBeats(scene);
    }
    scene.mode->GetDraw3D().SortEntries(kStepSeconds);
}

// The shop floor's tiles, then the shadows.
void DrawFloor()
{
    ShopScene::DrawLevelFloor(*g_scene->mode, kTileLight, kTileDark);
}

// The level's draw list (each pet with its overlay), then the board and the banner.
void DrawShop()
{
    GameMode1& mode = *g_scene->mode;
    mode.GetDraw3D().DrawEntries();
    TRenderer& renderer = *TRenderer::GetInstance();
    if (renderer.Begin2d()) {
        mode.GetHud().Draw(IdentitySpec());
        mode.GetBanner().Draw(IdentitySpec());
        renderer.End2d();
    }
}

void DropScene()
{
    Scene& scene = *g_scene;
    const std::vector<Beat>& beats = Beats();
    if (scene.nextBeat < beats.size()) {
        Report(std::string("not reached before the window closed: ") + beats[scene.nextBeat].milestone);
    }
    scene.visitor.reset();
    scene.owner.reset();
    scene.mode.reset();
    scene.game.reset();
    g_scene.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawFloor, &DrawShop, &Update, &DropScene}};
    // The pets pick their idle moves from the generator: the towelled cat's head is only
    // where the checker looks for it in a run that starts from the fixed seed.
    entry.repeatable = true;
    return entry;
}

} // namespace VisitEndToEndScene
