#include "game/shop/mode/GameMode1.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ShopChance.h"
#include "game/shop/pets/ShownFloorTile.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Velt;

namespace {

constexpr int kClickHoldTicks = 10;
// The registry's hit test: a point is on an object where its picture is not clear.
constexpr int kFigureAlpha = 1;
constexpr int kFigureLayers = -1;
constexpr int kBurritoJob = 6;
constexpr int kMaxDanceFloorPets = 6;
constexpr int kLastCatType = 7;
constexpr int kDanceFloorCrowdMetric = 28;
constexpr int kCatNipSounds = 1;
constexpr float kCoffeeHealth = 4.0f;
constexpr float kJukeboxAlpha = 0.65f;
constexpr float kFurnitureSecondsPerFrame = 0.125f;
constexpr float kJukeboxSeconds = 2.5f;
// How far around its own point the jukebox takes a click: the face of the belt's speed sign
// between its arrows, which take their own clicks.
constexpr int kJukeboxPointReachX = 20;
constexpr int kJukeboxPointReachY = 10;

// The identity placement: registry coordinates are screen coordinates.
const TDrawSpec& PointerSpec()
{
    static const TDrawSpec spec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return spec;
}

bool Contains(const TString& text, const char* part)
{
    return std::string(text.c_str()).find(part) != std::string::npos;
}

bool IsCatObject(const std::shared_ptr<MouseObject3D>& object)
{
    return object != nullptr && object->IsKindOf(&Cat::ClassId);
}

std::shared_ptr<Cat> AsCat(const std::shared_ptr<MouseObject3D>& object)
{
    return IsCatObject(object) ? std::static_pointer_cast<Cat>(object) : nullptr;
}

std::shared_ptr<Station> AsStation(MouseObject* object)
{
    if (object == nullptr || !object->IsKindOf(&Station::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<Station>(object->shared_from_this());
}

// A pet is ready to go home when every service it wants is done, or when it is a runner.
bool IsReady(Cat& pet)
{
    return pet.IsRunner() || pet.AreAllWantsDone();
}

// An employee is busy while a pet scratches it, and while the station it works at runs a
// job: the player can neither select it nor move it then.
bool IsEmployeeBusy(const Employee& employee)
{
    const std::shared_ptr<Station> station = employee.GetStation();
    return employee.IsScratched() || (station != nullptr && station->IsWorking());
}

// The pick-up and drop sound groups of a pet kind.
struct PetSounds {
    int pickUp;
    int drop;
};

PetSounds SoundsOfType(int type)
{
    if (type >= 13 && type <= 15) {
        return {14, 13};
    }
    if (type == 16) {
        return {11, 12};
    }
    if (type > kLastCatType) {
        return {7, 8};
    }
    return {3, 4};
}

// A pet that rides or walks in front of the object the host asked for (the first day's pet
// on the belt passing the groomer) does not take the press or release that answered him:
// the object he asked for does, and the tour moves on only when what it asked for happened.
// Anything else of the shop's that lies over his object there keeps its click as ever.
void PreferAnswered(const TutorialPlayer::Answered& answered, std::shared_ptr<MouseObject>& hovered,
    std::shared_ptr<MouseObject3D>& hovered3D)
{
    const bool petInFront = hovered3D != nullptr && hovered3D != answered.object3D;
    if (!petInFront) {
        return;
    }
    if (answered.object != nullptr) {
        hovered = answered.object;
        hovered3D.reset();
    } else if (answered.object3D != nullptr) {
        hovered.reset();
        hovered3D = answered.object3D;
    }
}

// The host's step is answered only when the shop gives the press or release to the object he
// asked for: where something else of the shop's takes it (the empty station's tap drawn over
// the groomer's clickable area), the click does what it does in the shop and he keeps
// waiting, instead of moving on with nothing of what he asked for done.
void ConfirmIfGiven(TutorialPlayer& tutorial, const TutorialPlayer::Answered& answered,
    const std::shared_ptr<MouseObject>& hovered, const std::shared_ptr<MouseObject3D>& hovered3D)
{
    const bool given = (answered.object != nullptr && hovered == answered.object)
        || (answered.object3D != nullptr && hovered3D == answered.object3D);
    if (given) {
        tutorial.ConfirmAnswered(answered);
    }
}

} // namespace

bool GameMode1::OnMouseDown(const TPoint& point)
{
    if (mResultsShown) {
        mResults.OnMouseDown(point);
        return true;
    }
    // The tutorial sees the press even with something in the hand: a wait for a press would
    // otherwise hold the shop for good, since it lets no release through to drop what is held.
    if (!mTutorial.OfferMouseDown(point.x, point.y)) {
        LetGoOfPetForStrayPress();
        return true;
    }
    const TutorialPlayer::Answered answered = mTutorial.TakeAnswered();
    LetGoOfPetForHostsPress(answered);
    if (!mHeldName.IsEmpty() || !mSelectedEmployee.expired()) {
        return true;
    }
    mMouseDown = true;
    mObjects.OnMouseDown(point, PointerSpec());
    std::shared_ptr<MouseObject> hovered = mObjects.GetHovered();
    std::shared_ptr<MouseObject3D> hovered3D = mObjects.GetHovered3D();
    PreferAnswered(answered, hovered, hovered3D);
    if (const std::shared_ptr<Cat> attached = AsCat(GetCarriedPet())) {
        attached->SetCarried(true);
        mHeldName = mObjects.FindName3D(attached.get());
        mObjects.Remove3D(attached);
        return true;
    }
    ConfirmIfGiven(mTutorial, answered, hovered, hovered3D);
    TakePetUnderPointer(hovered, hovered3D);
    GameBase* game = GameBase::GetInstance();
    const bool clickMode = game != nullptr && game->GetRecord().UseClick;
    if (StartsClickCarry(hovered, hovered3D != nullptr) && clickMode) {
        mClickBlockTicks = kClickHoldTicks;
    }
    const std::shared_ptr<Cat> taken = AsCat(GetCarriedPet());
    mClickPressOnWallPet = clickMode && taken != nullptr && taken->GetState() == Cat::kStateOnWall;
    if (hovered != nullptr && mObjects.IsDragging()) {
        mHeldName = mObjects.FindName(hovered.get());
    }
    return true;
}

// Our belt's stations stand close together, and a groomer at work stands in front of the
// picture of the station before hers. A station wins the hover over a groomer by its lower
// priority, so the one behind her lit up under the pointer on her shoulder and took the click
// there (selecting its own groomer, or nobody), and the coffee pot let go on her figure poured
// nobody. Where a groomer is drawn in front of the object the registry chose, she takes the
// hover, the press and the release, as the person sees her on top there; a pet carried there
// is still let go on the object, which lights up as its target.
std::shared_ptr<MouseObject> GameMode1::GroomerInFront(const TPoint& point, const std::shared_ptr<MouseObject>& chosen)
{
    const bool handFree = mHeldName.IsEmpty() || mHeldName == "Coffee";
    if (!handFree || !chosen->IsKindOf(&GSActor::ClassId) || CastToEmployee(chosen.get()) != nullptr) {
        return chosen;
    }
    std::shared_ptr<GSActor> front = std::static_pointer_cast<GSActor>(chosen);
    for (const std::shared_ptr<Employee>& employee : mEmployees.GetEmployees()) {
        if (employee->IsMouseEnabled() && GSActor::DrawsBefore(front, employee)
            && employee->HitTest(point, PointerSpec(), kFigureAlpha, kFigureLayers)) {
            front = employee;
        }
    }
    return front;
}

// The jukebox's picture stands in the upper right of its frame, clear of the belt's speed sign,
// and the sign is drawn over the frame's point, where the belt under it took the click: a click
// there did nothing, and the jukebox, which the player finds by that point, never played. With
// the hand free, the jukebox takes the click around its own point while it can still be used;
// the sign's arrows and anything carried there keep theirs.
std::shared_ptr<MouseObject> GameMode1::JukeboxAtItsPoint(const TPoint& point, const std::shared_ptr<MouseObject>& chosen)
{
    if (mJukebox == nullptr || !mHeldName.IsEmpty() || mObjects.FindName(mJukebox.get()).IsEmpty()) {
        return chosen;
    }
    const TVec2 at = mJukebox->GetSpritePosition();
    const bool nearPoint = std::abs(point.x - int(at.x)) <= kJukeboxPointReachX
        && std::abs(point.y - int(at.y)) <= kJukeboxPointReachY;
    return nearPoint ? mJukebox : chosen;
}

// A pet riding the belt's back run passes close behind the groomers at work, each standing
// behind her tub, and a pet ranks before every 2D object by its priority: the pot let go on a
// groomer's figure went home, and a click on her took the hidden rider off its tray, whenever
// the rider's click area reached under the pointer. With nothing or the pot in the hand, a
// groomer drawn in front of the pet takes the point, as the person sees her there; where the
// pet is drawn in front of her, it keeps the point.
bool GameMode1::GroomerBeforePet(
    const std::shared_ptr<MouseObject>& chosen, const std::shared_ptr<MouseObject3D>& pet) const
{
    const std::shared_ptr<Employee> groomer = CastToEmployee(chosen.get());
    const bool handFree = mHeldName.IsEmpty() || mHeldName == "Coffee";
    return handFree && groomer != nullptr
        && Draw3DManager::EntryLess(Draw3DEntry::Of(pet), Draw3DEntry::Of(std::shared_ptr<GSActor>(groomer)));
}

void GameMode1::TakePetUnderPointer(
    const std::shared_ptr<MouseObject>& hovered, const std::shared_ptr<MouseObject3D>& hovered3D)
{
    std::shared_ptr<Cat> pet = AsCat(hovered3D);
    std::shared_ptr<Station> station;
    std::shared_ptr<Counter> counter;
    std::shared_ptr<Conveyor> conveyor;
    if (hovered != nullptr) {
        station = AsStation(hovered.get());
        if (station != nullptr && station->GetPet() != nullptr) {
            pet = station->GetPet();
        }
    } else if (pet != nullptr) {
        const std::shared_ptr<GSActor> place = pet->GetPlace();
        station = AsStation(place.get());
        counter = CastToCounter(place.get());
        conveyor = CastToConveyor(place.get());
    }
    if (pet == nullptr) {
        return;
    }
    if (counter != nullptr && counter->GetName() == "counter") {
        counter->SetPositionReserved(pet->GetCounterSlot(), false);
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateLoose);
    } else if (conveyor != nullptr) {
        conveyor->RemovePet(pet);
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateLoose);
    } else if (station != nullptr && station->GetName() == "burrito" && !station->IsWorking()) {
        station->ReleasePet();
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateLoose);
    } else if (pet->IsOnFloor() && !pet->IsFleeing()) {
        pet->DetachFromPlace();
        pet->ClearPath();
        pet->LiftOffFloor();
        pet->SetState(Cat::kStateLoose);
    } else if (pet->GetState() == Cat::kStateFlyingToWall) {
        // Caught in the air, the pet's leap ends in the hand: still flying, it would be put
        // down nowhere, a station or counter it is dropped on keeping no hold of it.
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateLoose);
    }
    if (pet->CapturesMouse()) {
        mHeldCat = pet;
        TakeIntoHand(pet);
        ShopChance::PlaySoundOneInFour(SoundsOfType(pet->GetPetType()).pickUp);
    }
}

