// One frame of a busy shop level, as the game runs it: one tick of the game mode and one
// draw of it, on the recording device, from the game's generated sample assets. The shop
// holds the benchmark's argument of pets: with 30, they wait on the drop-off counter, ride
// the belt and the roundabout, sit in stations, walk on the floor (two of them wrapped in
// their burrito); every pet beyond 30 walks on the floor as well, and 10 pets take the same
// places fewer at a time. Around them stand the belt's ring of 8 stations (six manned, four
// of them by employees, and two robots), 4 employees, the customers and the board. The
// baseline is the same frame of an empty shop: street, wall, floor and board, built by the
// same game object in the same run.
//
// BM_ShopFrame/N reports "pets" (the pets in the shop), "us_per_frame" (CPU microseconds per
// frame of the full shop), "empty_us_per_frame", "ratio" (full over empty) and "update_share"
// / "draw_share" (the parts of the full frame's time spent in the tick and in the draw). The
// counters come from blocks timed after the benchmark loop: each round builds the empty shop
// and then the full one afresh (the full one warmed up for the same number of ticks) with the
// game's random sequences seeded alike, so every round and every run times the same stretch
// of the same day; the best block of each side counts.
#include "BenchCommon.h"
#include "GameBenchEngine.h"

#include "core/foundation/TRand15.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/app/WordList.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/FloorGrid.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/Station.h"
#include "platform/TPlatformData.h"
#include "testing/platform/SteppedClockPlatformData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>


using namespace Velt;

namespace {

// The level played: from level 30 on the ring has six manned stations, and with the first
// two robots bought (upgrades 4 and 8) the ring's last two points hold robots.
constexpr int kPlayLevel = 29;
constexpr int kRobotUpgrades[] = {4, 8};
// The game mode's own tick interval, which the platform clock advances by every frame.
constexpr std::uint32_t kTickMs = GameMode1::kTickMs;
// Ticks of the full shop before its blocks are timed: the customers reach the counter and
// the trays take their places.
constexpr int kWarmUpTicks = 240;
constexpr int kRounds = 6;
// Frames of each timed block: two seconds of the day, the same stretch in every run.
constexpr benchmark::IterationCount kBlockFrames = 100;
// Frames of the benchmark's own loop, fixed rather than chosen by the library from the
// time a first try takes, so that its time too covers the same stretch of the day in
// every run.
constexpr benchmark::IterationCount kLoopFrames = 200;


// A level text of the sample floor, street and goals; the day never ends while timed.
std::string LevelStart()
{
    return "floorgridmanager shop_floors "
           "Season_Graphic seasons/season1.png Season_Graphic1 seasons/season1_front.png "
           "Level_Tests testend time >= 100000 end testwin cashearned >= 70 end "
           "testbonus cashearned >= 95 end end ";
}

std::string StationSection()
{
    return "Station_Manager Counter counter Counter depository Conveyor conveyor Conveyor roundabout "
           "Station burrito FloorStation attitude end ";
}

std::string EmployeeSection()
{
    return "Employee_Manager Employee emp_1 Employee emp_2 Employee emp_3 Employee emp_4 end ";
}

// Customers who bring their pets to the drop-off counter during the warm-up.
constexpr int kCustomers = 3;

std::string CustomerSection()
{
    std::string text = "Customer_Manager ";
    for (int customer = 0; customer < kCustomers; ++customer) {
        text += "Customer Type " + std::to_string(customer) + " Cat Cat_Type " + std::to_string(customer * 3)
            + " Health 60 Durbility 1 Wants 0 1 end end end ";
    }
    return text + "end ";
}

// Where the level's own pets go, in the order of the level's pet section; the customers
// bring the rest.
struct PetPlaces {
    int onCounter = 0;
    int onBelt = 0;
    int wrappedOnBelt = 0;
    int onRoundabout = 0;
    int inStations = 0;
    int walking = 0;

