// The pet's visit states, its payment and its per-frame step.
#include "game/shop/pets/Cat.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/CatAssetNames.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/ShopChance.h"
#include "game/shop/pets/WallSpots.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Velt;

namespace {

const char* const kCollectedAnimation = "CustomerPickup";
const char* const kIdleAnimations[] = {"Walking", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "OnBack"};
const char* const kHeldAnimation = "Sit_Idle_01";
const char* const kAttitudeIcon = "speech/attitude.png";
const char* const kRunnerExitLegend = "runner_exit";
const char* const kMadPetTutorial = "tutorials/hearts_cat_tut.tut";
const char* const kWallTutorial = "tutorials/tut_cat_jump.tut";

constexpr int kRabbitType = 13;
constexpr int kCollectedPetsMetric = 1;
constexpr int kCollectedRabbitsMetric = 20;
constexpr int kMadPetsMetric = 31;
constexpr int kWallThrowsMetric = 0;
constexpr int kBetterPayUpgrades[] = {11, 22};
constexpr int kBetterPayBonus = 2;
constexpr int kFasterRecoveryUpgrades[] = {5, 14};

constexpr int kPayPerService = 9;
constexpr int kMostHealthPaid = 10;
constexpr int kHealthBonusAboveMost = 11;

constexpr float kPopupRiseSeconds = 2.0f;
constexpr float kHeartPopupTop = -150.0f;
constexpr float kHeartPopupClimb = 50.0f;
constexpr float kHeartPopupTextLeft = 10.0f;
constexpr float kCashTextSeconds = 3.0f;
const TPoint kCashTextFrom(520, 400);
const TPoint kCashTextTo(520, 350);
constexpr float kOwnerCarryDrop = 20.0f;
constexpr std::uint32_t kHoverWhileHolding = 20;
constexpr std::uint32_t kHoverPet = 6;
constexpr float kHeartBlinkSeconds = 0.5f;
constexpr float kScareRadius = 100.0f;
constexpr int kRunnerMarks = 4;
constexpr float kWaitingDrain = 0.5f;
constexpr float kFinishedWaitingDrain = 0.25f;
constexpr float kHardDrainFactor = 2.0f;
constexpr float kHeartLossSecondsPerFrame = 1.0f / 7.0f;
constexpr float kHeartLossSeconds = 1.0f;
constexpr float kRecoveryPerSecond = 2.0f;
constexpr float kFasterRecoveryPerSecond = 4.0f;
constexpr float kTiltEasePerSecond = 0.5f;
constexpr std::uint32_t kMadSoundChance = 20;
constexpr int kNoSoundGroup = -1;

const float kHalfTurn = float(kPi);
const TVec3 kCollectedRotation(kHalfTurn, kHalfTurn, 0.0f);
const TVec3 kSittingRotation(kHalfTurn, -kHalfTurn / 2.0f, 0.0f);
const TVec3 kNeutralCarriedRotation(kHalfTurn, kHalfTurn / 2.0f, 0.0f);

GameBase* SavedGame()
{
    return GameBase::GetInstance();
}

bool PlaysHard()
{
    GameBase* game = SavedGame();
    return game != nullptr && game->GetRecord().UseHardMode;
}

bool AnyUpgradeBought(const int* first, const int* last)
{
    GameBase* game = SavedGame();
    return game != nullptr && std::any_of(first, last, [game](int upgrade) { return game->IsUpgradeBought(upgrade); });
}

// Raises the metric and, the first time it reaches 1, answers true.
bool CountsFirstTime(int metric)
{
    GameBase* game = SavedGame();
    return game != nullptr && game->IncrementMetric(metric) == 1;
}

// Lowers the timer by dt, never below 0.
void CountDown(float& timer, float dt)
{
    timer = std::max(0.0f, timer - dt);
}

// A coordinate cut to whole pixels toward zero; a value beyond the integers or no number at
// all gives the nearest integer limit or 0, never undefined behaviour.
int WholePixels(float value)
{
    if (!std::isfinite(value)) {
        return std::isnan(value) ? 0 : (value > 0.0f ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
    }
    const double whole = std::trunc(double(value));
    return int(std::min(std::max(whole, double(std::numeric_limits<int>::min())), double(std::numeric_limits<int>::max())));
}

// The health bonus of a payment: the whole health up to the most paid, a fixed bonus above
// it, nothing below 0 (or for a health that is no number).
int HealthBonus(float health)
{
    if (!(health > 0.0f)) {
        return 0;
    }
    if (health >= float(kMostHealthPaid + 1)) {
        return kHealthBonusAboveMost;
    }
    return int(health);
}

// The sound groups of a pet type: leaving through the door, and frightened or mad.
int LeavingSoundGroup(int type)
{
    if (type >= 0 && type <= 7) {
        return 0;
    }
    if ((type >= 8 && type <= 12) || type == 17) {
        return 5;
    }
    if (type >= 13 && type <= 15) {
        return 13;
    }
    return type == 16 ? 9 : kNoSoundGroup;
}

int MadSoundGroup(int type)
{
    return type >= 13 && type <= 15 ? 14 : LeavingSoundGroup(type);
}

// The pet's heart count (health / 10 cut toward zero), compared as floats so that any health
// is safe.
float HeartsOf(float health)
{
    return std::trunc(health / Cat::kHealthPerHeart);
}

} // namespace

// ---- states and payment ----

std::shared_ptr<GSActor> Cat::LockOwnerActor() const
{
    return m_owner.lock();
}

void Cat::SetState(int state)
{
    m_state = state;
    if (state == kStateCollected) {
        const std::shared_ptr<GSActor> owner = LockOwnerActor();
        const std::shared_ptr<GSActor> place = GetPlace();
        // A pet of the level's own list has nobody to call; it just waits to be taken.
        if (owner != nullptr && place != nullptr) {
            owner->HandleMessage(TString("target ") + place->GetName());
            owner->HandleMessage("gotoCat");
        }
        SetRotation(kCollectedRotation);
        QueueAnimation(kCollectedAnimation, kUntilReplaced);
        if (!m_runner) {
            m_cashTextShown = true;
            m_cashText->SetText(TString("+") + FormatCash(GetPayment()));
        }
        CountsFirstTime(m_petType == kRabbitType ? kCollectedRabbitsMetric : kCollectedPetsMetric);
    } else if (state == kStateOnConveyor || state == kStateOnDanceFloor) {
        ClearAnimationQueue();
        m_tiltAmount = 0.0f;
        if (RestsOnIdleOnly()) {
            QueueAnimation(CatAssetNames::kIdleAnimation, kUntilReplaced);
            return;
        }
        const std::uint32_t idle = ShopChance::Draw() % 5u;
        QueueAnimation(kIdleAnimations[idle], kUntilReplaced);
        if (idle == 1 || idle == 2) {
            SetRotation(kSittingRotation);
        }
    } else if (IsHeldInPlace()) {
        SitWhereHeld();
    }
}

int Cat::GetPayment() const
{
    if (m_runner) {
        return 0;
    }
    int sum = 0;
    for (int service = 0; service < kWantedServiceCount; ++service) {
        sum += IsWantDone(service) ? kPayPerService : 0;
    }
    sum += HealthBonus(m_health);
    GameBase* game = SavedGame();
    for (int upgrade : kBetterPayUpgrades) {
        sum += game != nullptr && game->IsUpgradeBought(upgrade) ? kBetterPayBonus : 0;
    }
    // 1.2 times, cut toward zero, in whole numbers.
    return PlaysHard() ? sum * 6 / 5 : sum;
}

// ---- the per-frame step ----

void Cat::Update(float dt)
{
    UpdateHeartPopup(dt);
    if (m_state == kStateFlyingToWall || m_state == kStateOnWall) {
        m_place.reset();
    }
    PlaceByState(dt);
    UpdateHoverPriority();
    UpdateDepth();
    MouseObject3D::Update(dt);
    UpdateCashText(dt);
    UpdateHeartLoss(dt);
    UpdateHeartBlink(dt);
    if (IsFrightenedByRunner()) {
        RunForTheDoor();
    }
    if (m_runner && m_state != kStateWithOwner && m_state != kStateCollected) {
        FollowRunnerRoute(dt);
    } else {
        UpdateWantBubble();
    }
    if (LeaveThroughDoor()) {
        return;
    }
    m_particles->Update(dt);
    DrainWhileWaiting(dt);
    RecoverOnDanceFloor(dt);
    EaseTilt(dt);
}

bool Cat::RestsOnIdleOnly()
{
    return m_petType == kRabbitType || (!AreAllWantsDone() && IsWantDone(kServiceBurrito));
}

bool Cat::IsHeldInPlace() const
{
    return m_state == kStateInStation || m_state == kStateInWaitingLine;
}

void Cat::SitWhereHeld()
{
    ClearAnimationQueue();
    QueueAnimation(RestsOnIdleOnly() ? CatAssetNames::kIdleAnimation : kHeldAnimation, kUntilReplaced);
}

void Cat::PlaceHeartPopup()
{
    m_heartPopupIcon->SetSpriteOffset(m_heartPopupPosition);
    m_heartPopupText->SetPlacement(WholePixels(m_heartPopupPosition.x - kHeartPopupTextLeft),
        WholePixels(m_heartPopupPosition.y), /*vertical*/ 2, /*horizontal*/ 1);
}

void Cat::UpdateHeartPopup(float dt)
{
    if (!(m_heartPopupTimer > 0.0f)) {
        return;
    }
    CountDown(m_heartPopupTimer, dt);
    const float k = m_heartPopupTimer / kPopupRiseSeconds;
    m_heartPopupPosition = GetDrawPositionXY() + TVec2(0.0f, kHeartPopupTop + kHeartPopupClimb * k);
    PlaceHeartPopup();
}

void Cat::PlaceByState(float dt)
{
    if (m_state == kStateWithOwner) {
        if (const std::shared_ptr<GSActor> owner = LockOwnerActor()) {
            const TVec2 carried = owner->GetSpritePosition();
            SetOffset2D(carried.x, carried.y + kOwnerCarryDrop);
        }
        return;
    }
    const std::shared_ptr<GSActor> place = GetPlace();
    if (place != nullptr && m_state != kStateOnDanceFloor) {
        // The conveyor moves the pets on its trays and in its waiting line itself.
        const bool onBelt = m_state == kStateOnConveyor || m_state == kStateOnRoundabout || m_state == kStateInWaitingLine;
        if (!onBelt) {
            const TVec2 seat = place->GetSpritePosition();
            SetOffset2D(seat.x, seat.y);
        }
    } else if (m_onFloor) {
        const bool mayWander = m_state != kStateOnDanceFloor || GetCurrentAnimation() == CatAssetNames::kWalkingAnimation;
        if (IsIdle() && mayWander) {
            Wander();
        }
        WalkStep(dt);
        SetOffset2D(m_floorPoint.x, m_floorPoint.y);
    } else if (m_state == kStateFlyingToWall) {
        UpdateJump(dt);
    } else if (m_state == kStateOnWall) {
        PullFromWall(dt);
    }
}

void Cat::UpdateHoverPriority()
{
    if (m_overlayOff) {
        return;
    }
    GameMode1* mode = GameMode1::GetRunning();
    if (mode == nullptr) {
        SetPriority(kHoverPet);
        return;
    }
    // The pet the host waits for a click on keeps its place before the stations even with a
    // groomer or another pet in hand: he holds the day until it is clicked, and the wall pet he
    // points at clings over a station's picture.
    const TutorialPlayer& tutorial = mode->GetTutorial();
    const bool awaited = tutorial.IsWaitingForInteraction() && tutorial.GetSpecialTarget3D().get() == this;
    const bool holding = !awaited && (mode->GetCarriedPet() != nullptr || mode->GetHeldEmployee() != nullptr);
    SetPriority(holding ? kHoverWhileHolding : kHoverPet);
}

void Cat::UpdateCashText(float dt)
{
    if (!m_cashTextShown || !(m_cashTextTimer > 0.0f)) {
        return;
    }
    CountDown(m_cashTextTimer, dt);
    const float u = (kCashTextSeconds - m_cashTextTimer) / kCashTextSeconds;
    const TPoint at = LerpPointInt(u, kCashTextFrom.x, kCashTextFrom.y, kCashTextTo.x, kCashTextTo.y);
    m_cashText->SetPlacement(at.x, at.y, /*vertical*/ 1, /*horizontal*/ 1);
}

void Cat::UpdateHeartLoss(float dt)
{
    const float remaining = m_heartLoss->GetRemaining();
    if (remaining == PaperAnimation::kForever || remaining > 0.0f) {
        m_heartLoss->Update(dt);
    }
}

void Cat::UpdateHeartBlink(float dt)
{
    if (!(m_health < m_maxHealth)) {
        m_heartBlinkOn = true;
        return;
    }
    m_heartBlinkTimer -= dt;
    if (m_heartBlinkTimer <= 0.0f) {
        m_heartBlinkTimer = kHeartBlinkSeconds;
        m_heartBlinkOn = !m_heartBlinkOn;
    }
}

bool Cat::IsFrightenedByRunner()
{
    CatManager* pets = CatManager::GetInstance();
    if (pets == nullptr || m_runner || m_fleeing || m_carried || GetPlace() == nullptr || m_state == kStateWithOwner
        || IsWantDone(kServiceBurrito)) {
        return false;
    }
    return pets->AnyRunnerWithin(GetDrawPositionXY(), kScareRadius, [](const Cat& runner) {
        return runner.m_runnerCountdown <= 0.0f && runner.m_state != kStateCollected && !runner.m_carried;
    });
}

void Cat::FollowRunnerRoute(float dt)
{
    if (m_runnerCountdown > 0.0f) {
        CountDown(m_runnerCountdown, dt);
    }
    FloorGridManager* grids = FloorGridManager::GetCurrent();
    if (grids == nullptr || !IsIdle() || !m_onFloor) {
        return;
    }
    // Marks 0 to 3, then the exit, then mark 0 again; a number outside the route counts as
    // the exit, so the route always comes back to mark 0.
    if (m_runnerMark >= 0 && m_runnerMark < kRunnerMarks) {
        const TString mark = TString::Format(CatAssetNames::kRunnerMarkLegend, m_runnerMark);
        ++m_runnerMark;
        WalkTo(grids->GetLegend(mark));
    } else {
        m_runnerMark = 0;
        WalkTo(grids->GetLegend(kRunnerExitLegend));
    }
}

void Cat::UpdateWantBubble()
{
    if (m_health <= 0.0f) {
        m_currentWant = kServiceNone;
        ShowWantIcon(kAttitudeIcon);
    } else if (!AreAllWantsDone()) {
        const int next = FindNextWant();
        if (next == m_currentWant) {
            return;
        }
        m_currentWant = next;
        if (next < kIconServiceCount) {
            ShowWantIcon(GetServiceBubbleIcon(next));
            StartServiceEffect(next);
        }
    } else if (m_currentWant != kServiceNone) {
        m_currentWant = kServiceNone;
        ShowWantIcon(GetServiceBubbleIcon(kServiceNone));
        StartServiceEffect(kServiceNone);
    }
}

bool Cat::LeaveThroughDoor()
{
    if (!m_fleeing || !IsIdle()) {
        return false;
    }
    // The pet leaves even when its owner is gone; only the owner's own leaving needs one.
    if (const std::shared_ptr<GSActor> owner = LockOwnerActor()) {
        owner->HandleMessage("delete");
    }
    m_remove = true;
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->AddRunaway();
    }
    ShopChance::PlaySoundOneInFour(LeavingSoundGroup(m_petType));
    LiftOffFloor();
    return true;
}

