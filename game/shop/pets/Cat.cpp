#include "game/shop/pets/Cat.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/pets/CatRecordReader.h"

#include <array>
#include <cstdint>

using namespace Velt;

VG_DEFINE_CLASS(Cat, MouseObject3D);

namespace {

const char* const kCatBaseModel = "cats/models/cat_base.dae<MaxScene>";
// The source a record handed over as a plain word list is reported under.
const char* const kRecordSource = "pet record";
const char* const kBubbleBack = "speech/bubble_back.png";
const char* const kPinkBubble = "speech/pink_speech_bubble";
const char* const kSkunkRunnerIcon = "speech/smelly.png";
const char* const kRunnerIcon = "speech/teeth.png";
const char* const kHeartIcon = "speech/heart.xml";
const char* const kPopupFont = "fonts/led_font.mvec";

constexpr std::uint32_t kPetHoverPriority = 6;
constexpr int kPetGroup = 1;
constexpr float kBubbleRise = -60.0f;
constexpr float kHeartPopupRise = -100.0f;
constexpr float kHeartPopupSeconds = 2.0f;
constexpr float kRunnerSeconds = 3.0f;
constexpr float kCatNipHealth = 10.0f;
constexpr int kHappyKittenSounds = 1;
constexpr int kPinkBubbleReactions = 2;
constexpr float kStationReactionCost = 1.25f;
constexpr float kHardStationReactionCost = 2.5f;
constexpr float kBlockedStepWait = 0.1f;
constexpr float kTwentyDegrees = 0.3490658f;
const float kPiF = float(kPi);

// The bit of the station reaction mask for a service: by whether the station has an
// employee and by whether it works without one; 0 for a service without a reaction.
int StationReactionBit(int service, bool stationWithoutEmployee)
{
    static const std::array<int, 6> kWithEmployee = {1, 2, 4, 8, 16, 32};
    static const std::array<int, 6> kWithoutEmployee = {1, 64, 128, 256, 512, 32};
    if (service < 0 || service >= int(kWithEmployee.size())) {
        return 0;
    }
    return stationWithoutEmployee ? kWithoutEmployee[std::size_t(service)] : kWithEmployee[std::size_t(service)];
}

bool IsHardMode()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr && game->GetRecord().UseHardMode;
}

bool IsCatType(int type)
{
    return type >= 0 && type <= 7;
}

// The pet's rotation for each facing, as Euler angles.
bool FacingRotation(int direction, TVec3& rotation)
{
    static const std::array<TVec3, 8> kRotations = {
        TVec3(kPiF, kPiF / 2.0f, -kPiF / 2.0f),
        TVec3(kPiF, kPiF, -kTwentyDegrees),
        TVec3(kPiF, kPiF, 0.0f),
        TVec3(kPiF, kPiF, kTwentyDegrees),
        TVec3(kPiF, -kPiF / 2.0f, kPiF / 2.0f),
        TVec3(kPiF, 0.0f, kTwentyDegrees),
        TVec3(kPiF, 0.0f, 0.0f),
        TVec3(kPiF, 0.0f, -kTwentyDegrees),
    };
    if (direction < 0 || direction >= int(kRotations.size())) {
        return false;
    }
    rotation = kRotations[std::size_t(direction)];
    return true;
}

// The world point of a tile; (0, 0) without a grid.
TVec2 TilePoint(const std::shared_ptr<FloorGrid>& grid, int x, int y)
{
    return grid != nullptr ? grid->GetTilePosition(x, y) : TVec2(0.0f, 0.0f);
}

// May a pet of the group step onto the tile? Only tiles of the grid that are open to it.
bool IsTileOpenForStep(FloorGrid& grid, int x, int y, int group)
{
    if (!grid.IsValidTile(x, y)) {
        return false;
    }
    FloorTile& tile = grid.GetTile(x, y);
    return !tile.IsOffLimits() && !tile.IsOffArea() && !tile.BlocksStanding(group);
}