    int LevelPets() const { return onCounter + onBelt + wrappedOnBelt + onRoundabout + inStations + walking; }
};

// The 30-pet shop's places; beyond 30 the pets walk, below it fewer take each place. The
// ring has six working stations.
PetPlaces PlacesFor(int pets)
{
    PetPlaces places;
    const bool few = pets < 30;
    places.onCounter = 1;
    places.onBelt = few ? 2 : 7;
    places.wrappedOnBelt = few ? 1 : 2;
    places.onRoundabout = few ? 1 : 3;
    places.inStations = few ? 1 : 6;
    places.walking = std::max(0, pets - kCustomers - places.LevelPets());
    return places;
}

// A pet record of the kind (1 to 15) that wants the services given as words; health enough
// for the whole run.
std::string PetRecord(int kind, const char* wants)
{
    return "Cat Cat_Type " + std::to_string(kind) + " Health 60 Wants " + wants + " end Scale 1.9 end ";
}

std::string PetSection(const PetPlaces& places)
{
    const int wrappedFrom = places.onCounter + places.onBelt;
    const int readyFrom = wrappedFrom + places.wrappedOnBelt;
    const int readyTo = readyFrom + places.onRoundabout;
    std::string text = "Cat_Manager ";
    for (int pet = 0; pet < places.LevelPets(); ++pet) {
        const bool wrapped = pet >= wrappedFrom && pet < readyFrom;
        const bool ready = pet >= readyFrom && pet < readyTo;
        text += PetRecord(1 + pet % 15, wrapped ? "6 1 3" : ready ? "" : "0 1 2 3 4 5");
    }
    return text + "end ";
}

WordList WordsOf(const std::string& text)
{
    WordList words;
    AppendWords(text.data(), int(text.size()), words);
    return words;
}

// The engine under the game with the stepped clock; every shop of the run shares the game
// object (and with it the loaded pictures and models), which plays the level with the robots.
class ShopEngine {
public:
    ShopEngine() : ShopEngine(new SteppedClockPlatformData("shopbench")) {}

    void AdvanceClock() { m_data->now += kTickMs; }

    // Both of the game's random sequences start again from the same seed, so that every
    // shop built plays the same day: the customers' arrivals, the pets' wants and walks.
    void SeedGenerators()
    {
        m_data->GetRandom().Seed(kSeed);
        TRand15::GetInstance().Seed(kSeed);
    }

private:
    // The data object belongs to the platform.
    explicit ShopEngine(SteppedClockPlatformData* data) : m_data(data), m_engine(data)
    {
        GameBase& game = m_engine.Game();
        ProgressRecord& record = game.GetRecord();
        record.Current_Level = kPlayLevel;
        // The level is handed to the game mode here, not asked of the game object.
        record.LevelStartMode = 3;
        for (int upgrade : kRobotUpgrades) {
            game.SetUpgradeBought(upgrade);
        }
    }

    static constexpr std::uint32_t kSeed = 1;

    SteppedClockPlatformData* m_data;
    GameBenchEngine m_engine;
};

// One shop level in a game mode, built from a level text, with its frame.
class Shop {
public:
    Shop(ShopEngine& engine, const std::string& levelText) : m_engine(engine)
    {
        m_engine.SeedGenerators();
        m_mode = std::make_unique<GameMode1>();
        WordList words = WordsOf(levelText);
        m_mode->LoadLevel(words);
        // Nothing is drawn before the first tick.
        Tick();
    }

    void Tick()
    {
        m_engine.AdvanceClock();
        m_mode->Animate();
    }

    void Draw()
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        if (renderer.BeginDraw()) {
            m_mode->Draw();
            renderer.EndDraw(false);
        }
    }

    void Frame()
    {
        Tick();
        Draw();
    }

    GameMode1& Mode() { return *m_mode; }

private:
    ShopEngine& m_engine;
    std::unique_ptr<GameMode1> m_mode;
};

// ---- placing the level's pets ----

std::shared_ptr<Conveyor> FindConveyor(GameMode1& mode, const char* name)
{
    return CastToConveyor(mode.GetStations().FindStation(name).get());
}

