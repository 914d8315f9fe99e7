/*
 * Runs a customer's visit as a small state machine that Update advances one step at a time.
 * Reading a record sets the looks, makes the pet and sends the customer to the counter; from then
 * on HandleMessage changes the state and UpdateDropOff or UpdatePickUp does the work. Both wait by
 * setting m_waitTimer, which holds back everything else in Update. The counter position is
 * reserved on the way in, passes to the pet at the hand-over, and is freed through the pet when it
 * is collected. Leaving only sets a flag, so the object outlives its own update.
 */
#include "game/shop/customers/Customer.h"

#include "core/foundation/TVec3.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/pets/ShopChance.h"
#include "game/shop/stations/Counter.h"

#include <array>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Customer, GSTileWalker, GSTileActor, GSActor, MouseObject);

namespace {

constexpr int kCustomerGroup = 1;
const char* const kFolderMark = "[1]";
const char* const kCustomerRecordSource = "customer record";

// The index is the customer type, so the order matters; the last entry is kDogCatcherType.
const std::array<const char*, 10> kPictureFolders = {"customers/customer_1/[1]", "customers/customer_2/[1]",
    "customers/customer_3/[1]", "customers/customer_4/[1]", "customers/customer_5/[1]", "customers/customer_6/[1]",
    "customers/customer_7/[1]", "customers/customer_8/[1]", "customers/customer_9/[1]",
    "customers/dog_catcher/[1]"};
// Indexed by the kPose constants, so the order must match them.
const std::array<const char*, 3> kPosePictures = {"back.png", "side_l.png", "happy.png"};

const std::array<const char*, 3> kDropOffSounds = {"audio/sfx/customer_dropoff_1.ogg",
    "audio/sfx/customer_dropoff_2.ogg", "audio/sfx/customer_dropoff_3.ogg"};
const std::array<const char*, 3> kPickUpSounds = {"audio/sfx/customer_pickup_1.ogg",
    "audio/sfx/customer_pickup_2.ogg", "audio/sfx/customer_pickup_3.ogg"};

// A customer of a record is sent to the drop-off counter, registered under this name.
const char* const kTargetDropOffCounter = "target counter";
const char* const kSitAnimation = "Sit_Idle_01";
constexpr float kSitForGood = -1.0f;

// How long a customer stands still after stepping onto the approach tile, and again after handing
// over its pet.
constexpr float kShowSeconds = 0.5f;
constexpr float kReactionSeconds = 1.5f;
// The happy reaction shows one time in this many for a pet in good health.
constexpr std::uint32_t kReactionOneIn = 5;

// The sound groups of a happy pet by kind.
constexpr int kKittenHappyGroup = 1;
constexpr int kPuppyHappyGroup = 6;
constexpr int kSkunkHappyGroup = 10;
constexpr int kRabbitHappyGroup = 13;
constexpr int kFirstRabbitType = 13;
constexpr int kFirstDogType = 8;

// The two single types are tested before the ranges, because whatever is left at 13 or above
// counts as a rabbit. Of the rest, type 9 gives group 6 and type 3 gives group 1.
int HappyPetSoundGroup(int petType)
{
    if (petType == kSecondShepherdType) {
        return kPuppyHappyGroup;
    }
    if (petType == kSkunkType) {
        return kSkunkHappyGroup;
    }
    if (petType >= kFirstRabbitType) {
        return kRabbitHappyGroup;
    }
    return petType >= kFirstDogType ? kPuppyHappyGroup : kKittenHappyGroup;
}

// One of three sounds, chosen by the platform's next number.
void PlayOneOfThree(const std::array<const char*, 3>& sounds)
{
    PlaySoundEffect(sounds[ShopChance::Draw() % sounds.size()], false);
}

// Health at least half the maximum; a pet without a maximum never is.
bool HasHalfHealthOrMore(const Cat& pet)
{
    // The maximum is tested first so that the division never has a zero below it. Exactly half
    // counts: 5 of 10 passes.
    return pet.GetMaxHealth() > 0.0f && pet.GetHealth() / pet.GetMaxHealth() >= 0.5f;
}

} // namespace

