#include "game/shop/staff/Employee.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/SpeechBubble.h"
#include "game/shop/stations/Station.h"

#include "core/foundation/TPlatform.h"

#include <algorithm>
#include <climits>
#include <iterator>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Employee, GSTileWalker, GSTileActor, GSActor, MouseObject);

namespace {

constexpr int kEmployeeGroup = 2;
const TRect kLineHitRect(-35, -70, 35, 70);
const TRect kStationHitRect(-25, -80, 25, 80);
// Our line pictures draw a waiting groomer seated small at the top of the picture, 22
// pixels across, and the line's places are only a floor tile (24 pixels) apart: the full
// line rectangle would reach over both neighbours, and the first of them in name order would
// take every click between them. While in the line, the seated figure's box is clickable.
const TRect kSeatedHitRect(-12, -70, 12, -15);
const char* const kSecondUniformFolder = "type2/";
constexpr float kSecondUniformExtraHealth = 4.0f;
const char* const kPinkBubblePicture = "speech/pink_speech_bubble";
const char* const kCoffeePicture = "speech/coffee.png";
const char* const kHeartAnimation = "speech/heart.xml";
const char* const kEmptyHeartPicture = "speech/heart_outline.png";

// The heart pop-up: 1/7 s a frame for 1 s, twice the size, over the head.
constexpr float kHeartPopSecondsPerFrame = 1.0f / 7.0f;
constexpr float kHeartPopSeconds = 1.0f;
const TVec2 kHeartPopOffset(0.0f, -60.0f);
constexpr float kHeartPopScale = 2.0f;

// The row of hearts: from (-20, -75) off the picture, 15 pixels apart; the heart holding
// the last one or two points pulses at 1.25.
const TVec2 kHeartRowOffset(-20.0f, -75.0f);
constexpr float kHeartSpacing = 15.0f;
constexpr float kPulsingHeartScale = 1.25f;
constexpr float kBlinkSeconds = 0.5f;

// Hover highlight: the picture again in yellow with blend mode 4.
const TColor kHoverColour(1.0f, 1.0f, 0.0f, 1.0f);
constexpr int kHoverBlendMode = 4;

struct UniformRow {
    const char* name;
    int upgrade;
};

// Each of the four employees gets its second uniform with its own upgrade.
const UniformRow kSecondUniforms[] = {
    {"emp_1", 15},
    {"emp_2", 23},
    {"emp_3", 24},
    {"emp_4", 26},
};

const char* const kPoseFiles[] = {
    "at_line.png",
    "sit_idle.xml",
    "on_mouse.png",
    "at_station.png",
    "station_idle.xml",
    "wash.xml",
    "hand_raised_line.png",
    "hand_raised_station.png",
};

// The animation of that name from the game-wide asset map; null without the map.
std::shared_ptr<TAnimatedTexture> StaffAnimation(const TString& name)
{
    TAssetMap* assets = GetGameAssetMap();
    return assets != nullptr ? assets->GetAnimatedTexture(name) : nullptr;
}

// Health held within 0 and the maximum; a negative maximum holds it at 0.
float KeepHealthWithin(float health, float maxHealth)
{
    return std::max(0.0f, std::min(health, maxHealth));
}

// The whole points of a health value, truncated toward zero and held inside the int range
// (a definition may give any int, and the second uniform adds to it).
int WholePoints(float health)
{
    if (!(health > -2147483648.0f)) {
        return health < 0.0f ? INT_MIN : 0;
    }
    if (health >= 2147483648.0f) {
        return INT_MAX;
    }
    return int(health);
}

// Health over time: -0.4 a second at a station, one point back every 2 s off it.
constexpr float kStationDrainPerSecond = 0.4f;
constexpr float kRestSecondsPerPoint = 2.0f;
constexpr float kScratchSecondsPerPoint = 2.5f;

// A skunk on the run within this many pixels scares an employee off its station.
constexpr float kSkunkScareRadius = 75.0f;
constexpr int kSkunkSounds = 9;

// The scratched employee fidgets five times as fast for a fifth of the time, with the
// asset named like the chosen one without its last five characters.
constexpr float kScratchedRateFactor = 5.0f;
constexpr float kScratchedLengthFactor = 0.2f;
constexpr int kScratchedNameCut = 5;

// The first time ever an employee runs out of health at a station, this tutorial explains it.
constexpr int kExhaustedMetric = 33;
const char* const kHeartsTutorial = "tutorials/hearts_emp_tut.tut";
const char* const kDropOffSound = "audio/sfx/employee_dropoff.ogg";
// The picture follows the pointer this far above it.
const TVec2 kDragOffset(0.0f, 10.0f);

} // namespace