// A pet in the hand stays there while the host speaks: his overlay keeps the clicks that do
// not answer him, so none of them puts it down. The press he asks for (the pet on the wall
// taken, the pet he points at picked up) would find the hand full and take nothing, and he
// would wait on. That press lets the pet go as a release over nothing does, onto its belt
// (or a runner to the floor, a wall pet back to its wall): the press was aimed at what he
// points at, not at a place for the pet, so what lies under the pointer there is not its
// target. The press then takes what he asked for.
void GameMode1::LetGoOfPetForHostsPress(const TutorialPlayer::Answered& answered)
{
    const bool hostsPress = answered.object != nullptr || answered.object3D != nullptr;
    if (hostsPress && Contains(mHeldName, "cat")) {
        ReleaseCarriedPet();
    }
}

// The host who waits for a press on one pet keeps every other press, and a pet in the hand
// would stay there until that press: a player who presses elsewhere to put it down first gets
// it put down as a release over nothing does, and the hand is free for the pet he points at.
void GameMode1::LetGoOfPetForStrayPress()
{
    if (mTutorial.IsWaitingForPress() && Contains(mHeldName, "cat")) {
        ReleaseCarriedPet();
    }
}

void GameMode1::ReleaseCarriedPet()
{
    const std::shared_ptr<MouseObject3D> carried = GetCarriedPet();
    if (carried == nullptr) {
        return;
    }
    const TVec2 at = carried->GetDrawPositionXY();
    DropPet(TPoint(int(std::lround(at.x)), int(std::lround(at.y))), nullptr, nullptr);
    mHeldCat.reset();
    mHeldName = TString();
}

