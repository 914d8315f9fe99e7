#include "AutoPlayer.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLastCatType = 7;
// Longer than a pet takes to come off the wall.
constexpr int kMaxPullTicks = 250;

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

// Where the player may take a pet from: the counter it was left at, the belts, the floor
// or the burrito that has finished with it.
bool IsWithinReach(const Cat& pet)
{
    const int state = pet.GetState();
    return !pet.IsFleeing()
        && (state == Cat::kStateOnCounter || state == Cat::kStateOnConveyor
            || state == Cat::kStateOnRoundabout || state == Cat::kStateLoose || IsInFinishedBurrito(pet));
}

// A pet whose burrito is still to come scratches at any other station.
bool NeedsBurritoFirst(const Cat& pet)
{
    return pet.HasWant(kServiceBurrito) && !pet.IsWantDone(kServiceBurrito);
}

// Rested enough to work again: half the hearts or more (below that a groomer soon leaves).
bool IsRested(const Employee& employee)
{
    return employee.GetHealth() * 2.0f >= employee.GetMaxHealth();
}

} // namespace

VG_DEFINE_ROOT_CLASS(AutoPlayer);

AutoPlayer::AutoPlayer(GameMode1& mode) : m_mode(mode), m_hand(mode)
{}

void AutoPlayer::AfterTick()
{
    if (FinishPull()) {
        return;
    }
    if (++m_ticks < kActionTicks || m_mode.IsResultsShown()) {
        return;
    }
    // A move that missed its object still took the player's time.
    const std::size_t movesBefore = m_moves.size();
    if (Act()) {
        ++m_actions;
    }
    if (m_moves.size() != movesBefore) {
        m_ticks = 0;
    }
}

bool AutoPlayer::Act()
{
    return AnswerTutorial() || PullPetOffWall() || HandBackFinishedPet() || TakePetToFloorService()
        || StaffWantedStation() || PutWaitingPetOnBelt() || RestIdleEmployee();
}

bool AutoPlayer::Note(bool made, const std::string& move)
{
    m_moves.push_back(std::to_string(m_mode.GetLevelTime()) + " s: " + move + (made ? "" : " (missed)"));
    return made;
}

bool AutoPlayer::AnswerTutorial()
{
    TutorialPlayer& tutorial = m_mode.GetTutorial();
    if (!tutorial.IsRunning()) {
        return false;
    }
    if (tutorial.IsYesNoShown()) {
        return Note(m_hand.ClickInOverlay(*tutorial.GetNoButton()), "declines the tutorial");
    }
    if (tutorial.IsWaitingForClick()) {
        if (tutorial.GetDisplayMode() != 1 || !m_hand.ClickInOverlay(*tutorial.GetOkButton())) {
            m_hand.ClickNowhere();
        }
        return Note(true, "clicks on through the tutorial");
    }
    if (tutorial.IsWaitingForInteraction()) {
        if (const std::shared_ptr<MouseObject3D> pet = tutorial.GetSpecialTarget3D()) {
            return Note(m_hand.Click(*pet), "clicks the pet the tutorial points at");
        }
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        for (int index = 0; index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> target = overlay.GetAt(index);
            if (target != nullptr && target != m_mode.GetPauseButton()) {
                return Note(m_hand.ClickInOverlay(*target), "clicks what the tutorial points at");
            }
        }
    }
    return false;
}

bool AutoPlayer::PullPetOffWall()
{
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        if (pet->GetState() == Cat::kStateOnWall) {
            const bool pressed = m_hand.Press(*pet);
            m_pulledPet = pressed ? pet : nullptr;
            m_pullTicks = 0;
            return Note(pressed, "pulls " + std::string(pet->GetName().c_str()) + " off the wall");
        }
    }
    return false;
}

bool AutoPlayer::FinishPull()
{
    if (m_pulledPet == nullptr) {
        return false;
    }
    ++m_pullTicks;
    if (m_pulledPet->GetState() == Cat::kStateOnWall && m_pullTicks < kMaxPullTicks) {
        return true;
    }
    m_hand.ReleaseOverNothing();
    Note(m_pulledPet->GetState() != Cat::kStateOnWall,
        "lets " + std::string(m_pulledPet->GetName().c_str()) + " go");
    m_pulledPet.reset();
    m_ticks = 0;
    return true;
}

bool AutoPlayer::HandBackFinishedPet()
{
    const std::shared_ptr<Counter> pickUp = CastToCounter(Find("depository").get());
    if (pickUp == nullptr || pickUp->FindFreePosition().index < 0) {
        return false;
    }
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        if (IsWithinReach(*pet) && IsReady(*pet) && pet->HasOwner() && pet->GetPlace() != pickUp) {
            return Note(
                m_hand.Carry(*pet, pickUp.get()), "hands back " + std::string(pet->GetName().c_str()));
        }
    }
    return false;
}

