/*
 * Seats a pet, and where needed an employee, at a grooming station and runs a timed job on the
 * pet. SetDefinition sets the station up from the database, SetEmployee mans it, and TakePet
 * starts the job when the station is ready. StartJob arms the message timer and sets m_working;
 * Update advances the timer and calls FinishJob once it has stopped, which sends "CatDone" through
 * HandleMessage to complete the pet's want. Pet and employee are held weakly, so they are locked
 * before use and may be gone at any step.
 */
#include "game/shop/stations/Station.h"

#include "core/foundation/Log.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/stations/ConveyorAttachment.h"
#include "game/shop/stations/DefinitionFloorTile.h"
#include "game/shop/stations/StationManager.h"

#include <array>
#include <cmath>
#include <vector>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Station, GSTileActor, GSActor, MouseObject);

namespace {

constexpr float kWorkFrameSeconds = 0.1f;
constexpr float kTimerHeight = -100.0f;
constexpr int kTimerFrames = 9;
constexpr float kBurritoLabelDegrees = -20.0f;
// The size the job label's LED letters are set in: small enough that a groomer's station
// carries its name on its own cabinet front, as a sign, where it covers nothing but the
// cabinet.
constexpr int kLabelTextSize = 12;
// Occupant group of stations and counters on the floor grid.
constexpr int kFurnitureGroup = 0;

// A manned station's sprite colour per service; every other service clears the tint.
const std::array<TColor, 6> kServiceTints = {TColor(0.52f, 0.98f, 0.21f, 0.9f),
    TColor(0.32f, 0.64f, 0.85f, 0.9f), TColor(0.98f, 0.54f, 0.21f, 0.9f), TColor(0.73f, 0.48f, 0.89f, 0.9f),
    TColor(1.0f, 0.97f, 0.25f, 0.9f), TColor(0.99f, 0.64f, 0.93f, 0.9f)};
const TColor kNoServiceTint(1.0f, 1.0f, 1.0f, 0.0f);

// The services 0 to 5 show their name on a station's label and tint a manned station.
bool IsLabelledService(int job)
{
    // The bound comes from the tint table, so a job that passes may index it in SetJob.
    return job >= 0 && job < int(kServiceTints.size());
}

// Job lengths in seconds, before the factors.
constexpr float kMannedJobSeconds = 2.0f;
constexpr float kUnmannedJobSeconds = 1.0f;
constexpr float kHardModeJobFactor = 2.0f;
constexpr float kSlowEmployeeFactor = 1.25f;
constexpr float kJobUpgradeFactor = 0.75f;
constexpr int kNoUpgrade = -1;
// The upgrade that speeds each job up, by job number; none for the others.
const std::array<int, 6> kMannedJobUpgrades = {12, 6, 7, 9, 18, 21};
const std::array<int, 6> kUnmannedJobUpgrades = {kNoUpgrade, 28, 29, 30, 31, kNoUpgrade};

constexpr float kWorkingParticleRate = 15.0f;
constexpr int kStationStartSounds = 15;
constexpr int kStationStopSounds = 16;
constexpr int kWorkPose = 5;
constexpr int kBurritoJob = 6;
constexpr int kBurritoJobsMetric = 30;
constexpr float kEmployeeBonusHealth = 10.0f;
// The label blinks: hidden for a quarter second, shown for the next.
constexpr float kLabelBlinksPerSecond = 4.0f;
const char* const kJobDoneMessage = "CatDone";

// The employee-reaction bits of a pet: pleased by employees of type 1, of type 0.
constexpr int kLikesTypeOne = 1;
constexpr int kLikesTypeZero = 2;

// The same job has a different upgrade by kind of station: job 2 gives 7 when manned and 29 when
// unmanned. A job outside the tables, such as 6, gives kNoUpgrade instead of reading past the end.
int JobUpgrade(bool manned, int job)
{
    const std::array<int, 6>& upgrades = manned ? kMannedJobUpgrades : kUnmannedJobUpgrades;
    return job >= 0 && job < int(upgrades.size()) ? upgrades[std::size_t(job)] : kNoUpgrade;
}

// Health counts by its whole points; anything that is no number counts as none.
bool HasWholeHealthPoint(float health)
{
    // 0.9 truncates to 0 and counts as none, 1.0 counts; NaN fails the comparison.
    return std::trunc(health) > 0.0f;
}

void PlayStationSounds(int group)
{
    if (SFXManager* effects = SFXManager::GetInstance()) {
        effects->PlayRandom(group);
    }
}

// The pointer is borrowed from the running mode; callers use it at once and do not keep it.
TutorialPlayer* RunningTutorial()
{
    GameMode1* mode = GameMode1::GetRunning();
    return mode != nullptr && mode->GetTutorial().IsRunning() ? &mode->GetTutorial() : nullptr;
}

// The play level of the game being played; -1 outside a game.
int CurrentPlayLevel()
{
    const GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetPlayLevel() : -1;
}

// Levels below 2, and the -1 of no game, give 2; levels 2 to 7 give 3, 8 to 17 give 4, and from 18
// on the result is 5.
int MaxJobForLevel(int level)
{
    if (level >= 18) {
        return 5;
    }
    if (level >= 8) {
        return 4;
    }
    return level >= 2 ? 3 : 2;
}

// From level 13 on, service 0 joins the range a station can step through.
int MinJobForLevel(int level)
{
    return level < 13 ? 1 : 0;
}

// Start velocities of a station's particles: evenly around a circle, clockwise from the right.
std::vector<TVec3> StationParticleVelocities()
{
    const int count = 32;
    const float speed = 70.0f;
    std::vector<TVec3> velocities;
    for (int i = 0; i < count; ++i) {
        // 32 directions lie 11.25 degrees apart. The angle runs negative, so i = 8 is -90 degrees
        // and gives (0, -70).
        const float angle = float(-2.0 * kPi * i / count);
        velocities.emplace_back(speed * std::cos(angle), speed * std::sin(angle), 0.0f);
    }
    return velocities;
}

} // namespace