void GameMode1::TakeIntoHand(const std::shared_ptr<Cat>& pet)
{
    // Lifted off the floor, the pet stopped its walk and plays nothing.
    pet->KeepModelShown();
    pet->SetCarried(true);
    mHeldName = mObjects.FindName3D(pet.get());
    mObjects.Remove3D(pet);
}

bool GameMode1::StartsClickCarry(const std::shared_ptr<MouseObject>& hovered, bool any3D) const
{
    if (any3D) {
        return true;
    }
    if (hovered == nullptr) {
        return false;
    }
    const TString name = mObjects.FindName(hovered.get());
    for (const char* part : {"emp", "station", "DISCO_MAN", "JUKEBOX", "Pause", "bench"}) {
        if (Contains(name, part)) {
            return false;
        }
    }
    return true;
}

// A pet comes off the wall only under a press held on it, longer than the short click that
// keeps a pet in the hand. In click mode every other pet taken stays in the hand until the next
// click, so the release of that held press leaves this one there too, rather than dropping it
// wherever the wall spot lies over. Let go before it came loose, it goes back to the wall.
bool GameMode1::EndsWallPullInClickMode()
{
    const bool pressedOnWallPet = mClickPressOnWallPet;
    mClickPressOnWallPet = false;
    const std::shared_ptr<Cat> pet = AsCat(GetCarriedPet());
    return pressedOnWallPet && pet != nullptr && pet->IsCarried() && pet->GetState() != Cat::kStateOnWall;
}