// On the first free tray from the given one on; the game's own drop puts pets so.
void PutOnFreeTray(Conveyor& conveyor, const std::shared_ptr<Cat>& pet)
{
    for (const ConveyorTray& tray : conveyor.GetTrays()) {
        if (!tray.HasPet()) {
            conveyor.PutPetOnTray(pet, tray.GetCurrentPosition());
            return;
        }
    }
}

void PutOnCounter(GameMode1& mode, const std::shared_ptr<Cat>& pet)
{
    const std::shared_ptr<Counter> counter = CastToCounter(mode.GetStations().FindStation("counter").get());
    const Counter::PetPosition position = counter->FindFreePosition();
    if (position.index < 0) {
        return;
    }
    counter->SetPositionReserved(position.index, true);
    pet->SetCounterSlot(position.index);
    pet->SetPosition(TVec3(position.offset.x, position.offset.y, 0.0f));
    pet->PlaceOnStation(counter);
    pet->SetState(Cat::kStateOnCounter);
}

// The burrito done: the pet wears the wrap from then on.
void WrapInBurrito(Cat& pet)
{
    pet.CompleteWant(kServiceBurrito);
    pet.StartServiceEffect(pet.FindNextWant());
}

// The stations of the ring, each once, by their definitions' names (the belt's own list
// may hold a station twice: once for the ring and once for its definition).
std::vector<std::shared_ptr<Station>> RingStations(GameMode1& mode)
{
    std::vector<std::shared_ptr<Station>> ring;
    for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
        const std::string name = station->GetName().c_str();
        if (name.rfind("station_", 0) == 0 && name != "station_empty") {
            ring.push_back(station);
        }
    }
    return ring;
}

// The employees man the first manned stations of the ring; the stations that can work then
// (manned ones and robots) each get a pet.
void StaffRingStations(GameMode1& mode)
{
    const std::vector<std::shared_ptr<Employee>>& employees = mode.GetEmployees().GetEmployees();
    std::size_t next = 0;
    for (const std::shared_ptr<Station>& station : RingStations(mode)) {
        if (station->NeedsEmployee() && next < employees.size()) {
            station->SetEmployee(employees[next++]);
        }
    }
}

void PutInStation(const std::shared_ptr<Station>& station, const std::shared_ptr<Cat>& pet)
{
    pet->PlaceOnStation(station);
    station->TakePet(pet);
    pet->SetState(Cat::kStateInStation);
}

std::vector<std::shared_ptr<Station>> WorkingRingStations(GameMode1& mode)
{
    std::vector<std::shared_ptr<Station>> working;
    for (const std::shared_ptr<Station>& station : RingStations(mode)) {
        if (!station->NeedsEmployee() || station->GetEmployee() != nullptr) {
            working.push_back(station);
        }
    }
    return working;
}

// The walkers take rows 3 to 10 in turn; each further round of them starts two tiles
// further in.
constexpr int kWalkingRows = 8;

// Down on the shop floor near one end of a row of tiles and off to its other end.
void WalkAcrossFloor(GameMode1& mode, const std::shared_ptr<Cat>& pet, int walker)
{
    const std::shared_ptr<FloorGrid> grid = mode.GetFloorGrids().GetGrid(0);
    const int row = 3 + walker % kWalkingRows;
    const int start = 2 + (2 * (walker / kWalkingRows)) % std::max(1, grid->GetWidth() - 6);
    pet->PlaceOnFloor(TileRef(grid, start, row));
    pet->WalkTo(TileRef(grid, grid->GetWidth() - 2, row));
}