Employee::Employee()
    : m_bubble(std::make_shared<SpeechBubble>()),
      m_coffeeIcon(TSprite::Create(0, GetGameTexture(kCoffeePicture))),
      m_hitRect(kLineHitRect),
      m_heartPop(std::make_shared<PaperAnimation>())
{
    SetPriority(MouseObject::kDefaultPriority);
    // Where two groomers' click areas meet (one at the belt's front station stands in front
    // of the seated line), the one drawn in front takes the click, whichever name comes first.
    SetOrderingFlag(true);
    SetGroup(kEmployeeGroup);
    EnableWalkFrames(false);
    GetSprite()->GetSpec().flags &= ~TDrawSpec::kFlipHorizontal;
    m_heartPop->SetSpriteOffset(kHeartPopOffset);
    m_heartPop->SetScaleXY(kHeartPopScale, kHeartPopScale);
    Invalidate();
}

Employee::~Employee() = default;

std::shared_ptr<Employee> Employee::CreateFromDefinition(const DataObject& definition)
{
    auto employee = std::make_shared<Employee>();
    employee->ApplyDefinition(definition);
    return employee;
}

void Employee::Invalidate()
{
    // Our bubble picture's balloon stands right of its middle, and a seated groomer's next
    // place in the line is up and to the right, a head's width away: there it hid the face of
    // the groomer in front of her and took the clicks on it. Away from a station the bubble is
    // drawn mirrored, its balloon rising over the seat behind her, whose groomer is drawn in
    // front of it, and its tail still pointing at her own head. At a station the balloon keeps
    // to the right, over the belt rather than the line behind the front stations.
    m_bubble->SetScaleXY(HasStation() ? 1.0f : -1.0f, 1.0f);
    m_bubble->ApplyTransform();
    m_bubble->SetSpriteOffset(GetSpritePosition() + m_bubbleOffset);
    m_bubble->Invalidate();
}

void Employee::SetDefinition(const TString& name)
{
    const Database* database = Database::GetInstance();
    const std::shared_ptr<DataObject> definition = database != nullptr ? database->GetObject(name) : nullptr;
    if (definition != nullptr) {
        ApplyDefinition(*definition);
    }
}

void Employee::ApplyDefinition(const DataObject& definition)
{
    if (definition.HasValue("handle")) {
        SetName(definition.GetString("handle"));
    }
    ReadPictureFolder(definition);
    ReadHealth(definition);
    ReadType(definition);
    if (definition.HasValue("Level")) {
        m_level = definition.GetInt("Level");
    }
    ReadAnimations(definition);
}

void Employee::ReadPictureFolder(const DataObject& definition)
{
    if (!definition.HasValue("Texture")) {
        return;
    }
    m_pictureFolder = PictureFolderOf(definition, GetName(), GameBase::GetInstance());
    ShowPose(kPoseAtLine);
    // The outline belongs to the picture just shown.
    MarkOutlineDirty();
    UpdateOutline();
}

void Employee::ReadHealth(const DataObject& definition)
{
    if (!definition.HasValue("Health")) {
        return;
    }
    m_health = float(definition.GetInt("Health"));
    if (WearsSecondUniform()) {
        m_health += kSecondUniformExtraHealth;
    }
    m_maxHealth = m_health;
    UpdateCoffeeBubble();
}

void Employee::ReadType(const DataObject& definition)
{
    if (!definition.HasValue("Type")) {
        return;
    }
    m_type = definition.GetInt("Type");
    if (m_type == 0) {
        if (const std::shared_ptr<TTexture> pink = TTexture::Get(kPinkBubblePicture)) {
            m_bubble->SetBackTexture(pink);
        }
    }
}