std::shared_ptr<Station> AutoPlayer::FloorServiceFor(const Cat& pet) const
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

bool AutoPlayer::TakePetToFloorService()
{
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        if (!IsWithinReach(*pet) || IsReady(*pet)) {
            continue;
        }
        const std::shared_ptr<Station> service = FloorServiceFor(*pet);
        if (service != nullptr) {
            return Note(m_hand.Carry(*pet, service.get()),
                "takes " + std::string(pet->GetName().c_str()) + " to " + service->GetName().c_str());
        }
    }
    return false;
}

float AutoPlayer::NeediestHealthWanting(int service) const
{
    float neediest = kNobodyWants;
    for (const std::shared_ptr<Cat>& pet : m_mode.GetCats().GetPets()) {
        // A pet still to have its burrito goes there first.
        if (!pet->IsRunner() && !pet->IsFleeing() && !NeedsBurritoFirst(*pet) && pet->GetCurrentWant() == service
            && pet->HasWant(service) && !pet->IsWantDone(service)) {
            neediest = std::min(neediest, pet->GetHealth());
        }
    }
    return neediest;
}

bool AutoPlayer::IsWantedNext(int service) const
{
    return NeediestHealthWanting(service) < kNobodyWants;
}

// Of the belt's stations without their groomer, the one whose waiting pet has the fewest hearts.
std::shared_ptr<Station> AutoPlayer::FreeWantedBeltStation() const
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

std::shared_ptr<Employee> AutoPlayer::FreeEmployee() const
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

bool AutoPlayer::StaffWantedStation()
{
    const std::shared_ptr<Station> station = FreeWantedBeltStation();
    const std::shared_ptr<Employee> employee = station != nullptr ? FreeEmployee() : nullptr;
    if (employee == nullptr) {
        return false;
    }
    const std::string move
        = "sends " + std::string(employee->GetName().c_str()) + " to " + station->GetName().c_str();
    if (!m_hand.Click(*employee)) {
        return Note(false, move + ": the employee");
    }
    if (!m_hand.Click(*station)) {
        // A selection left open would mute every press that follows.
        m_hand.Click(*employee);
        return Note(false, move + ": the station");
    }
    const bool made = station->GetEmployee() == employee;
    return Note(made, move);
}

bool AutoPlayer::RestIdleEmployee()
{
    const std::shared_ptr<Bench>& bench = m_mode.GetBench();
    for (const std::shared_ptr<Employee>& employee : m_mode.GetEmployees().GetEmployees()) {
        const std::shared_ptr<Station> station = employee->GetStation();
        if (station == nullptr || station->IsWorking() || station->GetPet() != nullptr
            || IsWantedNext(station->GetJob()) || employee->GetHealth() >= employee->GetMaxHealth()) {
            continue;
        }
        const std::string move = "rests " + std::string(employee->GetName().c_str());
        if (!m_hand.Click(*employee)) {
            return Note(false, move + ": the employee");
        }
        if (!m_hand.Click(*bench)) {
            m_hand.Click(*employee);
            return Note(false, move + ": the bench");
        }
        return Note(employee->GetStation() == nullptr, move);
    }
    return false;
}

bool AutoPlayer::IsServedNext(const Cat& pet) const
{
    const int want = pet.GetCurrentWant();
    for (const std::shared_ptr<Station>& station : m_mode.GetStations().GetStations()) {
        if (station->GetJob() == want && (!station->NeedsEmployee() || station->GetEmployee() != nullptr)) {
            return true;
        }
    }
    return false;
}

bool AutoPlayer::PutWaitingPetOnBelt()
{
    const std::shared_ptr<Conveyor> belt = CastToConveyor(Find("conveyor").get());
    if (belt == nullptr || !belt->HasFreeTray()) {
        return false;
    }
    for (const std::shared_ptr<Cat>& pet : PetsByHealth()) {
        const bool waiting = pet->GetState() == Cat::kStateOnCounter || IsInFinishedBurrito(*pet);
        if (waiting && !IsReady(*pet) && !NeedsBurritoFirst(*pet) && IsServedNext(*pet)) {
            return Note(
                m_hand.Carry(*pet, nullptr), "puts " + std::string(pet->GetName().c_str()) + " on the belt");
        }
    }
    return false;
}

// A copy, as a move may change the list; the pets with the fewest hearts left come first, as
// they would be the first to go mad.
std::vector<std::shared_ptr<Cat>> AutoPlayer::PetsByHealth() const
{
    std::vector<std::shared_ptr<Cat>> pets(m_mode.GetCats().GetPets());
    std::stable_sort(
        pets.begin(), pets.end(), [](const std::shared_ptr<Cat>& a, const std::shared_ptr<Cat>& b) {
            return a->GetHealth() < b->GetHealth();
        });
    return pets;
}

std::shared_ptr<Station> AutoPlayer::Find(const char* name) const
{
    return m_mode.GetStations().FindStation(name);
}