Station::Station()
    : m_timerSprite(TAnimatedSprite::Create(0)),
      m_workAnimation(std::make_shared<PaperAnimation>()),
      m_shadow(std::make_shared<MouseObject>()),
      m_label(std::make_shared<TextPackage>())
{
    SetPriority(kStationPriority);
    SetOrderingFlag(true);
    SetGroup(kFurnitureGroup);

    m_timerSprite->SetTexture(TAnimatedTexture::Get(kTimerAnimation, false));
    // The timer is drawn under the station sprite's spec, so this height is relative to the
    // station, not to the screen.
    m_timerSprite->GetSpec().transform.m[2].y = kTimerHeight;

    m_label->SetPlacement(-20, -25, 1, 1);
    // The label starts in the ready colour, which suits a station that needs nobody; ApplyLook
    // changes it to waiting when the definition asks for an employee.
    SetLabelReady(*m_label);
    m_label->SetFont("fonts/led_font.mvec");
    m_label->SetSize(kLabelTextSize);
    m_label->SetLayoutFlags(TextPackage::kCentreOnBox);

    // Plays from construction on and is stepped by each Update; DrawEffects shows it only while a
    // job runs. A definition's "Work_Cloud" replaces it.
    m_workAnimation->Play(
        kWorkFrameSeconds, PaperAnimation::kForever, GetGameAnimatedTexture("stations/station_work.xml"));
}

Station::~Station() = default;

void Station::SetLabelReady(TextPackage& label)
{
    label.SetColorBytes(255, 255, 0);
}

void Station::SetLabelWaiting(TextPackage& label)
{
    label.SetColorBytes(140, 105, 50);
}

// The shadow is a separate object and does not follow the station's sprite by itself, so its
// offset is worked out again here: a sprite x of 100 and a shadow offset of 5 put it at 105.
void Station::Invalidate()
{
    GSTileActor::Invalidate();
    if (m_shadow == nullptr) {
        return;
    }
    m_shadow->SetSpriteOffset(TVec2(GetSpriteX() + m_shadowOffset.x, GetSpriteY() + m_shadowOffset.y));
}

TDrawSpec Station::ScaledByDrawScale(const TDrawSpec& spec) const
{
    TDrawSpec scaled = spec;
    scaled.transform.m[2].x *= GetDrawScale().x;
    scaled.transform.m[2].y *= GetDrawScale().y;
    return scaled;
}