bool GameMode1::OnMouseMove(const TPoint& point)
{
    if (mResultsShown) {
        mResults.OnMouseMove(point);
        return true;
    }
    mTutorial.OnMouseMove(point.x, point.y);
    mMouseX = point.x;
    mMouseY = point.y;
    mObjects.OnMouseMove(point, PointerSpec(), mMouseDown);
    const std::shared_ptr<Cat> pet = AsCat(GetCarriedPet());
    if (Contains(mHeldName, "cat") && pet != nullptr && pet->GetState() != Cat::kStateOnWall) {
        pet->OnMouseMove(point);
    }
    return true;
}

bool GameMode1::OnMouseUp(const TPoint& point)
{
    if (mResultsShown) {
        mResults.OnClick(point);
        return true;
    }
    const bool keepsWallPet = EndsWallPullInClickMode();
    if (mClickBlockTicks > 0 || keepsWallPet || !mTutorial.OfferClick(point.x, point.y)) {
        return true;
    }
    const TutorialPlayer::Answered answered = mTutorial.TakeAnswered();
    mMouseDown = false;
    mObjects.OnMouseUp(point, PointerSpec());
    std::shared_ptr<MouseObject> hovered = mObjects.GetHovered();
    std::shared_ptr<MouseObject3D> hovered3D = mObjects.GetHovered3D();
    PreferAnswered(answered, hovered, hovered3D);
    // The host's step is answered even by the stray click the shop lets pass with a groomer
    // in hand: the click on the pet he names does nothing in the shop, and he would wait on.
    ConfirmIfGiven(mTutorial, answered, hovered, hovered3D);
    if (!mSelectedEmployee.expired() && mClicksSinceSelection == 0) {
        ++mClicksSinceSelection;
        const TString name = hovered != nullptr ? mObjects.FindName(hovered.get()) : TString();
        if (!Contains(name, "station") && !Contains(name, "emp") && !(name == "bench")) {
            return true;
        }
    }
    if (!mHeldName.IsEmpty()) {
        DropHeld(point, hovered, hovered3D);
    } else {
        ClickFurniture(hovered);
    }
    mHeldName = TString();
    return true;
}

void GameMode1::DropHeld(
    const TPoint& point, const std::shared_ptr<MouseObject>& hovered, const std::shared_ptr<MouseObject3D>& hovered3D)
{
    if (Contains(mHeldName, "cat")) {
        DropPet(point, hovered, hovered3D);
    } else if (mHeldName == "Coffee") {
        DropCoffee(hovered);
    } else if (mHeldName == "Flower_Pot" || mHeldName == "Flower_Pot2") {
        DropFlowerPot(mHeldName == "Flower_Pot" ? mFlowerPot : mFlowerPot2, hovered3D);
    } else {
        mStations.ClearHighlights();
    }
}