void Cat::DrainWhileWaiting(float dt)
{
    // A pet waits for the player while the host holds the day, as the level clock does.
    if (GameMode1::IsRunningDayHeld()) {
        return;
    }
    // Only a station has a speed factor; a pet anywhere else waits without losing health.
    const std::shared_ptr<GSActor> place = GetPlace();
    if (place == nullptr || !place->IsKindOf(&Station::ClassId)) {
        return;
    }
    const bool waiting = m_state == kStateOnCounter || m_state == kStateOnConveyor;
    const bool finishedOnBelt = m_state == kStateOnRoundabout || m_state == kStateInWaitingLine;
    if (!(waiting && !AreAllWantsDone()) && !finishedOnBelt) {
        return;
    }
    const float base = AreAllWantsDone() ? kFinishedWaitingDrain : kWaitingDrain;
    const float rate = static_cast<Station&>(*place).GetSpeedFactor() * base * (PlaysHard() ? kHardDrainFactor : 1.0f);
    const float old = m_health;
    m_health -= rate * dt;
    if (old < m_maxHealth && HeartsOf(old) > HeartsOf(m_health)) {
        m_heartLoss->Play(kHeartLossSecondsPerFrame, kHeartLossSeconds, GetGameAnimatedTexture(CatAssetNames::kHeartAnimation));
    }
    if (m_health <= 0.0f && !IsWantDone(kServiceBurrito) && !m_fleeing) {
        GetMad();
    }
}