class PetPlacer {
public:
    PetPlacer(GameMode1& mode, const PetPlaces& places) : m_mode(mode), m_places(places)
    {
        for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
            if (!pet->HasOwner()) {
                m_pets.push_back(pet);
            }
        }
    }

    void PlaceAll()
    {
        for (int i = 0; i < m_places.onCounter; ++i) {
            PutOnCounter(m_mode, Next());
        }
        Conveyor& belt = *FindConveyor(m_mode, "conveyor");
        for (int i = 0; i < m_places.onBelt; ++i) {
            PutOnFreeTray(belt, Next());
        }
        for (int i = 0; i < m_places.wrappedOnBelt; ++i) {
            const std::shared_ptr<Cat> pet = Next();
            WrapInBurrito(*pet);
            PutOnFreeTray(belt, pet);
        }
        Conveyor& roundabout = *FindConveyor(m_mode, "roundabout");
        for (int i = 0; i < m_places.onRoundabout; ++i) {
            PutOnFreeTray(roundabout, Next());
        }
        StaffRingStations(m_mode);
        const std::vector<std::shared_ptr<Station>> working = WorkingRingStations(m_mode);
        for (std::size_t i = 0; i < working.size() && int(i) < m_places.inStations; ++i) {
            PutInStation(working[i], Next());
        }
        for (int i = 0; i < m_places.walking; ++i) {
            WalkAcrossFloor(m_mode, Next(), i);
        }
    }

private:
    std::shared_ptr<Cat> Next() { return m_pets.at(m_next++); }

    GameMode1& m_mode;
    PetPlaces m_places;
    std::vector<std::shared_ptr<Cat>> m_pets;
    std::size_t m_next = 0;
};

std::unique_ptr<Shop> MakeEmptyShop(ShopEngine& engine)
{
    return std::make_unique<Shop>(engine, LevelStart() + "end");
}

std::unique_ptr<Shop> MakeFullShop(ShopEngine& engine, int pets)
{
    const PetPlaces places = PlacesFor(pets);
    auto shop = std::make_unique<Shop>(engine,
        LevelStart() + StationSection() + EmployeeSection() + CustomerSection() + PetSection(places) + "end");
    // The first tick has put the trays in their places.
    PetPlacer(shop->Mode(), places).PlaceAll();
    for (int tick = 0; tick < kWarmUpTicks; ++tick) {
        shop->Frame();
    }
    return shop;
}

// CPU seconds of count frames, split into the ticks and the draws.
struct FrameSplit {
    double update = 0.0;
    double draw = 0.0;
    double Total() const { return update + draw; }
};

FrameSplit TimeFrames(Shop& shop, benchmark::IterationCount count)
{
    FrameSplit split;
    for (benchmark::IterationCount i = 0; i < count; ++i) {
        const double begin = ThreadCpuSeconds();
        shop.Tick();
        const double ticked = ThreadCpuSeconds();
        shop.Draw();
        split.update += ticked - begin;
        split.draw += ThreadCpuSeconds() - ticked;
    }
    return split;
}

void BM_ShopFrame(benchmark::State& state)
{
    const int pets = int(state.range(0));
    ShopEngine engine;
    {
        std::unique_ptr<Shop> shop = MakeFullShop(engine, pets);
        state.counters["pets"] = double(shop->Mode().GetCats().GetPets().size());
        for (auto _ : state) {
            shop->Frame();
        }
    }
    const benchmark::IterationCount block = kBlockFrames;
    double empty = std::numeric_limits<double>::max();
    FrameSplit full;
    for (int round = 0; round < kRounds; ++round) {
        {
            std::unique_ptr<Shop> shop = MakeEmptyShop(engine);
            auto frame = [&shop] { shop->Frame(); };
            empty = std::min(empty, BlockCpuSeconds(frame, block));
        }
        std::unique_ptr<Shop> shop = MakeFullShop(engine, pets);
        const FrameSplit split = TimeFrames(*shop, block);
        if (round == 0 || split.Total() < full.Total()) {
            full = split;
        }
    }
    state.counters["us_per_frame"] = full.Total() / double(block) * 1e6;
    state.counters["empty_us_per_frame"] = empty / double(block) * 1e6;
    state.counters["ratio"] = full.Total() / empty;
    state.counters["update_share"] = full.update / full.Total();
    state.counters["draw_share"] = full.draw / full.Total();
}

} // namespace

BENCHMARK(BM_ShopFrame)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(kLoopFrames)
    ->Unit(benchmark::kMicrosecond);