// Is a neighbour a free wandering target? Coordinates compared unsigned, so that a step off
// the low edge wraps to a large number and falls outside.
bool IsWanderTarget(FloorGrid& grid, int x, int y, int group)
{
    const auto ux = std::uint32_t(x);
    const auto uy = std::uint32_t(y);
    const auto width = std::uint32_t(grid.GetWidth());
    const std::uint32_t index = uy * width + ux;
    if (ux >= width || uy >= std::uint32_t(grid.GetHeight()) || index >= std::uint32_t(grid.GetTileCount())) {
        return false;
    }
    FloorTile& tile = grid.GetTile(int(index));
    return !tile.IsOffLimits() && !tile.IsOffArea() && !tile.BlocksRoute(group);
}

std::shared_ptr<TextPackage> MakePopupText()
{
    auto text = std::make_shared<TextPackage>();
    text->SetOutlineWidth(2);
    text->SetColorBytes(95, 255, 92);
    text->SetOutlineColorHex("005738");
    text->SetFont(kPopupFont);
    text->SetSize(26);
    return text;
}

std::shared_ptr<MouseObject> MakeBubblePart()
{
    auto part = std::make_shared<MouseObject>();
    part->SetSpriteOffset(TVec2(0.0f, kBubbleRise));
    return part;
}

} // namespace

Cat::Cat()
{
    if (TAssetMap* assets = GetGameAssetMap()) {
        if (const std::shared_ptr<TModel> model = assets->GetModel(kCatBaseModel)) {
            m_restModel = CreateModelInstance(model);
            SetModelInstance(m_restModel);
        }
    }
    SetPriority(kPetHoverPriority);
    SetGroup(kPetGroup);
    ApplyFacing();
    MakeBubble();
    m_particles = std::make_shared<ParticleEffect>();
    MakePopups();
}

Cat::~Cat() = default;

void Cat::MakeBubble()
{
    m_bubbleBackground = MakeBubblePart();
    m_bubbleBackground->GetSprite()->SetTexture(GetGameTexture(kBubbleBack));
    m_bubbleBackground->Invalidate();
    m_wantIcon = MakeBubblePart();
}

void Cat::MakePopups()
{
    m_heartLoss = std::make_shared<PaperAnimation>();
    m_heartLoss->SetSpriteOffset(TVec2(0.0f, kBubbleRise));
    m_heartLoss->SetScaleXY(2.0f, 2.0f);
    m_cashText = MakePopupText();
    m_heartPopupText = MakePopupText();
    m_heartPopupText->SetText(GetLocalizedString("cat_heart_disp"));
    m_heartPopupIcon = std::make_shared<MouseObject>();
    if (TAssetMap* assets = GetGameAssetMap()) {
        if (const std::shared_ptr<TAnimatedTexture> heart = assets->GetAnimatedTexture(kHeartIcon)) {
            m_heartPopupIcon->GetSprite()->SetTexture(heart);
            m_heartPopupIcon->GetSprite()->SetFrame(0);
        }
    }
    m_heartPopupIcon->SetScaleXY(2.0f, 2.0f);
}

TString Cat::GetServiceLabel(int service)
{
    const char* key = GetServiceLabelKey(service);
    return key != nullptr ? GetLocalizedString(key) : TString();
}

std::shared_ptr<TTexture> Cat::GetSkinTexture(int type)
{
    return GetGameTexture(GetPetSkinName(type));
}

std::shared_ptr<Cat> Cat::SharedFromThis()
{
    return std::static_pointer_cast<Cat>(shared_from_this());
}

void Cat::HandleMessage(TString message)
{
    TString rest;
    const TString order = SplitFirstWord(message, rest);
    if (order == "Cat_Nip") {
        if (!IsCatType(m_petType)) {
            return;
        }
        AddHealth(kCatNipHealth, false);
        TPlatform* platform = TPlatform::GetInstance();
        const bool purr = platform != nullptr && (platform->Random() & 3u) == 0;
        SFXManager* sounds = SFXManager::GetInstance();
        if (purr && sounds != nullptr) {
            sounds->PlayRandom(kHappyKittenSounds);
        }
    } else if (order == "Reset_Look") {
        const int next = FindNextWant();
        if (next == kServiceNone) {
            return;
        }
        m_currentWant = next;
        if (next < kIconServiceCount) {
            ShowWantIcon(GetServiceBubbleIcon(next));
            StartServiceEffect(next);
        }
    }
}

void Cat::Save(WordList& /*words*/)
{}

void Cat::SetDefinition(WordList& words)
{
    LevelWordReader reader(words, kRecordSource);
    ReadRecord(reader);
}