void Employee::ReadAnimations(const DataObject& definition)
{
    if (definition.HasValue("Idle_Sit")) {
        m_idleSitAnims.push_back(MakePoseAnimation(kPoseSitIdle, definition.GetVec2("Idle_Sit")));
    }
    if (definition.HasValue("Idle_Station")) {
        m_idleStationAnims.push_back(MakePoseAnimation(kPoseStationIdle, definition.GetVec2("Idle_Station")));
    }
    if (definition.HasValue("Work_Station")) {
        // The working animation ends by standing the employee still at its station.
        WalkAnimEntry work = MakePoseAnimation(kPoseWash, definition.GetVec2("Work_Station"));
        work.message = "Set_Station_Still";
        work.target = std::static_pointer_cast<GSActor>(weak_from_this().lock());
        work.messageTime = work.length;
        m_workAnims.push_back(work);
    }
}

WalkAnimEntry Employee::MakePoseAnimation(int pose, const TVec2& rateAndLength) const
{
    WalkAnimEntry entry;
    entry.animation = StaffAnimation(GetPosePath(pose));
    entry.frameRate = rateAndLength.x;
    entry.length = rateAndLength.y;
    return entry;
}

bool Employee::WearsSecondUniform() const
{
    return WearsSecondUniform(GetName(), GameBase::GetInstance());
}

bool Employee::WearsSecondUniform(const TString& name, const GameBase* game)
{
    if (game == nullptr) {
        return false;
    }
    return std::any_of(std::begin(kSecondUniforms), std::end(kSecondUniforms),
        [&](const UniformRow& row) { return name == row.name && game->IsUpgradeBought(row.upgrade); });
}

TString Employee::PictureFolderOf(const DataObject& definition, const TString& name, const GameBase* game)
{
    const TString folder = definition.GetString("Texture");
    return WearsSecondUniform(name, game) ? folder + kSecondUniformFolder : folder;
}

TString Employee::GetLinePictureOf(const DataObject& definition, const GameBase* game)
{
    if (!definition.HasValue("Texture")) {
        return TString();
    }
    const TString name = definition.HasValue("handle") ? definition.GetString("handle") : TString();
    return PictureFolderOf(definition, name, game) + kPoseFiles[kPoseAtLine];
}

TString Employee::GetPosePath(int pose) const
{
    if (pose < 0 || pose >= int(std::size(kPoseFiles))) {
        return TString();
    }
    return m_pictureFolder + kPoseFiles[pose];
}

void Employee::ShowPose(int pose)
{
    GetSprite()->SetTexture(GetGameTexture(GetPosePath(pose)));
}

void Employee::HandleMessage(TString message)
{
    TString rest;
    const TString order = SplitFirstWord(message, rest);
    if (order == "Set_Station_Still") {
        ShowPose(kPoseAtStation);
        m_hitRect = kStationHitRect;
    } else if (order == "Set_Line_Still") {
        ClearAnimationQueue();
        ShowPose(kPoseAtLine);
        m_hitRect = kLineHitRect;
    } else if (order == "Set_Drag_Still") {
        ClearAnimationQueue();
        ShowPose(kPoseOnMouse);
    } else if (order == "Set_Rise_Hand") {
        ClearAnimationQueue();
        ShowPose(HasStation() ? kPoseHandRaisedStation : kPoseHandRaisedLine);
    } else if (order == "Set_Lower_Hand") {
        ClearAnimationQueue();
        ShowPose(HasStation() ? kPoseAtStation : kPoseAtLine);
    }
}

void Employee::Save(WordList& /*words*/)
{}

void Employee::AddHealth(int points)
{
    m_health = KeepHealthWithin(m_health + float(points), m_maxHealth);
    UpdateCoffeeBubble();
}

void Employee::LoseHealthPoint()
{
    const int before = WholePoints(m_health);
    m_health = KeepHealthWithin(m_health - 1.0f, m_maxHealth);
    // Integer division: the pop-up marks the loss of a heart.
    if (m_maxHealth > float(before) && (m_health - 1.0f) * 0.25f < float(before / 4)) {
        m_heartPop->Play(kHeartPopSecondsPerFrame, kHeartPopSeconds, StaffAnimation(kHeartAnimation));
    }
    UpdateCoffeeBubble();
}