bool Station::IsOutlinedForSelectedEmployee() const
{
    const GameMode1* mode = GameMode1::GetRunning();
    if (mode == nullptr || mode->GetHeldEmployee() == nullptr || !m_needsEmployee) {
        return false;
    }
    const std::shared_ptr<MouseObject3D> pet = m_pet.lock();
    // The pet's hover counts as the station's own. An outline colour that still has some alpha
    // keeps the answer true after the pointer has left both.
    return IsHovered() || (pet != nullptr && pet->IsHovered()) || GetOutlineColour().a > 0.0f;
}

void Station::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledByDrawScale(spec);
    // Must come before the sprite's spec is read for the label below, so that the label is placed
    // by the current transform.
    ApplyTransform();
    if (IsOutlinedForSelectedEmployee()) {
        DrawOutline(scaled);
    }
    GetSprite()->Draw(scaled, -1);
    if (m_job != kNoJob) {
        // Plate and text share one spec built from the sprite's, which keeps them together and
        // attached to the station. The plate goes first so the letters lie on it.
        const TDrawSpec labelSpec = GetSprite()->GetSpec().Concat(scaled);
        m_labelPlate.Draw(labelSpec, *m_label);
        DrawTextWithTransform(labelSpec, m_label.get());
    }
}

// Split from Draw so that the cloud, particles and timer can be drawn in a pass of their own. It
// does not call ApplyTransform and takes the sprite's spec as an earlier call such as Draw left
// it.
void Station::DrawEffects(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing() || !m_working) {
        return;
    }
    const TDrawSpec effects = GetSprite()->GetSpec().Concat(ScaledByDrawScale(spec));
    m_workAnimation->Draw(effects);
    if (m_particles != nullptr) {
        m_particles->Draw(effects);
    }
    m_timerSprite->Draw(effects, -1);
}

bool Station::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    ApplyTransform();
    const int threshold = GetName() == "burrito" ? -1 : alphaThreshold;
    return GetSprite()->HitTest(point, spec, threshold, layer);
}

void Station::OnMouseDown(const TVec2&)
{
    GameMode1* mode = GameMode1::GetRunning();
    if (mode == nullptr || !mode->GetTutorial().IsRunning()
        || !mode->GetTutorial().IsWaitingForClickAndDown()) {
        return;
    }
    // With a pet seated the job may not change: FinishJob completes the want for whatever m_job
    // holds at the end.
    if (!m_needsEmployee || !m_pet.expired() || m_job == kNoJob) {
        return;
    }
    // Steps through the allowed range and wraps: with limits 1 and 3 the job goes 1, 2, 3, 1. A
    // job already above the limit also falls back to the minimum.
    const int next = m_job + 1;
    SetJob(next > m_maxJob ? m_minJob : next);
}

// A manned station without an employee turns the pet away and leaves m_pet as it was. If the pet
// is accepted but the station is not ready, the pet sits there without a job. Update only finishes
// jobs, so starting one later takes another call to StartJob.
void Station::TakePet(const std::weak_ptr<Cat>& pet)
{
    if (m_needsEmployee && m_employee.expired()) {
        return;
    }
    m_pet = pet;
    const std::shared_ptr<Cat> taken = m_pet.lock();
    if (taken == nullptr) {
        return;
    }
    taken->SetPosition(m_petPosition);
    // A pet that refuses has gone off again; a job without it would never end.
    if (!taken->PlaceOnStation(std::static_pointer_cast<GSActor>(weak_from_this().lock()))) {
        return;
    }
    if (IsReadyToWork()) {
        StartJob();
    }
}

// The job's end is not a callback: Update notices that the timer has stopped while m_working is
// set. The length is kept in m_jobSeconds so that ReleasePet can arm the timer again with the same
// time.
void Station::StartJob()
{
    m_jobSeconds = ComputeJobLength();
    GetMessageTimer().Set(kJobDoneMessage, m_jobSeconds, 1);
    if (m_particles != nullptr) {
        m_particles->spawnRate = kWorkingParticleRate;
    }
    m_workTime = 0.0f;
    m_working = true;
    PlayStationSounds(kStationStartSounds);
    if (const std::shared_ptr<Employee> employee = m_employee.lock()) {
        employee->PlayPoseAnimation(kWorkPose);
    }
    m_unmannedFrame = 0.0f;
}