void GameMode1::DropPet(
    const TPoint& point, const std::shared_ptr<MouseObject>& hovered, const std::shared_ptr<MouseObject3D>& hovered3D)
{
    const std::shared_ptr<Cat> pet = AsCat(GetCarriedPet());
    if (pet == nullptr) {
        mStations.ClearHighlights();
        return;
    }
    mObjects.Add3D(mHeldName, 2, pet);
    if (pet->GetState() == Cat::kStateOnWall) {
        pet->ReturnToWall();
        mHeldCat.reset();
        return;
    }
    pet->SetCarried(false);
    std::shared_ptr<Station> target = AsStation(hovered.get());
    if (const std::shared_ptr<Cat> under = AsCat(hovered3D)) {
        if (const std::shared_ptr<Station> place = AsStation(under->GetPlace().get())) {
            target = place;
        }
    }
    const std::shared_ptr<Counter> counter = CastToCounter(target.get());
    const std::shared_ptr<Conveyor> conveyor = CastToConveyor(target.get());
    const std::shared_ptr<FloorStation> danceFloor = CastToFloorStation(target.get());
    if (counter != nullptr) {
        if (!DropOnCounter(pet, *counter, point)) {
            SendToBelt(pet, point);
        }
    } else if (pet->IsRunner()) {
        PutDownRunner(pet, point);
    } else if (conveyor != nullptr) {
        PutOnConveyor(pet, conveyor.get(), point);
    } else if (danceFloor != nullptr && !IsReady(*pet)) {
        if (!DropOnDanceFloor(pet, *danceFloor, point)) {
            SendToBelt(pet, point);
        }
    } else if (target == nullptr || !DropInBurrito(pet, *target)) {
        SendToBelt(pet, point);
    }
}

// True when the counter placed the pet (or a runner was put down); false sends it to the belt.
bool GameMode1::DropOnCounter(const std::shared_ptr<Cat>& pet, Counter& counter, const TPoint& point)
{
    if (counter.GetName() == "depository" && IsReady(*pet)) {
        const Counter::PetPosition position = counter.FindFreePosition();
        // A full counter or a pet nobody comes for would wait there for ever.
        if (position.index < 0 || !pet->HasOwner()) {
            return false;
        }
        counter.SetPositionReserved(position.index, true);
        pet->SetCounterSlot(position.index);
        pet->SetPosition(TVec3(position.offset.x, position.offset.y, 0.0f));
        pet->PlaceOnStation(AsStation(&counter));
        pet->SetState(Cat::kStateCollected);
        EndDrop(*pet);
        return true;
    }
    if (pet->IsRunner()) {
        PutDownRunner(pet, point);
        return true;
    }
    return false;
}

bool GameMode1::DropOnDanceFloor(const std::shared_ptr<Cat>& pet, FloorStation& floor, const TPoint& point)
{
    const std::shared_ptr<FloorGrid> grid = floor.GetFloorGrid();
    if (grid == nullptr || floor.GetPetCount() >= kMaxDanceFloorPets || pet->GetPetType() > kLastCatType) {
        return false;
    }
    floor.SetPetCount(floor.GetPetCount() + 1);
    // On the nearest place no other dancer takes: pets do not keep each other off a tile, and
    // cats put down at one spot would stand in one heap.
    const TPoint tile = grid->FindNearestEmptyTile(TVec2(float(point.x), float(point.y)), 1);
    pet->PlaceOnFloor(TileRef(grid, tile.x, tile.y));
    pet->SetRotation(TVec3(float(M_PI), 0.0f, 0.0f));
    pet->SetState(Cat::kStateOnDanceFloor);
    pet->PlaceOnStation(AsStation(&floor));
    GameBase* game = GameBase::GetInstance();
    const int dancers = grid->CountOccupants();
    if (game != nullptr && dancers > game->GetIntMetric(kDanceFloorCrowdMetric)) {
        game->SetMetric(kDanceFloorCrowdMetric, dancers);
    }
    EndDrop(*pet);
    return true;
}