void Employee::RestoreFullHealth()
{
    m_health = KeepHealthWithin(float(WholePoints(m_maxHealth)), m_maxHealth);
    UpdateCoffeeBubble();
}

void Employee::UpdateCoffeeBubble()
{
    if (m_health < kCoffeeBelow && !m_coffeeShown) {
        m_bubble->AddIcon(false, m_coffeeIcon);
        m_coffeeShown = true;
    } else if (m_health >= kCoffeeBelow && m_coffeeShown) {
        m_bubble->RemoveIcon(m_coffeeIcon);
        m_coffeeShown = false;
    }
}

void Employee::Update(float dt)
{
    UpdateOutline();
    UpdateScratching(dt);
    UpdateRest(dt);
    UpdateHeartPop(dt);
    UpdateIdle(dt);
    StepAlongPath(dt);
    if (!m_dragged && HasStation()) {
        FleeFromSkunk();
    }
    UpdateBlink(dt);
    LeaveWhenExhausted();
    m_bubble->Update(dt);
}

std::shared_ptr<Employee> Employee::SharedEmployee()
{
    return std::static_pointer_cast<Employee>(weak_from_this().lock());
}

void Employee::UpdateScratching(float dt)
{
    if (!m_scratched) {
        return;
    }
    // The scratch lasts as long as the pet is on its way to the wall or clings there: a pet
    // left on the wall costs its groomer a point every 2.5 s and holds the station idle, and
    // pulling the pet off (or its going) frees the groomer.
    const std::shared_ptr<Cat> pet = m_scratchingPet.lock();
    if (pet == nullptr
        || (pet->GetState() != Cat::kStateFlyingToWall && pet->GetState() != Cat::kStateOnWall)) {
        m_scratchingPet.reset();
        m_scratchTimer = 0.0f;
        m_scratched = false;
        ClearAnimationQueue();
        return;
    }
    m_scratchTimer -= dt;
    if (m_scratchTimer <= 0.0f) {
        LoseHealthPoint();
        m_scratchTimer = kScratchSecondsPerPoint;
    }
}

void Employee::UpdateRest(float dt)
{
    if (m_health < m_maxHealth && !HasStation()) {
        m_restTimer -= dt;
        if (m_restTimer <= 0.0f) {
            m_restTimer += kRestSecondsPerPoint;
            AddHealth(1);
        }
    } else if (HasStation() && !GameMode1::IsRunningDayHeld()) {
        // A groomer does not tire while the host holds the day.
        m_health -= kStationDrainPerSecond * dt;
    }
}

bool Employee::IsHeldByPlayer()
{
    const GameMode1* mode = GameMode1::GetRunning();
    return mode != nullptr && mode->GetHeldEmployee().get() == this;
}

void Employee::UpdateIdle(float dt)
{
    const std::shared_ptr<Station> station = GetStation();
    if (!GetAnimationQueue().empty() || (station != nullptr && station->IsWorking())) {
        return;
    }
    m_idleTimer -= dt;
    if (m_idleTimer <= 0.0f && !IsHeldByPlayer()) {
        m_idleTimer = 0.0f;
        PlayPoseAnimation(station != nullptr ? kPoseStationIdle : kPoseSitIdle);
    }
}

bool Employee::IsScaryPet(const PetSighting& pet)
{
    return pet.runner && pet.petType == kSkunkType && pet.runnerCountdown <= 0.0f
        && pet.state != Cat::kStateCollected && !pet.carried;
}

bool Employee::FleeFromSkunk()
{
    CatManager* pets = CatManager::GetInstance();
    const bool scared = pets != nullptr
        && pets->AnyRunnerWithin(GetSpritePosition(), kSkunkScareRadius, [](const Cat& pet) {
               PetSighting sighting;
               sighting.runner = pet.IsRunner();
               sighting.petType = pet.GetPetType();
               sighting.runnerCountdown = pet.GetRunnerCountdown();
               sighting.state = pet.GetState();
               sighting.carried = pet.IsCarried();
               return IsScaryPet(sighting);
           });
    if (!scared) {
        return false;
    }
    if (EmployeeLine* line = EmployeeLine::GetCurrent()) {
        line->Add(SharedEmployee());
    }
    PlaySoundEffect(kDropOffSound, false);
    ClearAnimationQueue();
    ShowPose(kPoseAtLine);
    if (SFXManager* effects = SFXManager::GetInstance()) {
        effects->PlayRandom(kSkunkSounds);
    }
    LeaveStation();
    return true;
}