// An unmanned station is always ready. A manned one needs an employee with at least one whole
// health point who is neither scratched nor held by the player; without a running mode the held
// check is skipped.
bool Station::IsReadyToWork() const
{
    if (!m_needsEmployee) {
        return true;
    }
    const std::shared_ptr<Employee> employee = m_employee.lock();
    if (employee == nullptr || !HasWholeHealthPoint(employee->GetHealth()) || employee->IsScratched()) {
        return false;
    }
    const GameMode1* mode = GameMode1::GetRunning();
    return mode == nullptr || mode->GetHeldEmployee() != employee;
}

float Station::ComputeJobLength() const
{
    GameBase* game = GameBase::GetInstance();
    float seconds = m_needsEmployee ? kMannedJobSeconds : kUnmannedJobSeconds;
    if (game != nullptr && game->GetRecord().UseHardMode) {
        seconds *= kHardModeJobFactor;
    }
    const std::shared_ptr<Employee> employee = m_employee.lock();
    if (m_needsEmployee && employee != nullptr
        && (employee->GetName() == "emp_2" || employee->GetName() == "emp_3")) {
        seconds *= kSlowEmployeeFactor;
    }
    const int upgrade = JobUpgrade(m_needsEmployee, m_job);
    if (game != nullptr && upgrade != kNoUpgrade && game->IsUpgradeBought(upgrade)) {
        seconds *= kJobUpgradeFactor;
    }
    return seconds;
}

void Station::Update(float dt)
{
    UpdateOutline();
    // The timer moves before the check below, so a job ends in the same update in which its time
    // runs out.
    GetMessageTimer().Advance(dt);
    ShowTimerProgress(GetMessageTimer().GetProgress());
    m_workAnimation->Update(dt);
    if (!m_pet.expired() && !GetMessageTimer().IsRunning() && m_working) {
        FinishJob();
    }
    // m_working is read again because FinishJob may just have cleared it; blinking now could hide
    // the label that StopWorking has shown.
    if (m_working) {
        BlinkLabel(dt);
        if (!m_needsEmployee) {
            AnimateUnmanned(dt);
        }
    }
    // Stepped on an idle station too; new particles are held back by the spawn rate of 0, not by
    // skipping this call.
    if (m_particles != nullptr) {
        m_particles->Update(dt);
    }
}

void Station::FinishJob()
{
    PlayStationSounds(kStationStopSounds);
    // Clears m_working before any message goes out. The timer stays stopped, so a flag left set
    // would make the next Update finish the same job again, and code reached through the pet would
    // see a station still at work.
    StopWorking();
    // The timer still holds the "CatDone" that StartJob gave it, and HandleMessage turns that into
    // CompleteWant.
    HandleMessage(GetMessageTimer().GetMessage());
    if (m_job == kBurritoJob) {
        if (GameBase* game = GameBase::GetInstance()) {
            game->IncrementMetric(kBurritoJobsMetric);
        }
    }
    const std::shared_ptr<Employee> employee = m_employee.lock();
    if (employee != nullptr) {
        employee->LoseHealthPoint();
    }
    if (TutorialPlayer* tutorial = RunningTutorial()) {
        tutorial->ClearStationDoneWait();
    }
    // Locked after the message on purpose: completing the want can make the pet leave, and then
    // there is nobody left to react. The employee's health point and the metric are counted either
    // way.
    const std::shared_ptr<Cat> pet = m_pet.lock();
    if (pet == nullptr) {
        return;
    }
    if (employee != nullptr) {
        PleasePetByEmployee(*pet, *employee);
    }
    pet->ReactToStation(m_job, !m_needsEmployee);
    pet->HandleMessage("Reset_Look");
}

// Resets the look and the flag but not the message timer; a caller that ends a job early has to
// clear that itself, as LosePet does.
void Station::StopWorking()
{
    m_workTime = 0.0f;
    m_unmannedFrame = 0.0f;
    m_working = false;
    GetSprite()->SetFrame(0);
    if (m_particles != nullptr) {
        m_particles->spawnRate = 0.0f;
    }
    // The blink may have stopped in its hidden phase.
    m_label->SetVisible(true);
}