bool GameMode1::DropInBurrito(const std::shared_ptr<Cat>& pet, Station& station)
{
    if (station.GetName() != "burrito" || station.GetPet() != nullptr || !pet->HasWant(kBurritoJob)
        || pet->IsWantDone(kBurritoJob)) {
        return false;
    }
    pet->PlaceOnStation(AsStation(&station));
    station.TakePet(pet);
    pet->SetState(Cat::kStateInStation);
    EndDrop(*pet);
    return true;
}

void GameMode1::PutDownRunner(const std::shared_ptr<Cat>& pet, const TPoint& point)
{
    // Where the player sees it land. The grid's own nearest answer falls back on its corner
    // tile when no open tile lies nearer than that corner: around the belt the stations cover
    // the floor, and a runner let go there landed on the closed corner behind the belt, hidden
    // and with no way out, and the closed shop waited for it for ever.
    pet->PlaceOnFloor(ShownFloorTile::FindNearest(mFloorGrids, GetFloorFurniture(), pet->GetGroup(),
        TVec2(float(point.x), float(point.y))));
    mHeldCat.reset();
}

void GameMode1::SendToBelt(const std::shared_ptr<Cat>& pet, const TPoint& point)
{
    const std::shared_ptr<Station> belt = mStations.FindStation(IsReady(*pet) ? "roundabout" : "conveyor");
    const std::shared_ptr<Conveyor> conveyor = CastToConveyor(belt.get());
    if (conveyor != nullptr && conveyor->HasFreeTray()) {
        conveyor->PutPetOnTray(pet, TVec2(float(point.x), float(point.y)));
        mTutorial.ConfirmPutOn(*conveyor);
    }
    EndDrop(*pet);
}

void GameMode1::PutOnConveyor(const std::shared_ptr<Cat>& pet, Station* target, const TPoint& point)
{
    std::shared_ptr<Conveyor> conveyor = CastToConveyor(target);
    if (conveyor->HasFreeTray() && IsReady(*pet) && conveyor->GetName() == "conveyor") {
        conveyor = CastToConveyor(mStations.FindStation("roundabout").get());
    }
    if (conveyor != nullptr && conveyor->HasFreeTray()) {
        conveyor->PutPetOnTray(pet, TVec2(float(point.x), float(point.y)));
        mTutorial.ConfirmPutOn(*conveyor);
    }
    EndDrop(*pet);
}

void GameMode1::EndDrop(const Cat& pet)
{
    mHeldCat.reset();
    ShopChance::PlaySoundOneInFour(SoundsOfType(pet.GetPetType()).drop);
    mStations.ClearHighlights();
}

void GameMode1::DropCoffee(const std::shared_ptr<MouseObject>& hovered)
{
    const std::shared_ptr<Employee> employee = CastToEmployee(hovered.get());
    const bool tired =
        employee != nullptr && std::trunc(employee->GetHealth()) < std::trunc(employee->GetMaxHealth());
    if (tired && mCoffee != nullptr && mCoffee->Serve()) {
        employee->AddHealth(int(kCoffeeHealth));
    } else if (mCoffee != nullptr) {
        mCoffee->OnMouseUp();
    }
    mStations.ClearHighlights();
}

// A pet gets catnip only with a leaf handed over: a pot whose leaves all regrow, or a leaf
// that was never dragged, gives nothing.
void GameMode1::DropFlowerPot(const std::shared_ptr<FlowerPot>& pot, const std::shared_ptr<MouseObject3D>& hovered3D)
{
    if (pot != nullptr) {
        if (hovered3D != nullptr && pot->ConsumeLeaf()) {
            hovered3D->HandleMessage("Cat_Nip");
            ShopChance::PlaySoundOneInFour(kCatNipSounds);
        }
        pot->OnMouseUp();
    }
    mStations.ClearHighlights();
}

bool GameMode1::OnMessage(TMessage* message)
{
    if (!IsCancelButtonPress(message)) {
        return BaseWindow::OnMessage(message);
    }
    if (mPauseButton != nullptr && mPauseButton->IsActive()) {
        SetPaused(true);
    }
    return true;
}