void Employee::LeaveStation()
{
    if (const std::shared_ptr<Station> station = GetStation()) {
        station->SetEmployee(std::weak_ptr<Employee>());
    }
}

void Employee::LeaveWhenExhausted()
{
    GameMode1* mode = GameMode1::GetRunning();
    const bool tutorialRuns = mode != nullptr && mode->GetTutorial().IsRunning();
    if (!(m_health <= 0.0f) || !HasStation() || m_scratched || tutorialRuns) {
        return;
    }
    LeaveStation();
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr || game->IncrementMetric(kExhaustedMetric) != 1 || mode == nullptr) {
        return;
    }
    mode->GetTutorial().SetSpecialTarget(weak_from_this());
    mode->GetTutorial().Load(kHeartsTutorial);
}

void Employee::OnMouseMove(const TVec2& localPoint)
{
    GameMode1* mode = GameMode1::GetRunning();
    // The mark ends with the drag, so that a dropped employee no longer follows the pointer.
    if (mode == nullptr || !mode->GetObjects().IsDragging()) {
        m_dragged = false;
        return;
    }
    m_dragged = true;
    SetSpriteOffset(localPoint + kDragOffset);
}

void Employee::GoToLine()
{
    m_dragged = false;
    if (EmployeeLine* line = EmployeeLine::GetCurrent()) {
        line->Add(SharedEmployee());
    }
    PlaySoundEffect(kDropOffSound, false);
    ClearAnimationQueue();
    HandleMessage("Set_Line_Still");
}

void Employee::SetStation(const std::weak_ptr<Station>& station)
{
    const std::shared_ptr<Station> place = station.lock();
    if (place == nullptr) {
        m_station.reset();
        GoToLine();
        return;
    }
    HandleMessage("Set_Station_Still");
    if (EmployeeLine* line = EmployeeLine::GetCurrent()) {
        line->Remove(SharedEmployee());
    }
    PlaySoundEffect(kDropOffSound, false);
    m_dragged = false;
    m_station = place;
    SetSpriteOffset(place->GetSpritePosition() + place->GetEmployeeOffset() - TVec2(GetPosition().x, GetPosition().y));
    place->Refresh();
    SetDepth(place->GetDepth() - 2.0f);
}