// The reactions are bits, so a value of 3 is pleased by both types, while 1 with an employee of
// type 0 gives nothing. "emp_4" pleases a pet whatever its bits say.
void Station::PleasePetByEmployee(Cat& pet, const Employee& employee) const
{
    const int likes = pet.GetEmployeeReactions();
    const bool pleased = ((likes & kLikesTypeOne) != 0 && employee.GetType() == 1)
        || ((likes & kLikesTypeZero) != 0 && employee.GetType() == 0) || employee.GetName() == "emp_4";
    if (pleased) {
        pet.AddHealth(kEmployeeBonusHealth, true);
    }
}

void Station::BlinkLabel(float dt)
{
    m_workTime += dt;
    // Counts quarter seconds and shows the label on odd ones: 0.1 s gives 0, hidden; 0.3 s gives
    // 1, shown; 0.6 s gives 2, hidden.
    const float quarters = std::floor(m_workTime * kLabelBlinksPerSecond);
    m_label->SetVisible(std::fmod(quarters, 2.0f) == 1.0f);
}

void Station::AnimateUnmanned(float dt)
{
    // Without a positive, finite frame time the sprite stays on frame 0.
    if (!(m_unmannedFrameTime > 0.0f) || !std::isfinite(m_unmannedFrameTime)) {
        m_unmannedFrame = 0.0f;
        GetSprite()->SetFrame(0);
        return;
    }
    // The fraction of a frame is carried over, so the speed does not depend on the update rate.
    // With a frame time of 0.1 and dt 0.25, position 3 moves to 5.5; four frames wrap it to 1.5,
    // which shows frame 1.
    m_unmannedFrame += dt / m_unmannedFrameTime;
    // At least 1, because fmod by zero gives NaN.
    const float frames = float(std::max(1, GetSprite()->GetFrameCount()));
    // A tiny frame time can overflow the position to infinity, and casting that or NaN to int
    // below would be undefined.
    if (!std::isfinite(m_unmannedFrame) || m_unmannedFrame < 0.0f) {
        m_unmannedFrame = 0.0f;
    } else if (m_unmannedFrame >= frames) {
        m_unmannedFrame = std::fmod(m_unmannedFrame, frames);
    }
    GetSprite()->SetFrame(int(m_unmannedFrame));
}

// Acts on the first word and ignores orders it does not know. "EmpNoHealth" changes only the
// label's colour; the employee stays assigned.
void Station::HandleMessage(TString message)
{
    TString rest;
    const TString order = SplitFirstWord(message, rest);
    if (order == kJobDoneMessage) {
        if (const std::shared_ptr<Cat> pet = m_pet.lock()) {
            pet->CompleteWant(m_job);
        }
    } else if (order == "EmpNoHealth") {
        SetLabelWaiting(*m_label);
    }
}

// Sends the pet off, telling it that it has no station any more. Unlike LosePet it leaves
// m_working set; Update cannot finish the job while m_pet is empty.
void Station::ReleasePet()
{
    const std::shared_ptr<Cat> pet = m_pet.lock();
    if (pet == nullptr) {
        return;
    }
    if (m_working) {
        // The job runs again from its start for the next pet.
        GetMessageTimer().Set(kJobDoneMessage, m_jobSeconds, 1);
    }
    pet->SetPosition(TVec3(0.0f, 0.0f, 0.0f));
    pet->PlaceOnStation(std::weak_ptr<GSActor>());
    m_pet.reset();
}

// Forgets the pet without calling it, for use when the pet leaves on its own. The running job is
// dropped and completes no want.
void Station::LosePet()
{
    m_pet.reset();
    if (m_working) {
        StopWorking();
        // Replaces the pending "CatDone", which StopWorking leaves in the timer.
        GetMessageTimer().Set(kJobDoneMessage, 0.0f, 0);
    }
}

// Takes back what SetEmployee gave: the link to the station and the sprite flags. It does not put
// the employee in the line or clear m_employee; both are left to the caller.
void Station::DismissEmployee(Employee& employee)
{
    employee.SetStation(std::weak_ptr<Station>());
    employee.GetSprite()->GetSpec().flags &= ~m_employeeSpriteFlags;
    employee.ClearAnimationQueue();
}