Customer::Customer()
{
    SetGroup(kCustomerGroup);
    SetActive(false);
}

Customer::~Customer() = default;

std::shared_ptr<Customer> Customer::Self()
{
    // Gives null while no shared pointer owns the customer, as during its constructor, so callers
    // check the result.
    return std::static_pointer_cast<Customer>(weak_from_this().lock());
}

void Customer::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledSpec(spec);
    ApplyTransform();
    GetSprite()->Draw(scaled, -1);
}

bool Customer::IsMouseEnabled()
{
    return false;
}

bool Customer::CapturesMouse()
{
    return false;
}

bool Customer::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    ApplyTransform();
    return GetSprite()->HitTest(point, spec, alphaThreshold, layer);
}

void Customer::Refresh()
{
    SetDepth(kDrawDepth);
}

// ---- looks ----

void Customer::SetType(int type)
{
    m_type = type;
    // A type outside the table is still stored but leaves the earlier picture folder in place.
    if (type >= 0 && type < int(kPictureFolders.size())) {
        m_pictureFolder = kPictureFolders[std::size_t(type)];
    }
    SetPose(kPoseBack);
}

namespace {

// Works on its own copy of the folder text, so the mark is still there for the next pose. Folder
// "customers/customer_2/[1]" with pose 1 becomes "customers/customer_2/side_l.png".
TString PosePictureIn(TString folder, int pose)
{
    if (pose >= 0 && pose < int(kPosePictures.size())) {
        ReplaceFirst(folder, kFolderMark, kPosePictures[std::size_t(pose)]);
    }
    return folder;
}

} // namespace

TString Customer::GetPosePicture(int type, int pose)
{
    if (type < 0 || type >= int(kPictureFolders.size())) {
        return TString();
    }
    return PosePictureIn(kPictureFolders[std::size_t(type)], pose);
}

void Customer::SetPose(int pose)
{
    GetSprite()->SetTexture(GetGameTexture(PosePictureIn(m_pictureFolder, pose)));
}

void Customer::SetPet(const std::weak_ptr<Cat>& pet)
{
    m_pet = pet;
    const std::shared_ptr<Cat> held = pet.lock();
    const std::shared_ptr<Customer> self = Self();
    // Placing the pet needs a shared pointer to this customer; without one, only the weak
    // reference is stored.
    if (held != nullptr && self != nullptr) {
        held->PlaceOnStation(self);
    }
}

// ---- orders ----

void Customer::HandleMessage(TString message)
{
    TString rest;
    // Cuts off one word at a time: "buffer gotoCat" queues "gotoCat", which comes back here as an
    // order of its own once the customer is idle.
    const TString order = SplitFirstWord(message, rest);
    if (order == "buffer") {
        m_messages.push_back(rest);
    } else if (order == "target") {
        TString after;
        const TString name = SplitFirstWord(rest, after);
        GameMode1* mode = GameMode1::GetRunning();
        // The name is looked up once, now. Without a name or a running mode the former target
        // stays.
        if (!name.IsEmpty() && mode != nullptr) {
            m_target = mode->FindActor(name);
        }
    } else if (order == "gotoCounter") {
        m_state = kStateBringing;
    } else if (order == "gotoCat") {
        StartCollecting();
    } else if (order == "delete") {
        m_remove = true;
    }
}

void Customer::StartCollecting()
{
    SetPose(kPoseSide);
    m_state = kStateCollecting;
    const std::shared_ptr<Cat> pet = m_pet.lock();
    if (pet == nullptr) {
        // With no pet there is nothing to be happy about, so the reaction counts as shown.
        m_reactionDone = true;
    } else if (HasHalfHealthOrMore(*pet) && m_type != kDogCatcherType) {
        // Remainders 1 to 4 skip the reaction and only 0 leaves it to be shown. The dog catcher
        // needs no draw, since UpdatePickUp tests for his type itself.
        m_reactionDone = ShopChance::Draw() % kReactionOneIn != 0;
    }
}

