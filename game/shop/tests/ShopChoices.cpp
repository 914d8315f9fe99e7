#include "ShopChoices.h"

#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <utility>

namespace ShopChoicesRules {

constexpr int kLastCatType = 7;

bool IsReady(Cat& pet)
{
    return pet.IsRunner() || pet.AreAllWantsDone();
}

// A pet the burrito has finished with, waiting in it to be taken on.
bool IsInFinishedBurrito(const Cat& pet)
{
    const std::shared_ptr<GSActor> place = pet.GetPlace();
    const auto* burrito = place != nullptr && place->IsKindOf(&Station::ClassId)
        ? static_cast<const Station*>(place.get())
        : nullptr;
    return pet.GetState() == Cat::kStateInStation && burrito != nullptr && burrito->GetName() == "burrito"
        && !burrito->IsWorking();
}

// A pet on the dance floor that has had its dance: the player takes it off, to the pick-up
// counter when it is finished, to the burrito when that is still to come, else to the belt.
bool IsDoneDancing(const Cat& pet)
{
    return pet.GetState() == Cat::kStateOnDanceFloor && pet.GetCurrentWant() != kServiceAttitude;
}

// Where the player may take a pet from: the counter it was left at, the belts, the floor,
// the burrito that has finished with it or the dance floor once it has danced.
bool IsWithinReach(const Cat& pet)
{
    const int state = pet.GetState();
    return !pet.IsFleeing()
        && (state == Cat::kStateOnCounter || state == Cat::kStateOnConveyor
            || state == Cat::kStateOnRoundabout || state == Cat::kStateLoose || IsInFinishedBurrito(pet)
            || IsDoneDancing(pet));
}

// A pet let go where nothing took it (a full belt): it stays in the air where the hand left
// it until the player takes it again.
bool IsLetGo(const Cat& pet)
{
    return pet.GetState() == Cat::kStateLoose && pet.GetPlace() == nullptr && !pet.IsOnFloor()
        && !pet.IsCarried();
}

// A pet whose burrito is still to come scratches at any other station (its hearts are
// drawn in the burrito's colour).
bool NeedsBurritoFirst(const Cat& pet)
{
    return pet.HasWant(kServiceBurrito) && !pet.IsWantDone(kServiceBurrito);
}

// Rested enough to work again: half the hearts or more (below that a groomer soon leaves).
bool IsRested(const Employee& employee)
{
    return employee.GetHealth() * 2.0f >= employee.GetMaxHealth();
}

} // namespace ShopChoicesRules

using namespace ShopChoicesRules;

VG_DEFINE_ROOT_CLASS(ShopChoices);

ShopChoices::ShopChoices(GameMode1& mode, HealthView health) : m_mode(mode), m_health(std::move(health))
{}

float ShopChoices::ExactHealth(const Cat& pet)
{
    return pet.GetHealth();
}

ShopChoices::PetMove ShopChoices::PetOnWall() const
{
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        if (pet->GetState() == Cat::kStateOnWall) {
            return {pet, nullptr};
        }
    }
    return {};
}

std::shared_ptr<Station> ShopChoices::PickUpFor(Cat& pet) const
{
    const std::shared_ptr<Station> pickUp = Find("depository");
    const std::shared_ptr<Counter> counter = CastToCounter(pickUp.get());
    const bool hasRoom = counter != nullptr && counter->FindFreePosition().index >= 0;
    return hasRoom && IsReady(pet) && pet.HasOwner() && pet.GetPlace() != pickUp ? pickUp : nullptr;
}

ShopChoices::PetMove ShopChoices::PlaceFor(const std::shared_ptr<Cat>& pet) const
{
    std::shared_ptr<Station> place = PickUpFor(*pet);
    if (place == nullptr && !IsReady(*pet)) {
        place = FloorServiceFor(*pet);
    }
    if (place == nullptr) {
        place = Find("conveyor");
    }
    return place != nullptr ? PetMove{pet, place} : PetMove{};
}

ShopChoices::PetMove ShopChoices::PetToHandBack() const
{
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        if (IsWithinReach(*pet)) {
            if (const std::shared_ptr<Station> pickUp = PickUpFor(*pet)) {
                return {pet, pickUp};
            }
        }
    }
    return {};
}

std::shared_ptr<Station> ShopChoices::FloorServiceFor(const Cat& pet) const
{
    const int want = pet.GetCurrentWant();
    if (want == kServiceBurrito || NeedsBurritoFirst(pet)) {
        const std::shared_ptr<Station> burrito = Find("burrito");
        if (burrito != nullptr && burrito->GetPet() == nullptr && !burrito->IsWorking()) {
            return burrito;
        }
    }
    if (want == kServiceAttitude && pet.GetPetType() <= kLastCatType) {
        for (const std::shared_ptr<Station>& station : m_mode.GetStations().GetStations()) {
            if (station->IsKindOf(&FloorStation::ClassId) && station->GetJob() == kServiceAttitude) {
                return station;
            }
        }
    }
    return nullptr;
}