// An empty pointer unmans the station. Otherwise the newcomer takes the place, and an employee
// already there moves to the newcomer's old station or, if there is none, to the line.
void Station::SetEmployee(const std::weak_ptr<Employee>& employee)
{
    const std::shared_ptr<Employee> current = m_employee.lock();
    const std::shared_ptr<Employee> incoming = employee.lock();
    if (incoming == nullptr) {
        if (current != nullptr) {
            DismissEmployee(*current);
            m_employee.reset();
            SetLabelWaiting(*m_label);
        }
        return;
    }
    EmployeeLine* line = EmployeeLine::GetCurrent();
    // The station's own employee dropped on it again is only placed again.
    if (current != nullptr && current != incoming) {
        const std::shared_ptr<Station> other = incoming->GetStation();
        if (other != nullptr && other.get() != this) {
            // The swap, with X here and Y at the other station: the other is emptied first, so the
            // nested call that gives it X finds no occupant and starts no swap of its own. That
            // nested call also unmans this station, because X still names it, and Y is then put in
            // below.
            other->SetEmployee(std::weak_ptr<Employee>());
            other->SetEmployee(current);
        } else {
            current->SetStation(std::weak_ptr<Station>());
            current->GetSprite()->GetSpec().flags &= ~m_employeeSpriteFlags;
            if (line != nullptr) {
                line->Add(current);
            }
        }
    }
    m_employee = incoming;
    // Serves a newcomer who leaves another station for an empty one; after a swap the link is
    // already cleared and this is skipped.
    if (const std::shared_ptr<Station> previous = incoming->GetStation();
        previous != nullptr && previous.get() != this) {
        previous->SetEmployee(std::weak_ptr<Employee>());
    }
    incoming->SetStation(std::static_pointer_cast<Station>(weak_from_this().lock()));
    incoming->GetSprite()->GetSpec().flags |= m_employeeSpriteFlags;
    if (line != nullptr) {
        line->Remove(incoming);
    }
    // A newcomer without a whole health point leaves the label's colour as it is.
    if (HasWholeHealthPoint(incoming->GetHealth())) {
        SetLabelReady(*m_label);
    }
}

// Writes no record; a station type that is to be saved overrides this, as FloorStation does.
void Station::Save(WordList&)
{}

float Station::GetSpeedFactor()
{
    return 1.0f;
}

// Refuses by default. AttachToConveyor records the point only on true, so a station type that can
// hold others has to override this.
bool Station::AttachStation(const std::shared_ptr<Station>&, int)
{
    return false;
}

void Station::ShowTimerProgress(float progress)
{
    const float frame = progress * float(kTimerFrames);
    // Written as a negated range so that NaN hides the timer too. Progress 0.5 gives 4.5 and shows
    // frame 4, progress 1 gives 9 and hides it; a value just below 0 truncates to frame 0.
    if (!(frame > -1.0f && frame < float(kTimerFrames))) {
        m_timerSprite->SetVisible(false);
        return;
    }
    m_timerSprite->SetFrame(int(frame));
    m_timerSprite->SetVisible(true);
}

// An unchanged job returns early, so neither text nor tint is refreshed then. The tint depends on
// m_needsEmployee, which therefore has to be set before the job.
void Station::SetJob(int job)
{
    if (job == m_job) {
        return;
    }
    m_job = job;
    m_label->SetText(IsLabelledService(job) ? Cat::GetServiceLabel(job) : TString());
    if (m_needsEmployee) {
        GetSprite()->GetSpec().color
            = IsLabelledService(job) ? kServiceTints[std::size_t(job)] : kNoServiceTint;
    }
}

// A missing database gives null, just as callers expect for an unknown name.
std::shared_ptr<DataObject> Station::FindDefinition(const TString& name)
{
    const Database* database = Database::GetInstance();
    return database != nullptr ? database->GetObject(name) : nullptr;
}