// ---- the tick ----

void Customer::Update(float dt)
{
    // The update in which the timer runs out still returns, so the next step comes one update
    // later: 0.5 seconds at a dt of 0.25 takes two updates, and the third one acts.
    if (m_waitTimer > 0.0f) {
        m_waitTimer -= dt;
        return;
    }
    if (m_state == kStateIdle && !m_messages.empty()) {
        // Copied and taken off the queue before it is carried out, because a "buffer" order adds
        // to the same queue. A message that changes the state takes effect in this same update and
        // holds back the messages behind it.
        const TString message = m_messages.front();
        m_messages.pop_front();
        HandleMessage(message);
    }
    if (m_state == kStateAway) {
        SetActive(false);
    } else if (m_state == kStateBringing) {
        UpdateDropOff();
    } else if (m_state == kStateCollecting) {
        UpdatePickUp();
    }
}

std::shared_ptr<Counter> Customer::GetTargetCounter() const
{
    // The local pointer keeps the target alive while its raw pointer is cast.
    const std::shared_ptr<GSActor> target = m_target.lock();
    return CastToCounter(target.get());
}

bool Customer::StepOntoApproachTile(const Counter& counter)
{
    const TileRef approach = counter.GetApproachTile();
    // False lets the caller go on with its work in the same update; true means that it must return
    // and let the wait run.
    if (GetTile() == approach) {
        return false;
    }
    SetTile(approach.floor, approach.x, approach.y);
    m_waitTimer = kShowSeconds;
    return true;
}

// Takes one step per call: reserve a position, appear on the approach tile, then hand the pet over
// after the wait. m_counterPosition and the customer's tile tell which step is due.
void Customer::UpdateDropOff()
{
    const std::shared_ptr<Counter> counter = GetTargetCounter();
    if (counter == nullptr) {
        return;
    }
    if (m_counterPosition == -1) {
        // A full counter answers -1, and the customer asks again on its next update.
        m_counterPosition = counter->FindFreePosition().index;
        counter->SetPositionReserved(m_counterPosition, true);
        return;
    }
    if (StepOntoApproachTile(*counter)) {
        SetActive(true);
        return;
    }
    const std::shared_ptr<Cat> pet = m_pet.lock();
    if (pet == nullptr) {
        // Nothing to hand over: the promised position goes back to the counter.
        counter->SetPositionReserved(m_counterPosition, false);
        m_remove = true;
        return;
    }
    HandOverPet(counter, *pet);
}

void Customer::GiveUpCounterPosition()
{
    // After the hand-over the state is no longer kStateBringing and the position belongs to the
    // pet, so it must not be freed here.
    if (m_state != kStateBringing || m_counterPosition < 0) {
        return;
    }
    if (const std::shared_ptr<Counter> counter = GetTargetCounter()) {
        counter->SetPositionReserved(m_counterPosition, false);
    }
    // Cleared even when the counter is gone, so that a second call does nothing.
    m_counterPosition = -1;
}

void Customer::HandOverPet(const std::shared_ptr<Counter>& counter, Cat& pet)
{
    const Counter::PetPosition position = counter->GetPosition(m_counterPosition);
    pet.SetPosition(TVec3(position.offset.x, position.offset.y, 0.0f));
    // The pet remembers its position from here on; TakePetAndPay frees the one that the pet names.
    pet.SetCounterSlot(m_counterPosition);
    pet.PlaceOnStation(counter);
    pet.SetState(Cat::kStateOnCounter);
    pet.ClearAnimationQueue();
    pet.QueueAnimation(kSitAnimation, kSitForGood);
    // The wait delays the effect of the away state: the customer stays in view for half a second
    // before Update hides it.
    m_waitTimer = kShowSeconds;
    m_state = kStateAway;
    PlayOneOfThree(kDropOffSounds);
}