void Cat::ReadRecord(LevelWordReader& words)
{
    CatRecordReader::Read(*this, words);
}

void Cat::StartServiceEffect(int /*service*/)
{}

void Cat::ShowWantIcon(const TString& texture)
{
    m_wantIcon->GetSprite()->SetTexture(GetGameTexture(texture));
}

// ---- wants ----

bool Cat::HasWant(int service) const
{
    return !m_runner && m_wants.count(service) != 0;
}

bool Cat::IsWantDone(int service) const
{
    if (!HasWant(service)) {
        return false;
    }
    return m_wants.at(service);
}

void Cat::AddWant(int service)
{
    if (m_runner || m_wants.count(service) != 0) {
        return;
    }
    m_wants[service] = false;
}

void Cat::CompleteWant(int service)
{
    if (!HasWant(service)) {
        return;
    }
    m_wants[service] = true;
}

bool Cat::AreAllWantsDone()
{
    if (m_allWantsDone || m_runner) {
        return true;
    }
    m_allWantsDone = FindNextWant() == kServiceNone;
    return m_allWantsDone;
}

int Cat::FindNextWant() const
{
    if (m_runner) {
        return kServiceNone;
    }
    // The map is ordered by service number, so the first open want is the lowest.
    for (const auto& want : m_wants) {
        if (want.first >= 0 && want.first < kWantedServiceCount && !want.second) {
            return want.first;
        }
    }
    return kServiceNone;
}

// ---- health ----

float Cat::ClampHealth(float health, float maximum)
{
    if (health <= 0.0f) {
        return 0.0f;
    }
    return health > maximum ? maximum : health;
}

void Cat::SetHealthAndMaximum(float health)
{
    m_health = health;
    m_maxHealth = health;
}

void Cat::SetHealth(float health)
{
    m_health = ClampHealth(health, m_maxHealth);
}

void Cat::AddHealth(float delta, bool show)
{
    m_health = ClampHealth(m_health + delta, m_maxHealth);
    if (show) {
        ShowHeartPopup();
    }
}

void Cat::ShowHeartPopup()
{
    m_heartPopupTimer = kHeartPopupSeconds;
    m_heartPopupPosition = GetDrawPositionXY() + TVec2(0.0f, kHeartPopupRise);
    m_heartPopupIcon->SetSpriteOffset(m_heartPopupPosition);
    m_heartPopupText->SetPlacement(
        int(m_heartPopupPosition.x - 10.0f), int(m_heartPopupPosition.y), /*vertical*/ 2, /*horizontal*/ 1);
}

void Cat::ReactToStation(int service, bool stationWithoutEmployee)
{
    const int bit = StationReactionBit(service, stationWithoutEmployee);
    if ((m_stationReactions & bit) == 0) {
        return;
    }
    SetHealth(m_health - (IsHardMode() ? kHardStationReactionCost : kStationReactionCost));
}

// ---- what the pet is ----

void Cat::SetEmployeeReactions(int mask)
{
    m_employeeReactions = mask;
    if (mask == kPinkBubbleReactions) {
        m_bubbleBackground->GetSprite()->SetTexture(TTexture::Get(kPinkBubble));
    }
}

void Cat::MakeRunner()
{
    m_runner = true;
    m_runnerCountdown = kRunnerSeconds;
    ShowWantIcon(m_petType == kSkunkType ? kSkunkRunnerIcon : kRunnerIcon);
}

// ---- walking ----

void Cat::SetFloorPoint(const TVec2& point)
{
    m_floorPoint = point;
    SetOffset2D(point.x, point.y);
}

void Cat::AbortPath(const PathStep& /*step*/)
{
    ClearPath();
}

void Cat::ClearPath()
{
    while (!m_path.empty()) {
        m_path.pop_front();
    }
    m_moveVector = TVec2(0.0f, 0.0f);
}

PathStep Cat::StepHere() const
{
    PathStep step;
    step.floor = GetFloor();
    step.x = GetTileXY().x;
    step.y = GetTileXY().y;
    return step;
}

void Cat::QueueWait(float seconds)
{
    PathStep step = StepHere();
    step.wait = seconds;
    m_path.push_back(step);
}

PathStep Cat::GetLastPathStep() const
{
    return m_path.empty() ? StepHere() : m_path.back();
}