void Station::SetDefinition(const TString& name)
{
    const std::shared_ptr<DataObject> definition = FindDefinition(name);
    if (definition == nullptr) {
        return;
    }
    // The order matters: the name is read by the conveyor step and the "burrito" check, and
    // ApplyLook sets m_needsEmployee, which SetJob in ApplyService needs for the tint. In these
    // steps a key the definition lacks leaves the current value alone.
    ApplyIdentity(*definition);
    ApplyPlacement(*definition, name);
    ApplyLook(*definition);
    ApplyService(*definition);
    // After the conveyor attachment, which flips the stations it holds at its first points.
    ApplyPositions(*definition);
    ApplyShadowAndParticles(*definition);
    if (GetName() == "burrito") {
        m_label->SetRotation(kBurritoLabelDegrees, 0, 0);
    }
}

void Station::ApplyIdentity(const DataObject& definition)
{
    if (!definition.HasValue("handle")) {
        return;
    }
    SetName(definition.GetString("handle"));
    if (GetName().Find("_rob") >= 0) {
        SetPriority(kRoboticPriority);
    }
}

void Station::ApplyPlacement(const DataObject& definition, const TString& name)
{
    if (definition.HasValue("imageOffset")) {
        SetPosition(TVec3(definition.GetVec2("imageOffset"), 0.0f));
    }
    if (definition.HasValue("size")) {
        const TPoint size = definition.GetPoint("size");
        SetSize(size.x, size.y);
    }
    if (definition.HasValue("areaexemptions")) {
        // The cap bounds the loop whatever count the data gives. Keys count from 1, so 3 reads
        // "ae1" to "ae3"; a missing one is skipped, and a negative count reads none.
        const int count = std::min(definition.GetInt("areaexemptions"), DataObject::kMaxNumberedKeys);
        for (int i = 1; i <= count; ++i) {
            const TString key = TString::Format("ae%d", i);
            if (definition.HasValue(key)) {
                const TPoint cell = definition.GetPoint(key);
                AddAreaExemption(cell.x, cell.y);
            }
        }
    }
    // Comes last so that size and exemptions are already set when SetTile runs.
    if (definition.HasValue("floorpos")) {
        ApplyFloorPosition(definition, name);
    }
}

void Station::ApplyFloorPosition(const DataObject& definition, const TString& name)
{
    const TVec3 place = definition.GetVec3("floorpos");
    TPoint tile;
    const std::shared_ptr<FloorGrid> grid = FindDefinitionFloorTile(place, tile);
    if (grid == nullptr) {
        LogMessage(TString::Format("Warning: station definition %s: floorpos %g %g %g names no tile of the "
                                   "floor; the station keeps its place",
            name, place.x, place.y, place.z));
        // Only the placement is given up; the remaining parts of the definition are still applied.
        return;
    }
    SetTile(grid, tile.x, tile.y);
}

void Station::ApplyLook(const DataObject& definition)
{
    if (definition.HasValue("Texture")) {
        const TString texture = definition.GetString("Texture");
        if (texture.Find(".xml") >= 0) {
            GetSprite()->SetTexture(GetGameAnimatedTexture(texture));
        } else {
            GetSprite()->SetTexture(GetGameTexture(texture));
        }
        if (IsOutlinedByOwnPicture()) {
            UpdateOutline();
        }
    }
    if (definition.HasValue("Work_Cloud")) {
        m_workAnimation->Play(kWorkFrameSeconds, PaperAnimation::kForever,
            GetGameAnimatedTexture(definition.GetString("Work_Cloud")));
    }
    if (definition.HasValue("Need_Emp")) {
        m_needsEmployee = definition.GetBool("Need_Emp");
        if (m_needsEmployee) {
            SetLabelWaiting(*m_label);
        }
    }
}

void Station::ApplyService(const DataObject& definition)
{
    if (definition.HasValue("StationJob")) {
        SetJob(definition.GetInt("StationJob"));
    }
    // The key is a switch, not a number: the limit comes from the play level at this moment and is
    // not followed later. With both switches on, level 10 allows jobs 1 to 4 and level 13 allows 0
    // to 4.
    if (definition.HasValue("Max_Job") && definition.GetBool("Max_Job")) {
        m_maxJob = MaxJobForLevel(CurrentPlayLevel());
    }
    if (definition.HasValue("Min_Job") && definition.GetBool("Min_Job")) {
        m_minJob = MinJobForLevel(CurrentPlayLevel());
    }
    if (definition.HasValue("UnmannedAnim")) {
        m_unmannedFrameTime = definition.GetFloat("UnmannedAnim");
    }
    if (definition.HasValue("Conveyor_Offset")) {
        m_conveyorOffset = TVec3(definition.GetVec2("Conveyor_Offset"), 0.0f);
    }
    if (definition.HasValue("Attatch_To_Conveyor")) {
        AttachToConveyor(definition.GetString("Attatch_To_Conveyor"));
    }
}