void GameMode1::ClickFurniture(const std::shared_ptr<MouseObject>& hovered)
{
    if (hovered != nullptr && hovered == mPauseButton) {
        SetPaused(true);
        return;
    }
    if (UseJukebox(hovered) || UseDisco(hovered)) {
        return;
    }
    if (const std::shared_ptr<Employee> selected = mSelectedEmployee.lock()) {
        SendSelectedEmployee(selected, hovered);
        mSelectedEmployee.reset();
        return;
    }
    SelectEmployee(hovered);
}

bool GameMode1::UseJukebox(const std::shared_ptr<MouseObject>& hovered)
{
    if (!IsUpgradeBought(kJukeboxUpgrade) || mJukeboxUses >= 1 || mJukebox == nullptr || hovered != mJukebox) {
        return false;
    }
    ++mJukeboxUses;
    mCats.RestoreAllHealth();
    mJukebox->GetSprite()->GetSpec().alpha = kJukeboxAlpha;
    mJukebox->Play(kFurnitureSecondsPerFrame, kJukeboxSeconds, GetGameAnimatedTexture("misc/jukebox.xml"));
    mObjects.Remove(mJukebox);
    return true;
}

bool GameMode1::UseDisco(const std::shared_ptr<MouseObject>& hovered)
{
    if (!IsUpgradeBought(kDiscoUpgrade) || mDiscoUses >= 1 || mDisco == nullptr || hovered != mDisco) {
        return false;
    }
    ++mDiscoUses;
    mEmployees.RestoreAllHealth();
    mDisco->Play(kFurnitureSecondsPerFrame, PaperAnimation::kForever, GetGameAnimatedTexture("misc/disco.xml"));
    mObjects.Remove(mDisco);
    return true;
}

void GameMode1::SendSelectedEmployee(const std::shared_ptr<Employee>& selected, const std::shared_ptr<MouseObject>& hovered)
{
    const std::shared_ptr<Station> station = AsStation(hovered.get());
    const std::shared_ptr<Employee> other = CastToEmployee(hovered.get());
    if (hovered != nullptr && hovered == mBench) {
        if (const std::shared_ptr<Station> own = selected->GetStation()) {
            own->SetEmployee(std::weak_ptr<Employee>());
        }
        selected->GoToLine();
        return;
    }
    if (other == selected) {
        selected->HandleMessage("Set_Lower_Hand");
        return;
    }
    if (station != nullptr && station->NeedsEmployee() && !station->IsWorking()
        && (station->GetEmployee() == nullptr || !IsEmployeeBusy(*station->GetEmployee()))) {
        station->SetEmployee(selected);
        return;
    }
    if (other != nullptr && !IsEmployeeBusy(*other)) {
        const std::shared_ptr<Station> theirs = other->GetStation();
        const std::shared_ptr<Station> mine = selected->GetStation();
        if (theirs != nullptr && !theirs->IsWorking()) {
            theirs->SetEmployee(selected);
            return;
        }
        if (mine != nullptr && !mine->IsWorking()) {
            mine->SetEmployee(other);
            return;
        }
    }
    selected->HandleMessage("Set_Lower_Hand");
}

void GameMode1::SelectEmployee(const std::shared_ptr<MouseObject>& hovered)
{
    if (hovered == nullptr) {
        return;
    }
    const TString name = mObjects.FindName(hovered.get());
    if (Contains(name, "emp")) {
        const std::shared_ptr<Employee> employee = CastToEmployee(hovered.get());
        if (employee != nullptr && !IsEmployeeBusy(*employee)) {
            Select(employee);
        }
        return;
    }
    if (Contains(name, "station")) {
        const std::shared_ptr<Station> station = AsStation(hovered.get());
        const std::shared_ptr<Employee> employee = station != nullptr ? station->GetEmployee() : nullptr;
        if (station != nullptr && !station->IsWorking() && employee != nullptr && !IsEmployeeBusy(*employee)) {
            Select(employee);
        }
    }
}

void GameMode1::Select(const std::shared_ptr<Employee>& employee)
{
    mSelectedEmployee = employee;
    employee->HandleMessage("Set_Rise_Hand");
    mClicksSinceSelection = 0;
    // The pets give way to the groomer in the hand at once, so the bubble of one is not what
    // the next click takes it to.
    for (const std::shared_ptr<Cat>& pet : mCats.GetPets()) {
        pet->UpdateHoverPriority();
    }
}
