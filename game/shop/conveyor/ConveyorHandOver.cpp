// The conveyor's pets and attached stations: stations held at path points, pets put on and
// taken off trays, what a tray meets at the point it reaches, and the fling at speed.
#include "game/shop/conveyor/Conveyor.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/conveyor/ConveyorFling.h"
#include "game/shop/conveyor/HandOverSounds.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ShopChance.h"
#include "game/shop/pets/WallSpots.h"

using namespace Velt;

namespace {

// Stations are held 20 below the point's station position (plus their own offset).
const TVec3 kBelowTheBelt(0.0f, 20.0f, 0.0f);
// The points from which on a station stands on the far side of the belt.
constexpr int kFarSidePoint = 4;
constexpr float kLabelTurnDegrees = 18.0f;
constexpr std::size_t kRoundaboutLineLimit = 2;
// The pose of a pet that joins the roundabout's line.
const TVec3 kQueuedRotation(float(kPi), float(-65.0 * kPi / 180.0), float(45.0 * kPi / 180.0));

// A station turned toward the belt: mirrored itself at the near points, its employee at the
// far ones, and its label turned along.
void FaceTheBelt(Station& station, int point)
{
    TextPackage& label = *station.GetLabel();
    float degrees = -kLabelTurnDegrees;
    if (point < kFarSidePoint) {
        station.GetSprite()->GetSpec().flags |= TDrawSpec::kFlipHorizontal;
        degrees = kLabelTurnDegrees;
    } else {
        station.SetEmployeeSpriteFlags(station.GetEmployeeSpriteFlags() | TDrawSpec::kFlipHorizontal);
    }
    label.SetRotation(degrees, label.GetWidth() / 2, label.GetSize() / 2);
}

// Whether the service is the pet's current want: wanted, not done, and first in line among
// its outstanding wants (a runner wants nothing).
bool IsCurrentWant(const Cat& pet, int service)
{
    return !pet.IsRunner() && pet.HasWant(service) && !pet.IsWantDone(service)
        && pet.GetCurrentWant() == service;
}

} // namespace

bool Conveyor::AttachStation(const std::shared_ptr<Station>& station, int trayPoint)
{
    if (station == nullptr || m_attachedStations.size() >= std::size_t(kMaxAttachedStations)) {
        return true;
    }
    const bool onPath = trayPoint >= 0 && std::size_t(trayPoint) < m_pathPoints.size();
    const TrayPathPoint place = onPath ? m_pathPoints[std::size_t(trayPoint)] : TrayPathPoint();
    if (station->GetName() == kRoundaboutHandle) {
        if (onPath) {
            station->SetPosition(place.stationPosition);
        }
    } else {
        if (onPath) {
            station->SetPosition(place.stationPosition + kBelowTheBelt + station->GetConveyorOffset());
        }
        FaceTheBelt(*station, trayPoint);
    }
    if (onPath) {
        station->SetFloor(GetFloor());
        station->SetTileXY(place.tile.x, place.tile.y);
    }
    ConveyorStationSlot slot;
    slot.station = station;
    slot.point = trayPoint;
    m_attachedStations.push_back(slot);
    return true;
}

bool Conveyor::HasFreeTray() const
{
    for (const ConveyorTray& tray : m_trays) {
        if (!tray.HasPet()) {
            return true;
        }
    }
    return false;
}

std::weak_ptr<GSActor> Conveyor::WeakSelf()
{
    return std::static_pointer_cast<GSActor>(weak_from_this().lock());
}