void Cat::GetMad()
{
    RunForTheDoor();
    GameMode1* mode = GameMode1::GetRunning();
    if (!CountsFirstTime(kMadPetsMetric) || mode == nullptr) {
        return;
    }
    mode->GetTutorial().SetSpecialTarget3D(weak_from_this());
    mode->GetTutorial().Load(kMadPetTutorial);
}

void Cat::RecoverOnDanceFloor(float dt)
{
    if (m_state != kStateOnDanceFloor || !(m_health < m_maxHealth)) {
        return;
    }
    const bool faster = AnyUpgradeBought(std::begin(kFasterRecoveryUpgrades), std::end(kFasterRecoveryUpgrades));
    m_health = std::min(m_maxHealth, m_health + (faster ? kFasterRecoveryPerSecond : kRecoveryPerSecond) * dt);
}

void Cat::EaseTilt(float dt)
{
    if (!(m_tiltAmount > 0.0f)) {
        return;
    }
    m_tiltAmount = std::max(0.0f, m_tiltAmount - kTiltEasePerSecond * dt);
    SetRotation(m_tiltTarget * m_tiltAmount + kNeutralCarriedRotation * (1.0f - m_tiltAmount));
}

void Cat::RunForTheDoor()
{
    if (ShopChance::Draw() % kMadSoundChance == 0) {
        PlaySoundEffect(CatAssetNames::kMadKittenSound, false);
    } else {
        ShopChance::PlaySoundOneInFour(MadSoundGroup(m_petType));
    }
    HeadForTheDoor();
    // Fleeing even without floor to run on: such a pet leaves where it stands, rather than
    // getting mad again on every frame.
    m_fleeing = true;
}

// ---- the flight to the wall ----

void Cat::UpdateJump(float dt)
{
    m_flightElapsed = std::min(m_flightElapsed + dt, m_flightDuration);
    // A flight without length (the pet already at its spot) has arrived.
    const float u = m_flightDuration > 0.0f ? std::min(m_flightElapsed / m_flightDuration, 1.0f) : 1.0f;
    m_flightPoint = m_flightStart * (1.0f - u) + m_flightTarget * u;
    // The pet's body swings to where it hangs from the spot as it flies there.
    const TVec2 hang = WallSpots::GetClingPoint(m_wallSpot, GetOverlayReach()) - WallSpots::KeepInView(m_flightTarget);
    const TVec2 shown = WallSpots::KeepInView(m_flightPoint) + hang * u;
    SetOffset2D(shown.x, shown.y);
    if (m_flightElapsed >= m_flightDuration) {
        Land();
    }
}

void Cat::Land()
{
    if (CountsFirstTime(kWallThrowsMetric)) {
        if (GameMode1* mode = GameMode1::GetRunning()) {
            mode->GetTutorial().Load(kWallTutorial);
            mode->GetTutorial().SetSpecialTarget3D(weak_from_this());
        }
    }
    StickToWall();
}