void Employee::PlayPoseAnimation(int pose)
{
    const std::vector<WalkAnimEntry>* list = nullptr;
    if (pose == kPoseSitIdle) {
        list = &m_idleSitAnims;
    } else if (pose == kPoseStationIdle) {
        list = &m_idleStationAnims;
    } else if (pose == kPoseWash) {
        list = &m_workAnims;
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (list == nullptr || list->empty() || platform == nullptr) {
        return;
    }
    const WalkAnimEntry& chosen = (*list)[platform->Random() % list->size()];
    if (pose == kPoseStationIdle && m_scratched) {
        QueueScratchedVariant(chosen);
        return;
    }
    QueueAnimation(chosen);
}

void Employee::QueueScratchedVariant(const WalkAnimEntry& chosen)
{
    const TString name = chosen.animation != nullptr ? chosen.animation->GetFileName() : TString();
    if (name.Length() <= kScratchedNameCut) {
        return;
    }
    QueueAnimation(chosen.frameRate * kScratchedRateFactor, name.Mid(0, name.Length() - kScratchedNameCut),
        chosen.length * kScratchedLengthFactor, TString(), -1.0f, std::weak_ptr<GSActor>());
}

void Employee::StartScratch(const std::weak_ptr<Cat>& pet)
{
    m_scratchingPet = pet;
    m_scratched = true;
    m_scratchTimer = kScratchSecondsPerPoint;
    ClearAnimationQueue();
}

void Employee::UpdateHeartPop(float dt)
{
    if (m_heartPop->IsPlaying()) {
        m_heartPop->Update(dt);
    }
}

void Employee::UpdateBlink(float dt)
{
    if (m_health >= m_maxHealth) {
        m_blinkOn = true;
        return;
    }
    m_blinkTimer -= dt;
    if (m_blinkTimer <= 0.0f) {
        m_blinkTimer = kBlinkSeconds;
        m_blinkOn = !m_blinkOn;
    }
}

std::vector<Employee::HeartMark> Employee::GetHeartRow() const
{
    std::vector<HeartMark> row;
    const int perHeart = int(kPointsPerHeart);
    if (m_health > kPointsPerHeart || m_blinkOn) {
        for (int points = WholePoints(m_health); points > 0 && int(row.size()) < kMaxHeartMarks; points -= perHeart) {
            const bool pulsing = (points == 1 || points == 2) && m_blinkOn;
            row.push_back(HeartMark{true, pulsing ? kPulsingHeartScale : 1.0f});
        }
    }
    int missing = WholePoints(m_maxHealth - m_health);
    if (m_health <= kPointsPerHeart && !m_blinkOn && missing <= INT_MAX - perHeart) {
        missing += perHeart;
    }
    if (missing >= perHeart) {
        const int room = kMaxHeartMarks - int(row.size());
        row.insert(row.end(), std::min(missing / perHeart, room), HeartMark{false, 1.0f});
    }
    return row;
}

void Employee::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    TDrawSpec scaled = spec;
    scaled.transform.m[2].x *= GetDrawScale().x;
    scaled.transform.m[2].y *= GetDrawScale().y;
    ApplyTransform();
    if (GetOutlineColour().a > 0.0f) {
        DrawOutline(scaled);
    }
    TAnimatedSprite& picture = *GetSprite();
    picture.Draw(scaled, -1);
    const TDrawSpec pictureSpec = picture.GetSpec().Concat(scaled);
    if (IsHovered() && picture.GetTexture() != nullptr) {
        TDrawSpec highlight = pictureSpec;
        highlight.color = kHoverColour;
        highlight.blendMode = kHoverBlendMode;
        picture.GetTexture()->DrawSprite(highlight);
    }
    m_bubble->Draw(scaled);
    if (m_heartPop->IsPlaying()) {
        m_heartPop->Draw(pictureSpec);
    }
    DrawHeartRow(scaled);
}

void Employee::DrawHeartRow(const TDrawSpec& spec)
{
    const std::vector<HeartMark> row = GetHeartRow();
    if (row.empty()) {
        return;
    }
    const std::shared_ptr<TAnimatedTexture> heart = StaffAnimation(kHeartAnimation);
    const std::shared_ptr<TTexture> emptyHeart = GetGameTexture(kEmptyHeartPicture);
    TVec2 place = GetSpritePosition() + kHeartRowOffset;
    for (const HeartMark& mark : row) {
        const std::shared_ptr<TTexture> texture = mark.full ? std::shared_ptr<TTexture>(heart) : emptyHeart;
        if (mark.full && heart != nullptr) {
            heart->SetFrame(0);
        }
        if (texture != nullptr) {
            texture->DrawSprite(TDrawSpec(place, 1.0f, mark.scale, 0).Concat(spec));
        }
        place.x += kHeartSpacing;
    }
}

bool Employee::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    ApplyTransform();
    const int x = point.x - int(GetSpriteX());
    const int y = point.y - int(GetSpriteY());
    // The front stations of the belt stand just below the line, and the rectangle of a groomer
    // with a station would reach over the seated groomers' figures behind her. A groomer with
    // a station is clicked on her drawn figure; a click on the station around her selects her.
    if (!HasStation()) {
        const TRect& area = IsWaitingInLine() ? kSeatedHitRect : m_hitRect;
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
            return true;
        }
    }
    if (m_bubble->IsActive() && m_bubble->HitTest(point, spec, alphaThreshold, layer)) {
        return true;
    }
    return GSTileWalker::HitTest(point, spec, alphaThreshold, layer);
}

bool Employee::IsWaitingInLine()
{
    const EmployeeLine* line = EmployeeLine::GetCurrent();
    return line != nullptr && line->Contains(SharedEmployee());
}

std::shared_ptr<Employee> CastToEmployee(MouseObject* object)
{
    if (object == nullptr || !object->IsKindOf(&Employee::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<Employee>(object->weak_from_this().lock());
}