ShopChoices::PetMove ShopChoices::PetToFloorService() const
{
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        if (!IsWithinReach(*pet) || IsReady(*pet)) {
            continue;
        }
        if (const std::shared_ptr<Station> service = FloorServiceFor(*pet)) {
            return {pet, service};
        }
    }
    return {};
}

float ShopChoices::NeediestHealthWanting(int service) const
{
    float neediest = kNobodyWants;
    for (const std::shared_ptr<Cat>& pet : m_mode.GetCats().GetPets()) {
        // A pet still to have its burrito goes there first.
        if (!pet->IsRunner() && !pet->IsFleeing() && !NeedsBurritoFirst(*pet) && pet->GetCurrentWant() == service
            && pet->HasWant(service) && !pet->IsWantDone(service)) {
            neediest = std::min(neediest, m_health(*pet));
        }
    }
    return neediest;
}

bool ShopChoices::IsWantedNext(int service) const
{
    return NeediestHealthWanting(service) < kNobodyWants;
}

// Of the belt's stations without their groomer, the one whose waiting pet looks neediest.
std::shared_ptr<Station> ShopChoices::FreeWantedBeltStation() const
{
    const std::shared_ptr<Conveyor> belt = CastToConveyor(Find("conveyor").get());
    if (belt == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Station> neediest;
    float neediestHealth = kNobodyWants;
    for (const ConveyorStationSlot& slot : belt->GetAttachedStations()) {
        const std::shared_ptr<Station> station = slot.station.lock();
        if (station == nullptr || !station->NeedsEmployee() || station->GetEmployee() != nullptr) {
            continue;
        }
        const float health = NeediestHealthWanting(station->GetJob());
        if (health < neediestHealth) {
            neediest = station;
            neediestHealth = health;
        }
    }
    return neediest;
}

std::shared_ptr<Employee> ShopChoices::FreeEmployee() const
{
    std::shared_ptr<Employee> idle;
    for (const std::shared_ptr<Employee>& employee : m_mode.GetEmployees().GetEmployees()) {
        if (!IsRested(*employee) || employee->IsDragged()) {
            continue;
        }
        const std::shared_ptr<Station> station = employee->GetStation();
        if (station == nullptr) {
            return employee;
        }
        if (idle == nullptr && !station->IsWorking() && !IsWantedNext(station->GetJob())) {
            idle = employee;
        }
    }
    return idle;
}

ShopChoices::StaffMove ShopChoices::StaffForWantedStation() const
{
    const std::shared_ptr<Station> station = FreeWantedBeltStation();
    const std::shared_ptr<Employee> employee = station != nullptr ? FreeEmployee() : nullptr;
    if (employee == nullptr) {
        return {};
    }
    return {employee, station};
}

bool ShopChoices::IsServedNext(const Cat& pet) const
{
    const int want = pet.GetCurrentWant();
    for (const std::shared_ptr<Station>& station : m_mode.GetStations().GetStations()) {
        if (station->GetJob() == want && (!station->NeedsEmployee() || station->GetEmployee() != nullptr)) {
            return true;
        }
    }
    return false;
}

ShopChoices::PetMove ShopChoices::PetToBelt() const
{
    const std::shared_ptr<Station> belt = Find("conveyor");
    const std::shared_ptr<Conveyor> conveyor = CastToConveyor(belt.get());
    if (conveyor == nullptr || !conveyor->HasFreeTray()) {
        return {};
    }
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        const bool waiting
            = pet->GetState() == Cat::kStateOnCounter || IsInFinishedBurrito(*pet) || IsDoneDancing(*pet);
        if (IsLetGo(*pet) || (waiting && !IsReady(*pet) && !NeedsBurritoFirst(*pet) && IsServedNext(*pet))) {
            return {pet, belt};
        }
    }
    return {};
}

ShopChoices::StaffMove ShopChoices::EmployeeToRest() const
{
    for (const std::shared_ptr<Employee>& employee : m_mode.GetEmployees().GetEmployees()) {
        const std::shared_ptr<Station> station = employee->GetStation();
        if (station != nullptr && !station->IsWorking() && station->GetPet() == nullptr
            && !IsWantedNext(station->GetJob()) && employee->GetHealth() < employee->GetMaxHealth()) {
            return {employee, nullptr};
        }
    }
    return {};
}

// A copy, as a move may change the list; the pets that look neediest come first, as they
// would be the first to go mad.
std::vector<std::shared_ptr<Cat>> ShopChoices::PetsByHealth() const
{
    std::vector<std::shared_ptr<Cat>> pets(m_mode.GetCats().GetPets());
    std::stable_sort(pets.begin(), pets.end(),
        [this](const std::shared_ptr<Cat>& a, const std::shared_ptr<Cat>& b) { return m_health(*a) < m_health(*b); });
    return pets;
}

std::shared_ptr<Station> ShopChoices::Find(const char* name) const
{
    return m_mode.GetStations().FindStation(name);
}