void Conveyor::PutPetOnTray(const std::weak_ptr<Cat>& petRef, const TVec2& point)
{
    const std::shared_ptr<Cat> pet = petRef.lock();
    if (pet == nullptr || !HasFreeTray()) {
        return;
    }
    pet->PlaceOnStation(WeakSelf());
    pet->SetState(Cat::kStateOnConveyor);
    float nearest = kTrayReach;
    ConveyorTray* chosen = nullptr;
    for (ConveyorTray& tray : m_trays) {
        const float distance = (tray.GetCurrentPosition() - point).Length();
        if (!tray.HasPet() && distance < nearest) {
            nearest = distance;
            chosen = &tray;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    chosen->SetPet(pet);
    pet->SetRotation(chosen->GetCurrentRotation());
}

void Conveyor::RemovePet(const std::weak_ptr<Cat>& petRef)
{
    const std::shared_ptr<Cat> pet = petRef.lock();
    if (pet == nullptr) {
        return;
    }
    if (!m_waitingLine.IsAbsent(pet)) {
        m_waitingLine.Remove(pet);
        return;
    }
    for (ConveyorTray& tray : m_trays) {
        if (tray.GetPet() == pet) {
            tray.ClearPet();
        }
    }
}

void Conveyor::HandOverAtPoint(std::size_t trayIndex)
{
    const int point = m_trays[trayIndex].GetTargetPoint();
    const std::vector<ConveyorStationSlot> slots = m_attachedStations;
    if (const std::shared_ptr<Cat> pet = m_trays[trayIndex].GetPet()) {
        // Once the pet has left the tray no other station takes it as well.
        for (const ConveyorStationSlot& slot : slots) {
            if (OfferPetToStation(slot, pet, point)) {
                break;
            }
        }
        return;
    }
    // Each groomed pet needs the free tray that arrived; the stations after the first that
    // gives one back keep theirs for the next empty tray.
    for (const ConveyorStationSlot& slot : slots) {
        const std::shared_ptr<Station> station = slot.station.lock();
        if (m_trays[trayIndex].HasPet()) {
            return;
        }
        if (station != nullptr && slot.point == point && station->GetPet() != nullptr
            && !station->IsWorking()) {
            ReturnPetFromStation(*station, point);
        }
    }
    if (point == kRoundaboutFeedPoint && IsRoundabout() && m_waitingLine.GetSeatedCount() > 0
        && !m_trays[trayIndex].HasPet()) {
        FeedFrontOfLine();
    }
}

bool Conveyor::OfferPetToStation(const ConveyorStationSlot& slot, const std::shared_ptr<Cat>& pet, int point)
{
    const std::shared_ptr<Station> station = slot.station.lock();
    if (station == nullptr || slot.point != point) {
        return false;
    }
    if (station->GetPet() == nullptr && station->IsReadyToWork()
        && IsCurrentWant(*pet, station->GetJob())) {
        TakeIntoStation(station, pet);
        return true;
    }
    if (station->GetName() != kRoundaboutHandle || !pet->AreAllWantsDone()) {
        return false;
    }
    const std::shared_ptr<Conveyor> roundabout = CastToConveyor(station.get());
    if (roundabout == nullptr) {
        return false;
    }
    CatLine& line = roundabout->GetWaitingLine();
    if (std::size_t(line.GetSeatedCount() + line.GetArrivingCount()) >= kRoundaboutLineLimit) {
        return false;
    }
    QueueAtRoundabout(roundabout, pet);
    return true;
}

void Conveyor::TakeIntoStation(const std::shared_ptr<Station>& station, const std::shared_ptr<Cat>& pet)
{
    RemovePet(pet);
    pet->DetachFromPlace();
    // A pet that refuses the station has gone off on its own; it is not put back.
    if (!pet->PlaceOnStation(std::static_pointer_cast<GSActor>(station))) {
        return;
    }
    pet->SetState(Cat::kStateInStation);
    station->TakePet(pet);
    HandOverSounds::Play(HandOverSounds::Event::kTaken, pet->GetPetType());
}

void Conveyor::QueueAtRoundabout(const std::shared_ptr<Conveyor>& roundabout, const std::shared_ptr<Cat>& pet)
{
    RemovePet(pet);
    pet->DetachFromPlace();
    pet->PlaceOnStation(std::static_pointer_cast<GSActor>(roundabout));
    pet->SetState(Cat::kStateInWaitingLine);
    pet->SetRotation(kQueuedRotation);
    roundabout->GetWaitingLine().Enqueue(pet);
    HandOverSounds::Play(HandOverSounds::Event::kQueued, pet->GetPetType());
}

void Conveyor::ReturnPetFromStation(Station& station, int point)
{
    const std::shared_ptr<Cat> pet = station.GetPet();
    station.ReleasePet();
    pet->DetachFromPlace();
    pet->PlaceOnStation(WeakSelf());
    pet->SetState(Cat::kStateOnConveyor);
    PutPetOnTray(pet, m_pathPoints[std::size_t(point)].position);
    HandOverSounds::Play(HandOverSounds::Event::kReturned, pet->GetPetType());
}

void Conveyor::FeedFrontOfLine()
{
    const std::shared_ptr<Cat> pet = m_waitingLine.Front();
    m_waitingLine.Remove(pet);
    PutPetOnTray(pet, m_waitingLine.GetFirstPosition());
    pet->SetState(Cat::kStateOnRoundabout);
}

void Conveyor::CheckFling(ConveyorTray& tray)
{
    const std::shared_ptr<Cat> pet = tray.GetPet();
    GameBase* game = GameBase::GetInstance();
    if (pet == nullptr || game == nullptr) {
        return;
    }
    const int chance = ConveyorFling::Chance(game->GetPlayLevel(), m_speedFactor);
    if (chance <= 0) {
        return;
    }
    ConveyorFling::Facts facts;
    facts.roll = ShopChance::Draw() % unsigned(chance);
    facts.speedFactor = m_speedFactor;
    facts.hardMode = game->GetRecord().UseHardMode;
    facts.petType = pet->GetPetType();
    facts.burritoDone = pet->IsWantDone(kServiceBurrito);
    facts.targetPoint = tray.GetTargetPoint();
    const int wanted = ConveyorFling::WallSpot(facts);
    if (wanted < 0) {
        return;
    }
    // With no room on the wall the cat rides on.
    const int spot = pet->FindClearWallSpot(wanted);
    if (spot == WallSpots::kNone) {
        return;
    }
    RemovePet(pet);
    pet->DetachFromPlace();
    pet->ThrowToWall(spot, ConveyorFling::kThrowSpeed);
}
