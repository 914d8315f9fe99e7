#include "game/shop/customers/CustomerManager.h"

#include "core/foundation/TString.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/stations/Station.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(CustomerManager);

namespace {

CustomerManager* g_customerManager = nullptr;

const char* const kCustomerSection = "Customer_Manager";
const char* const kCustomerEntry = "Customer";
const char* const kCustomerSectionEnd = "end";
const char* const kBurritoStationName = "burrito";

bool IsPlayingHardMode()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr && game->GetRecord().UseHardMode;
}

// A wrapped pet in the burrito station, which keeps it until the player takes it out (the
// other stations hand their pets back to a belt). A pet there loses no hearts.
bool IsLeftInBurritoStation(const Cat& pet)
{
    const std::shared_ptr<GSActor> place = pet.GetPlace();
    if (pet.GetState() != Cat::kStateInStation || place == nullptr || place->GetName() != kBurritoStationName
        || !place->IsKindOf(&Station::ClassId)) {
        return false;
    }
    return !static_cast<const Station&>(*place).IsWorking() && pet.IsWantDone(kServiceBurrito);
}

// A pet clinging to the wall (or on its way there): it loses no hearts there, so only the
// player's pull brings it down.
bool IsLeftOnWall(const Cat& pet)
{
    const int state = pet.GetState();
    return !pet.IsCarried() && (state == Cat::kStateOnWall || state == Cat::kStateFlyingToWall);
}

// A pet let go where no belt took it (every tray was taken): it stays loose where it was
// dropped, off the floor and without a place, so it neither walks on nor loses hearts.
bool IsLeftWhereLetGo(const Cat& pet)
{
    return pet.GetState() == Cat::kStateLoose && !pet.IsCarried() && !pet.IsOnFloor() && !pet.IsFleeing()
        && pet.GetPlace() == nullptr;
}

// A pet left on the dance floor: it dances on and wins its hearts back, but never leaves it.
bool IsLeftDancing(const Cat& pet)
{
    return pet.GetState() == Cat::kStateOnDanceFloor && !pet.IsCarried() && !pet.IsFleeing();
}

// A pet that nothing but the player will move on: a wrapped pet left in the burrito station,
// a pet left on the wall or on the dance floor, or one let go where nothing took it.
bool IsStranded(const Cat& pet)
{
    return IsLeftInBurritoStation(pet) || IsLeftOnWall(pet) || IsLeftDancing(pet) || IsLeftWhereLetGo(pet);
}

// A runner nobody holds: it pays nothing wherever the player takes it, and it leaves only
// when handed in, so after closing it keeps nothing the player could still earn.
bool PaysNothing(const Cat& pet)
{
    return pet.IsRunner() && !pet.IsCarried();
}

// Whether every pet still in the shop is stranded or pays nothing (pets already on their way
// out aside): after closing nothing else keeps the day from ending, and nothing would end it.
bool OnlyStrandedPetsRemain()
{
    const CatManager* pets = CatManager::GetInstance();
    if (pets == nullptr) {
        return false;
    }
    return std::all_of(pets->GetPets().begin(), pets->GetPets().end(), [](const std::shared_ptr<Cat>& pet) {
        return pet->IsMarkedForRemoval() || IsStranded(*pet) || PaysNothing(*pet);
    });
}

} // namespace

CustomerManager::CustomerManager()
{
    g_customerManager = this;
}

CustomerManager::~CustomerManager()
{
    if (g_customerManager == this) {
        g_customerManager = nullptr;
    }
}

CustomerManager* CustomerManager::GetInstance()
{
    return g_customerManager;
}

std::shared_ptr<Customer> CustomerManager::CreateCustomer(LevelWordReader& words)
{
    auto customer = std::make_shared<Customer>();
    customer->ReadRecord(words);
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->AddObject(customer->GetName(), customer);
    }
    m_customers.push_back(customer);
    return customer;
}

void CustomerManager::Load(LevelWordReader& words)
{
    for (TString word = words.NextWord(); word != kCustomerSectionEnd; word = words.NextWord()) {
        if (word == kCustomerEntry) {
            CreateCustomer(words);
        }
    }
}

void CustomerManager::Save(WordList& words) const
{
    words.push_back(kCustomerSection);
    for (const std::shared_ptr<Customer>& customer : m_customers) {
        customer->Save(words);
    }
    words.push_back(kCustomerSectionEnd);
}

void CustomerManager::Update(float dt)
{
    // By index: an update may add customers to the list.
    for (std::size_t i = 0; i < m_customers.size(); ++i) {
        const std::shared_ptr<Customer> customer = m_customers[i];
        customer->Update(dt);
    }
    // The customer that moves into a removed place is looked at too.
    for (int i = 0; i < int(m_customers.size());) {
        if (m_customers[std::size_t(i)]->IsMarkedForRemoval()) {
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

void CustomerManager::RemoveAt(int index)
{
    if (index < 0 || index >= int(m_customers.size())) {
        return;
    }
    const auto entry = m_customers.begin() + index;
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->RemoveObject(*entry);
    }
    m_customers.erase(entry);
}

void CustomerManager::Clear()
{
    while (!m_customers.empty()) {
        RemoveAt(0);
    }
}

void CustomerManager::CloseShop()
{
    const bool hardMode = IsPlayingHardMode();
    const bool onlyStrandedRemain = OnlyStrandedPetsRemain();
    for (int i = 0; i < int(m_customers.size());) {
        Customer& customer = *m_customers[std::size_t(i)];
        if (!SentHomeAtClosing(customer, hardMode, onlyStrandedRemain)) {
            ++i;
            continue;
        }
        customer.GiveUpCounterPosition();
        if (const std::shared_ptr<Cat> pet = customer.GetPet()) {
            pet->LeavePlace();
            pet->MarkForRemoval();
        }
        RemoveAt(i);
    }
}

bool CustomerManager::SentHomeAtClosing(
    const Customer& customer, bool hardMode, bool onlyStrandedRemain)
{
    if (customer.GetState() == Customer::kStateBringing) {
        return true;
    }
    if (customer.GetState() == Customer::kStateCollecting) {
        return false;
    }
    // A pet that is still groomed or waiting; a customer without a pet stays.
    const std::shared_ptr<Cat> pet = customer.GetPet();
    if (pet == nullptr || pet->GetState() == Cat::kStateCollected) {
        return false;
    }
    return hardMode || WaitsForEver(*pet) || PaysNothing(*pet) || (onlyStrandedRemain && IsStranded(*pet));
}

bool CustomerManager::WaitsForEver(const Cat& pet)
{
    // After its burrito a pet out of hearts never runs off: finished or not, left where it
    // is it would keep the closed shop open for as long as the player leaves it there.
    return pet.GetHealth() <= 0.0f && pet.IsWantDone(kServiceBurrito) && !pet.IsCarried()
        && pet.GetState() != Cat::kStateOnDanceFloor;
}