bool Cat::IsMoveFinished() const
{
    return (m_moveVector.x == 0.0f && m_moveVector.y == 0.0f) || IsMoveDone();
}

bool Cat::StartNextStep()
{
    if (m_path.empty()) {
        return false;
    }
    const PathStep& step = m_path.front();
    const std::shared_ptr<FloorGrid> target = step.floor.lock();
    const std::shared_ptr<FloorGrid> current = GetFloor().lock();
    const TPoint tile = GetTileXY();
    const bool sameGrid = target == current;
    const bool ownTile = sameGrid && step.x == tile.x && step.y == tile.y;
    if (!ownTile && (target == nullptr || !IsTileOpenForStep(*target, step.x, step.y, GetGroup()))) {
        return false;
    }
    if (ownTile) {
        m_moveVector = TVec2(0.0f, 0.0f);
    } else if (sameGrid) {
        m_moveVector = target->GetTileDelta(step.x, step.y, tile.x, tile.y);
    } else {
        m_moveVector = target->GetTilePosition(step.x, step.y) - TilePoint(current, tile.x, tile.y);
    }
    m_moveElapsed = 0.0f;
    // A speed factor of 0 or less from data makes the travel instant rather than endless.
    const float speed = step.speedFactor * m_walkSpeed;
    const float travel = speed > 0.0f ? m_moveVector.Length() / speed : 0.0f;
    m_moveDuration = travel + step.wait;
    m_moveStart = TilePoint(current, tile.x, tile.y);
    FaceMovement();
    const PathStep taken = step;
    SetFloorTile(taken.floor, taken.x, taken.y);
    return true;
}

void Cat::WalkStep(float dt)
{
    if (m_path.empty() && IsMoveFinished()) {
        return;
    }
    if (m_moveElapsed < m_moveDuration) {
        m_moveElapsed += dt;
    }
    if (IsMoveDone() && !m_path.empty()) {
        if (StartNextStep()) {
            m_path.pop_front();
        } else {
            AbortPath(PathStep());
            QueueWait(kBlockedStepWait);
        }
    }
    UpdateMovePosition();
    ApplyFacing();
}

bool Cat::Wander()
{
    const std::shared_ptr<FloorGrid> grid = GetFloor().lock();
    if (grid == nullptr) {
        return false;
    }
    const TPoint tile = GetTileXY();
    static const std::array<TPoint, 6> kNeighbours
        = {TPoint(0, -1), TPoint(0, 1), TPoint(1, 0), TPoint(-1, 0), TPoint(-1, -1), TPoint(1, 1)};
    std::array<TPoint, 6> candidates;
    std::size_t count = 0;
    for (const TPoint& offset : kNeighbours) {
        const TPoint candidate(tile.x + offset.x, tile.y + offset.y);
        if (IsWanderTarget(*grid, candidate.x, candidate.y, GetGroup())) {
            candidates[count++] = candidate;
        }
    }
    if (count == 0) {
        return false;
    }
    const TPoint chosen = candidates[std::size_t(TRand15::GetInstance().Next()) % count];
    PathStep step;
    step.floor = grid;
    step.x = chosen.x;
    step.y = chosen.y;
    m_path.push_back(step);
    return true;
}

void Cat::UpdateMovePosition()
{
    if (m_moveElapsed < m_moveDuration) {
        m_floorPoint = m_moveStart + m_moveVector * (m_moveElapsed / m_moveDuration);
    } else {
        m_floorPoint = m_moveStart + m_moveVector;
    }
    SetOffset2D(m_floorPoint.x, m_floorPoint.y);
}

void Cat::ApplyFacing()
{
    TVec3 rotation;
    if (FacingRotation(m_direction, rotation)) {
        SetRotation(rotation);
    }
}

void Cat::SetDirection(int direction)
{
    if (direction == m_direction) {
        return;
    }
    m_direction = direction;
    ApplyFacing();
}

void Cat::FaceMovement()
{
    const bool standing = m_moveVector.x == 0.0f && m_moveVector.y == 0.0f;
    SetDirection(standing ? kFacingDown : DirectionFromVector(m_moveVector.x, m_moveVector.y));
}

bool Cat::PlaceOnStation(const std::weak_ptr<GSActor>& /*place*/)
{
    return true;
}