// The conveyor must already be known to the station manager, so it has to be added before the
// stations that name it. The station itself must be owned by a shared pointer; otherwise nothing
// is attached.
void Station::AttachToConveyor(const TString& value)
{
    const StationManager* stations = StationManager::GetInstance();
    const ConveyorAttachment attachment(value);
    const std::shared_ptr<Station> conveyor
        = stations != nullptr ? stations->FindStation(attachment.GetConveyorHandle()) : nullptr;
    const std::shared_ptr<Station> self = std::static_pointer_cast<Station>(weak_from_this().lock());
    if (conveyor == nullptr || self == nullptr) {
        return;
    }
    // The roundabout takes a fixed point whatever the level, and its m_conveyorIndex is not set.
    if (GetName() == "roundabout") {
        conveyor->AttachStation(self, ConveyorAttachment::kRoundaboutPoint);
        return;
    }
    const int point = attachment.PointForLevel(CurrentPlayLevel());
    if (conveyor->AttachStation(self, point)) {
        m_conveyorIndex = point;
    }
}

bool Station::IsFlipped() const
{
    return (GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal) != 0;
}

void Station::ApplyPositions(const DataObject& definition)
{
    // A flipped sprite reads the plain keys, an unflipped one the keys ending in 2.
    const TString labelKey = IsFlipped() ? "Label_Pos" : "Label_Pos2";
    if (definition.HasValue(labelKey)) {
        const TPoint place = definition.GetPoint(labelKey);
        m_label->SetPlacement(place.x, place.y, 1, 1);
    }
    const TString employeeKey = IsFlipped() ? "Emp_Pos" : "Emp_Pos2";
    if (definition.HasValue(employeeKey)) {
        m_employeeOffset = definition.GetVec2(employeeKey);
    }
    if (definition.HasValue("Cat_Pos")) {
        const TVec2 place = definition.GetVec2("Cat_Pos");
        m_petPosition = TVec3(place, 0.0f);
        // The cloud plays where the pet sits; the particles follow the cloud's sprite and so move
        // with it.
        m_workAnimation->SetSpriteOffset(place);
    }
}

void Station::ApplyShadowAndParticles(const DataObject& definition)
{
    if (definition.HasValue("Shadow_Texture")) {
        m_shadow->GetSprite()->SetTexture(GetGameTexture(definition.GetString("Shadow_Texture")));
    }
    if (definition.HasValue("Shadow_Offset")) {
        m_shadowOffset = definition.GetVec2("Shadow_Offset");
        // Moves the shadow now instead of waiting for the next invalidation.
        Invalidate();
    }
    if (definition.HasValue("Particle_Effect")) {
        MakeParticles(definition.GetString("Particle_Effect"));
    }
}

// Builds a fresh effect that stays silent at a spawn rate of 0 until StartJob raises it. The
// curves let a particle grow from a quarter to full size while it fades out.
void Station::MakeParticles(const TString& textureName)
{
    m_particles = std::make_shared<ParticleEffect>();
    m_particles->numberToSpawn = 10;
    m_particles->lifeTime = 1.0f;
    m_particles->spawnRate = 0.0f;
    m_particles->randomVelocity = true;
    m_particles->AddTexture(textureName);
    m_particles->SetFollow2D(m_workAnimation->GetSprite());
    m_particles->alphaCurve.AddKey(0.0f, 1.0f);
    m_particles->alphaCurve.AddKey(0.5f, 0.75f);
    m_particles->alphaCurve.AddKey(1.0f, 0.0f);
    m_particles->scaleCurve.AddKey(0.0f, 0.25f);
    m_particles->scaleCurve.AddKey(0.5f, 0.75f);
    m_particles->scaleCurve.AddKey(1.0f, 1.0f);
    m_particles->SetVelocities(StationParticleVelocities());
}