// Spreads the collection over several updates: step onto the tile, show the reaction if one is
// due, then take the pet. Each of the first two sets a wait and returns.
void Customer::UpdatePickUp()
{
    const std::shared_ptr<Counter> counter = GetTargetCounter();
    if (counter == nullptr) {
        return;
    }
    // Shown there only when it comes from elsewhere: a customer already on that tile stays
    // hidden while it collects.
    if (GetTile() != counter->GetApproachTile()) {
        SetActive(true);
        StepOntoApproachTile(*counter);
        return;
    }
    const std::shared_ptr<Cat> pet = m_pet.lock();
    if (!m_reactionDone && m_type != kDogCatcherType) {
        SetPose(kPoseHappy);
        m_waitTimer = kReactionSeconds;
        // Set together with the wait, so the next pass goes on to take the pet instead of showing
        // the reaction again.
        m_reactionDone = true;
        if (pet != nullptr) {
            pet->SetState(Cat::kStateWithOwner);
            // The owner holds the pet in front of itself: the point where it sat on the
            // counter would leave it hanging beside the owner.
            pet->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
        }
        return;
    }
    if (pet != nullptr) {
        TakePetAndPay(*counter, pet);
    }
}

void Customer::TakePetAndPay(Counter& counter, const std::shared_ptr<Cat>& pet)
{
    GameMode1* mode = GameMode1::GetRunning();
    if (mode != nullptr && mode->GetTutorial().IsRunning()) {
        mode->GetTutorial().ClearCatPickedUpWait();
    }
    ShopChance::PlaySoundOneInFour(HappyPetSoundGroup(pet->GetPetType()));
    // Uses the pet's own slot, not m_counterPosition, which still holds the number from the
    // drop-off.
    counter.SetPositionReserved(pet->GetCounterSlot(), false);
    if (const std::shared_ptr<Customer> self = Self()) {
        pet->PlaceOnStation(self);
    }
    if (GameBase* game = GameBase::GetInstance()) {
        game->AddLevelCash(pet->GetPayment());
    }
    if (CatManager* pets = CatManager::GetInstance()) {
        // The caller's shared pointer keeps the pet alive after it leaves the list.
        pets->Remove(pet);
    }
    // Only a flag: CustomerManager removes marked customers after it has updated them all.
    m_remove = true;
    PlayOneOfThree(kPickUpSounds);
}

// ---- the level file ----

void Customer::Save(WordList& /*words*/)
{}

void Customer::Load(WordList& words)
{
    LevelWordReader reader(words, kCustomerRecordSource);
    ReadRecord(reader);
}

void Customer::ReadRecord(LevelWordReader& words)
{
    for (TString word = words.NextWord(); word != "end"; word = words.NextWord()) {
        if (word == "Type") {
            const int type = words.NextInt();
            // A number cut off by the end of the words must not be taken for a type.
            if (!words.EndedEarly()) {
                SetType(type);
            }
        } else if (word == "Cat") {
            // ReadPet takes the pet's record off the same reader, so this loop goes on with the
            // words behind it.
            ReadPet(words);
        }
    }
}

void Customer::ReadPet(LevelWordReader& words)
{
    CatManager* pets = CatManager::GetInstance();
    if (pets == nullptr) {
        // Without a pet list no pet is made; its record is still read, so that the words
        // after it are this record's.
        std::make_shared<Cat>()->ReadRecord(words);
        return;
    }
    const std::shared_ptr<Cat> pet = pets->CreatePet(words);
    SetPet(pet);
    // A runner's customer gets no orders here and stays idle and hidden.
    if (!pet->IsRunner()) {
        // Carried out at once rather than queued, so the counter is looked up while the record is
        // being read.
        HandleMessage(kTargetDropOffCounter);
        HandleMessage("gotoCounter");
        pet->SetState(Cat::kStateWithOwner);
    }
    // Set for runners too, unlike the orders above.
    pet->SetOwner(Self());
}
