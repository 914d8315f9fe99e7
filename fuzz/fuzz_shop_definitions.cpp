// Reads arbitrary bytes as a data-object file and builds the shop's furniture and staff
// from every definition it may hold under a few names: any keys, values of any type, counts
// of any size, floor positions off the floor, conveyor attachments of any form, conveyor
// paths of any length and place, and dance floors whose "Floor" names no grid or a hostile
// one. Building must end, and what was built must answer its questions. Each builder runs on
// the names the file defines and on one that it does not.
#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/Database.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const char kManifest[] = "fuzz.dat";

// The names the builders look up: plain ones and those the shop gives a meaning.
const char* const kDefinitionNames[]
    = {"A", "B", "conveyor", "roundabout", "burrito", "counter", "depository", "emp_1", "emp_4"};

void BuildStation(StationManager& stations, const Velt::TString& name)
{
    const std::shared_ptr<Station> station = stations.CreateStation();
    station->SetDefinition(name);
    station->ShowTimerProgress(0.5f);
    station->GetSpeedFactor();
    if (station->GetJob() == Station::kNoJob && !station->GetLabel()->GetText().IsEmpty()) {
        std::abort();
    }
}

void BuildCounter(StationManager&, const Velt::TString& name)
{
    const auto counter = std::make_shared<Counter>();
    counter->SetDefinition(name);
    const Counter::PetPosition free = counter->FindFreePosition();
    if (free.index >= counter->GetPositionCount() || free.reserved) {
        std::abort();
    }
    counter->SetPositionReserved(free.index, true);
    counter->GetPosition(counter->GetPositionCount() - 1);
    if (CastToCounter(counter.get()) != counter) {
        std::abort();
    }
}

// A dance floor of the definition: its own grid, when it has one, whole and searchable; its
// pet count never below 0; its saved record (nothing, or its type word and the name)
// rebuilding through the station list a dance floor whose grid has the same size.
void BuildFloorStation(StationManager& stations, const Velt::TString& name)
{
    const auto floor = std::make_shared<FloorStation>();
    floor->SetDefinition(name);
    floor->Update(0.02f);
    floor->LowerPetCount();
    if (floor->GetPetCount() != 0 || CastToFloorStation(floor.get()) != floor) {
        std::abort();
    }
    const std::shared_ptr<FloorGrid> grid = floor->GetFloorGrid();
    if (grid != nullptr) {
        const Velt::TPoint open = grid->FindNearestOpenTile(Velt::TVec2(0.0f, 0.0f), 1);
        if (grid->GetTileCount() != grid->GetWidth() * grid->GetHeight() || !grid->IsValidTile(open.x, open.y)) {
            std::abort();
        }
    }
    WordList saved;
    floor->Save(saved);
    if (saved.empty()) {
        return;
    }
    if (saved.size() != 2 || saved.front() != "FloorStation" || saved.back() != name) {
        std::abort();
    }
    saved.pop_front();
    LevelWordReader reader(saved, "fuzz.lvl");
    const std::shared_ptr<FloorStation> rebuilt = CastToFloorStation(stations.LoadFloorStation(reader).get());
    const std::shared_ptr<FloorGrid> rebuiltGrid = rebuilt != nullptr ? rebuilt->GetFloorGrid() : nullptr;
    if (rebuilt == nullptr || (rebuiltGrid != nullptr) != (grid != nullptr)
        || (grid != nullptr && rebuiltGrid->GetTileCount() != grid->GetTileCount())) {
        std::abort();
    }
}

// An employee of the definition, when the file holds one under the name: its health within
// its maximum and its row of hearts bounded.
void BuildEmployee(StationManager&, const Velt::TString& name)
{
    const std::shared_ptr<DataObject> definition = Database::GetInstance()->GetObject(name);
    if (definition == nullptr) {
        return;
    }
    const std::shared_ptr<Employee> employee = Employee::CreateFromDefinition(*definition);
    employee->GetHeartRow();
    if (employee->GetHealth() < 0.0f || employee->GetHealth() > std::max(employee->GetMaxHealth(), 0.0f)) {
        std::abort();
    }
}

// A conveyor of the definition in the station list (the stations built after it may attach
// to it), ticked for seconds with a pet riding, one in its line and one in an attached
// station, and clicked along its speed control: every pet stays drawn at a number.
void BuildConveyor(StationManager& stations, const Velt::TString& name)
{
    WordList words{name};
    LevelWordReader reader(words, "fuzz.lvl");
    const std::shared_ptr<Conveyor> conveyor = CastToConveyor(stations.LoadConveyor(reader).get());
    const std::shared_ptr<Station> station = stations.CreateStation();
    conveyor->AttachStation(station, 1);
    const std::shared_ptr<Cat> pets[]
        = {std::make_shared<Cat>(), std::make_shared<Cat>(), std::make_shared<Cat>()};
    conveyor->PutPetOnTray(pets[0], Velt::TVec2(0.0f, 0.0f));
    conveyor->GetWaitingLine().Enqueue(pets[1]);
    station->TakePet(pets[2]);
    for (int tick = 0; tick < 8; ++tick) {
        conveyor->OnMouseMove(Velt::TVec2(float(tick * 40), 100.0f));
        conveyor->OnMouseDown(Velt::TVec2(float(tick * 40), 100.0f));
        conveyor->OnMouseUp();
        conveyor->Update(0.5f);
        station->Update(0.5f);
    }
    for (const std::shared_ptr<Cat>& pet : pets) {
        if (!std::isfinite(pet->GetDrawPosition().x) || !std::isfinite(pet->GetDrawPosition().y)) {
            std::abort();
        }
    }
}

// Every builder runs on every name; conveyors first, for the stations that attach to them.
using Builder = void (*)(StationManager& stations, const Velt::TString& name);
const Builder kBuilders[] = {
    BuildConveyor,
    BuildStation,
    BuildCounter,
    BuildFloorStation,
    BuildEmployee,
};

// The names the file defines, and the first one it does not: every name without a
// definition builds the same defaults, so one of them stands for all.
std::vector<Velt::TString> NamesToBuild(const Database& database)
{
    std::vector<Velt::TString> names;
    bool undefinedTaken = false;
    for (const char* name : kDefinitionNames) {
        const bool defined = database.GetObject(name) != nullptr;
        if (defined || !undefinedTaken) {
            names.emplace_back(name);
        }
        undefinedTaken = undefinedTaken || !defined;
    }
    return names;
}

void BuildEverything(const Database& database)
{
    FloorGridManager grids;
    auto grid = std::make_shared<FloorGrid>();
    grid->SetSize(8, 8);
    grids.AddGrid(grid);
    StationManager stations;
    const std::vector<Velt::TString> names = NamesToBuild(database);
    for (const Builder build : kBuilders) {
        for (const Velt::TString& name : names) {
            build(stations, name);
        }
    }
    stations.Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    Velt::RegisterMemoryFile("database/manifest.dat", kManifest, int(sizeof(kManifest) - 1));
    Velt::RegisterMemoryFile("database/fuzz.dat", data, int(size));
    {
        Database database;
        database.ReadManifest();
        while (database.HasFilesToLoad()) {
            database.LoadFile();
        }
        BuildEverything(database);
    }
    Velt::RegisterMemoryFile("database/fuzz.dat", nullptr, 0);
    Velt::RegisterMemoryFile("database/manifest.dat", nullptr, 0);
    return 0;
}
