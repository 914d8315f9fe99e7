/*
 * Runs one shop pet through its wants, health, walking, placement, handling by the mouse and
 * hanging on the wall. m_state says where the pet is and steers its mouse capture, its wall
 * handling and its draw depth. Walks are queued as steps at the end of m_path, and WalkStep takes
 * them from the front, one tile at a time, as each move's time runs out. PlaceOnStation collects
 * facts for PlacementRefusal and then seats the pet, throws it at the wall or sends it running for
 * the door. Leaving a place goes through LeavePlace, so the belt, counter slot or station is given
 * up before the pet stands on the floor.
 */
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
#include "game/framework/audio/SoundEffect.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatAssetNames.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/pets/CatRecordReader.h"
#include "game/shop/pets/PlacementRefusal.h"
#include "game/shop/pets/ShopChance.h"
#include "game/shop/pets/ShownFloorTile.h"
#include "game/shop/pets/WallSpots.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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
    // Indexed by service. Service 1, for example, answers to bit 2 with an employee and to bit 64
    // without one, while services 0 and 5 have the same bit in both tables.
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
    // Out of range leaves rotation untouched, so ApplyFacing keeps the rotation the pet already
    // has.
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
    // The range test has to come first, since GetTile is only asked for coordinates known to lie
    // on the grid.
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
    // Tiles are numbered row by row: on a grid 10 wide, tile (3, 2) has index 23. The product may
    // wrap for a y off the grid, which is harmless because the height test below rejects that y
    // anyway.
    const std::uint32_t index = uy * width + ux;
    if (ux >= width || uy >= std::uint32_t(grid.GetHeight()) || index >= std::uint32_t(grid.GetTileCount())) {
        return false;
    }
    FloorTile& tile = grid.GetTile(int(index));
    // This asks BlocksRoute, while the step itself is tested with BlocksStanding in StartNextStep,
    // so a tile chosen here can still be refused when the pet comes to enter it.
    return !tile.IsOffLimits() && !tile.IsOffArea() && !tile.BlocksRoute(group);
}

// ---- placement, the mouse and the wall ----

const char* const kCollectionPointName = "depository";
const char* const kCalmingEmployeeName = "emp_4";
const char* const kConveyorName = "conveyor";
const char* const kDoorLegend = "door";
const char* const kFlyingAnimation = "FlyingCat";
const char* const kOnWallAnimation = "OnWall";
const char* const kPickUpAnimation = "On_Mouse";

constexpr int kRefusalSounds = 0;
constexpr float kRefusalThrowSpeed = 4.0f;
constexpr float kGiveUpWait = 0.25f;
// Flight speed at factor 1; FlightSeconds multiplies it by the throw's factor, so
// kRefusalThrowSpeed gives 360 pixels per second.
constexpr float kFlightPixelsPerSecond = 90.0f;
constexpr std::uint32_t kMadKittenChance = 20;
constexpr float kHangBelowPointer = 5.0f;
constexpr float kFullTiltPixels = 15.0f;
constexpr float kPullSeconds = 0.5f;
// Added to the x scale per second of pulling: over kPullSeconds the pet grows by about 1.0 in x
// before it comes loose.
constexpr float kPullStretchPerSecond = 2.0f;

// Fixed depths, where a larger one lies further in front: the carried pet over pets on the wall,
// then those with an owner, on the counter and on the dance floor. Keep this order when changing
// one of them.
constexpr float kCarriedDepth = 1000.0f;
constexpr float kOnCounterDepth = 700.0f;
constexpr float kWithOwnerDepth = 800.0f;
constexpr float kOnDanceFloorDepth = 600.0f;
constexpr float kOnWallDepth = 900.0f;
constexpr float kInFrontOfPlace = 3.0f;

const TVec3 kCarriedRotation(kPiF, kPiF / 2.0f, 0.0f);
// The two tilts lean the pet by about 66 degrees (1.1519 radians). OnMouseMove blends towards them
// from kCarriedRotation.
const TVec3 kTiltRight(kPiF, 0.0f, -1.1519173f);
const TVec3 kTiltLeft(kPiF, kPiF, -1.1519173f);

// The place as a station; empty for anything else.
std::shared_ptr<Station> PlaceAsStation(const std::shared_ptr<GSActor>& place)
{
    // The class test makes the static cast below valid; a place of another class gives an empty
    // pointer, not a wrong one.
    if (place == nullptr || !place->IsKindOf(&Station::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<Station>(place);
}

bool IsWorkingStation(const std::shared_ptr<GSActor>& place)
{
    const std::shared_ptr<Station> station = PlaceAsStation(place);
    return station != nullptr && station->IsWorking();
}

// A flight of the length at the speed; an instant one when either makes no sense.
float FlightSeconds(float distance, float speed)
{
    // Written as a negated comparison so that a NaN speed is caught along with zero and negative
    // ones.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        return 0.0f;
    }
    // For example, 720 pixels at speed 4 take 720 / 90 / 4 = 2 seconds.
    const float seconds = distance / kFlightPixelsPerSecond / speed;
    return std::isfinite(seconds) ? seconds : 0.0f;
}

// A drop of the running level is under way; never outside a level.
bool IsDropInProgress()
{
    GameMode1* mode = GameMode1::GetRunning();
    return mode != nullptr && mode->GetClicksSinceSelection() > 0;
}

TVec3 LerpRotation(const TVec3& from, const TVec3& to, float t)
{
    // Blends the three angles separately: t = 0 gives from and t = 1 gives to, with no wrapping at
    // a full turn.
    return from * (1.0f - t) + to * t;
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
    // Without the asset map or the base model the pet is still built, just with no rest model set
    // here.
    if (TAssetMap* assets = GetGameAssetMap()) {
        if (const std::shared_ptr<TModel> model = assets->GetModel(kCatBaseModel)) {
            m_restModel = CreateModelInstance(model);
            SetModelInstance(m_restModel);
        }
    }
    SetPriority(kPetHoverPriority);
    SetGroup(kPetGroup);
    ApplyFacing();
    // The bubble parts must exist before a record is read or a message handled, because
    // SetEmployeeReactions and ShowWantIcon use them without a null test.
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
    // The heart popup's text is fixed here once; showing the popup later only sets its timer and
    // its position.
    m_heartPopupText->SetText(GetLocalizedString("cat_heart_disp"));
    m_heartPopupIcon = std::make_shared<MouseObject>();
    if (TAssetMap* assets = GetGameAssetMap()) {
        if (const std::shared_ptr<TAnimatedTexture> heart = assets->GetAnimatedTexture(CatAssetNames::kHeartAnimation)) {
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
    // Needs the pet to be owned by a shared_ptr already, so it cannot be used from the
    // constructor. WeakSelf is the variant that gives an empty pointer instead of throwing.
    return std::static_pointer_cast<Cat>(shared_from_this());
}

void Cat::HandleMessage(TString message)
{
    TString rest;
    // The first word is the order; words other than the two below are ignored without an error.
    const TString order = SplitFirstWord(message, rest);
    if (order == "Cat_Nip") {
        if (!IsCatType(m_petType)) {
            return;
        }
        AddHealth(kCatNipHealth, false);
        TPlatform* platform = TPlatform::GetInstance();
        // The two low bits are both zero for one number in four, so about a quarter of the treats
        // bring a purr.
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
        // The lowest open want becomes the current one even when it has no icon; services from
        // kIconServiceCount on leave the bubble and the effects as they are.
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
    // A plain word list is wrapped in a reader, so both ways in end in ReadRecord and are parsed
    // by the same code.
    LevelWordReader reader(words, kRecordSource);
    ReadRecord(reader);
}

void Cat::ReadRecord(LevelWordReader& words)
{
    CatRecordReader::Read(*this, words);
}

void Cat::ShowWantIcon(const TString& texture)
{
    m_wantIcon->GetSprite()->SetTexture(GetGameTexture(texture));
}

// ---- wants ----

bool Cat::HasWant(int service) const
{
    // A runner counts as having no wants, whatever its map still holds from before MakeRunner.
    return !m_runner && m_wants.count(service) != 0;
}

bool Cat::IsWantDone(int service) const
{
    if (!HasWant(service)) {
        return false;
    }
    // HasWant has just shown that the key is there, so at() cannot throw.
    return m_wants.at(service);
}

void Cat::AddWant(int service)
{
    // A want already listed is left alone: writing it again would turn a finished one back to
    // open.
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
    // A true answer is kept, so later calls return it without searching. AddWant does not clear
    // it.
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
        // Services outside the wanted range are passed over and do not keep the pet from being
        // finished. With want 1 done and wants 2 and 4 open, the answer is 2, provided 2 is within
        // the range.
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
    // With a maximum of 15, a pet at 8 given 10 more ends at 15, and a pet at 1 losing 2.5 ends at
    // 0.
    return health > maximum ? maximum : health;
}

void Cat::SetHealthAndMaximum(float health)
{
    // Sets both values without clamping. It has to come before SetHealth or AddHealth, which clamp
    // against the maximum set here.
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
    // The point is taken once, 100 pixels above where the pet is drawn now. A pet drawn at (200,
    // 300) gets its popup at (200, 200).
    m_heartPopupPosition = GetDrawPositionXY() + TVec2(0.0f, kHeartPopupRise);
    PlaceHeartPopup();
}

void Cat::ReactToStation(int service, bool stationWithoutEmployee)
{
    const int bit = StationReactionBit(service, stationWithoutEmployee);
    // A service without a reaction has bit 0, which fails this test for any mask and costs
    // nothing.
    if ((m_stationReactions & bit) == 0) {
        return;
    }
    // Going through SetHealth keeps the result at 0 or more: in hard mode a pet at 2 drops to 0,
    // not to -0.5.
    SetHealth(m_health - (IsHardMode() ? kHardStationReactionCost : kStationReactionCost));
}

// ---- what the pet is ----

void Cat::SetEmployeeReactions(int mask)
{
    m_employeeReactions = mask;
    // An exact comparison, not a bit test: a mask of 3 keeps the current bubble. Setting another
    // mask later does not bring the plain bubble back.
    if (mask == kPinkBubbleReactions) {
        m_bubbleBackground->GetSprite()->SetTexture(TTexture::Get(kPinkBubble));
    }
}

void Cat::MakeRunner()
{
    // From here on HasWant and FindNextWant report nothing and AddWant is ignored. The pet's type
    // must already be set, since the icon below is chosen by it.
    m_runner = true;
    if (CatManager* pets = CatManager::GetInstance()) {
        pets->NoteNewRunner();
    }
    m_runnerCountdown = kRunnerSeconds;
    ShowWantIcon(m_petType == kSkunkType ? kSkunkRunnerIcon : kRunnerIcon);
}

// ---- walking ----

void Cat::SetFloorPoint(const TVec2& point)
{
    m_floorPoint = point;
    // The floor point and the drawn offset are kept equal; change them together, as here and in
    // UpdateMovePosition.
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
    // A zero vector counts as a finished move in IsMoveFinished, whatever the timer still says.
    m_moveVector = TVec2(0.0f, 0.0f);
}

PathStep Cat::StepHere() const
{
    // A step to the tile the pet is on. StartNextStep gives it a zero vector, so only its wait
    // takes time.
    PathStep step;
    step.floor = GetFloor();
    step.x = GetTileXY().x;
    step.y = GetTileXY().y;
    return step;
}

void Cat::QueueWait(float seconds)
{
    // The waiting tile is the one the pet is on now, not the last tile of the path.
    PathStep step = StepHere();
    step.wait = seconds;
    m_path.push_back(step);
}

PathStep Cat::GetLastPathStep() const
{
    // New legs are joined to this step: the end of the queued path, or the pet's own tile when
    // nothing is queued.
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
    // A reference into the queue. The step is not removed here: WalkStep pops it only after this
    // method returns true.
    const PathStep& step = m_path.front();
    const std::shared_ptr<FloorGrid> target = step.floor.lock();
    const std::shared_ptr<FloorGrid> current = GetFloor().lock();
    const TPoint tile = GetTileXY();
    const bool sameGrid = target == current;
    const bool ownTile = sameGrid && step.x == tile.x && step.y == tile.y;
    // The pet's own tile skips the test, so a wait works on a tile that is closed to its group.
    // For any other tile a missing grid is ruled out here, before the branches below use target.
    if (!ownTile && (target == nullptr || !IsTileOpenForStep(*target, step.x, step.y, GetGroup()))) {
        return false;
    }
    if (ownTile) {
        m_moveVector = TVec2(0.0f, 0.0f);
    } else if (sameGrid) {
        m_moveVector = target->GetTileDelta(step.x, step.y, tile.x, tile.y);
    } else {
        // Between two grids there is no tile delta, so the vector is the difference of the two
        // tiles' world points.
        m_moveVector = target->GetTilePosition(step.x, step.y) - TilePoint(current, tile.x, tile.y);
    }
    m_moveElapsed = 0.0f;
    // A speed factor of 0 or less from data makes the travel instant rather than endless.
    const float speed = step.speedFactor * m_walkSpeed;
    const float travel = speed > 0.0f ? m_moveVector.Length() / speed : 0.0f;
    // The wait is part of the move's length: 60 pixels at 30 per second with a wait of 0.5 last
    // 2.5 seconds, and UpdateMovePosition spreads the movement over all of it.
    m_moveDuration = travel + step.wait;
    m_moveStart = TilePoint(current, tile.x, tile.y);
    FaceMovement();
    // A copy, so that the arguments below do not hang on the queue staying unchanged during the
    // call.
    const PathStep taken = step;
    // The pet is put on the new tile as the move starts; only its drawn point still travels there
    // from m_moveStart.
    SetFloorTile(taken.floor, taken.x, taken.y);
    return true;
}

void Cat::WalkStep(float dt)
{
    // Standing with nothing queued, the pet keeps its offset and rotation, so what other code set
    // on them survives.
    if (m_path.empty() && IsMoveFinished()) {
        return;
    }
    if (m_moveElapsed < m_moveDuration) {
        m_moveElapsed += dt;
    }
    if (IsMoveDone() && !m_path.empty()) {
        if (StartNextStep()) {
            // Popped only once the step has begun; StartNextStep reads it from the front of the
            // queue.
            m_path.pop_front();
        } else {
            // A blocked step throws away the whole remaining path, not just this tile, and a short
            // wait takes its place. Whoever steers the pet must queue a new route.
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
    // The four straight neighbours and two of the diagonals, up-left and down-right in tile
    // coordinates; the other two diagonals are not offered.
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
    // The count is above 0 here, which the remainder needs. With 3 candidates, a random number of
    // 10 picks index 1.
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
    // The test also guards the division: with an elapsed time of 0 or more, passing it means the
    // duration is above 0. At 0.5 of 2 seconds the pet is a quarter of the way; afterwards it sits
    // exactly at the end point.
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
    // A zero vector has no direction, so a waiting pet is turned to face down instead of asking
    // DirectionFromVector.
    const bool standing = m_moveVector.x == 0.0f && m_moveVector.y == 0.0f;
    SetDirection(standing ? kFacingDown : DirectionFromVector(m_moveVector.x, m_moveVector.y));
}

// ---- placement ----

std::weak_ptr<Cat> Cat::WeakSelf()
{
    // Locking first gives an empty pointer for a pet no shared_ptr owns, where SharedFromThis
    // would throw.
    return std::static_pointer_cast<Cat>(weak_from_this().lock());
}

int Cat::DrawRefusalRoll()
{
    // Drawn before the mode is looked at, so the shared generator moves on by one number in either
    // mode.
    const std::uint32_t number = ShopChance::Draw();
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr || !game->GetRecord().UseHardMode) {
        return 1;
    }
    // Gives 0 up to the chance less one: number 12 with a chance of 5 gives 2. RefusalChance must
    // not return 0, as it is the divisor.
    return int(number % std::uint32_t(PlacementRefusal::RefusalChance(game->GetPlayLevel())));
}

bool Cat::PlaceOnStation(const std::weak_ptr<GSActor>& placeRef)
{
    const std::shared_ptr<GSActor> place = placeRef.lock();
    const std::shared_ptr<Station> station = PlaceAsStation(place);
    PlacementRefusal::Facts facts;
    facts.runner = m_runner;
    facts.cat = IsCatType(m_petType);
    facts.state = m_state;
    // Outstanding and done are both false when the pet has no burrito want or is a runner, so the
    // two facts are not opposites.
    facts.burritoOutstanding = HasWant(kServiceBurrito) && !IsWantDone(kServiceBurrito);
    facts.burritoDone = IsWantDone(kServiceBurrito);
    facts.hasPlace = place != nullptr;
    facts.placeIsCollectionPoint = place != nullptr && place->GetName() == kCollectionPointName;
    facts.placeIsStation = station != nullptr;
    if (station != nullptr) {
        const std::shared_ptr<Employee> employee = station->GetEmployee();
        facts.stationJob = station->GetJob();
        facts.stationNeedsEmployee = station->NeedsEmployee();
        facts.stationHasEmployee = employee != nullptr;
        facts.employeeCalmsPets = employee != nullptr && employee->GetName() == kCalmingEmployeeName;
    }
    // Every placement but a runner's refused one draws its roll, a runner's handed in at the
    // collection point too: the shared generator stays in step with the game's other draws.
    if (!m_runner || facts.placeIsCollectionPoint) {
        facts.roll = DrawRefusalRoll();
    }
    // The result tells the caller whether the placement holds: true for accepted or staying put,
    // false for a pet that was refused or has left.
    switch (PlacementRefusal::Decide(facts)) {
    case PlacementRefusal::Answer::kRunnerRefused:
        return false;
    case PlacementRefusal::Answer::kStayPut:
        return true;
    case PlacementRefusal::Answer::kScratch:
        // The scratch and bolt answers use station directly, so Decide may give them only when
        // placeIsStation is set. A scratch with no clear wall spot falls through to acceptance.
        if (ScratchAndLeap(*station)) {
            return false;
        }
        break;
    case PlacementRefusal::Answer::kBolt:
        BoltForTheDoor(*station);
        return false;
    case PlacementRefusal::Answer::kAccept:
        break;
    }
    AcceptPlace(place);
    return true;
}

bool Cat::ScratchAndLeap(Station& station)
{
    // The wanted spot follows the station's belt index. The search runs before anything is
    // changed, so a false return leaves pet and station as they were.
    const int spot = FindClearWallSpot(kStationWallSpotBase + station.GetConveyorIndex());
    if (spot == WallSpots::kNone) {
        return false;
    }
    const std::shared_ptr<Employee> employee = station.GetEmployee();
    station.ReleasePet();
    ShopChance::PlaySoundOneInFour(kRefusalSounds);
    ThrowToWall(spot, kRefusalThrowSpeed);
    if (employee != nullptr) {
        // Started last, when the pet has already been released and is flying; an unstaffed station
        // skips this and the pet still leaps.
        employee->StartScratch(WeakSelf());
    }
    return true;
}

void Cat::BoltForTheDoor(Station& station)
{
    station.ReleasePet();
    ShopChance::PlaySoundOneInFour(kRefusalSounds);
    // A pet that found no floor to stand on stays catchable rather than fleeing nowhere.
    if (HeadForTheDoor()) {
        m_fleeing = true;
    }
}

bool Cat::HeadForTheDoor()
{
    FloorGridManager* grids = FloorGridManager::GetCurrent();
    if (grids == nullptr) {
        return false;
    }
    PlaceOnFloor(DoorRunStart(*grids));
    // PlaceOnFloor reports no failure: given a tile without a grid it returns early and leaves
    // m_onFloor as it was. This flag is the only sign that the pet now stands somewhere.
    if (!m_onFloor) {
        return false;
    }
    WalkTo(grids->GetLegend(kDoorLegend));
    return true;
}

TileRef Cat::DoorRunStart(const FloorGridManager& grids) const
{
    // The pet sets off where the player sees it go: a counter's, a station's or a bought
    // piece's picture reaches over the open floor next to the place the pet leaves, and a pet
    // put down under it would be drawn hidden behind it, or in the air before it.
    const GameMode1* mode = GameMode1::GetRunning();
    // Without a running level there is no furniture to look out for, so the nearest open tile will
    // do.
    if (mode == nullptr) {
        return grids.FindNearestOpenTile(GetGroup(), GetDrawPositionXY());
    }
    return ShownFloorTile::FindNearest(grids, mode->GetFloorFurniture(), GetGroup(), GetDrawPositionXY());
}

void Cat::AcceptPlace(const std::shared_ptr<GSActor>& place)
{
    m_tiltAmount = 0.0f;
    // A dancing pet keeps the clips it has queued; in other states the old ones are dropped.
    if (m_state != kStateOnDanceFloor) {
        ClearAnimationQueue();
    }
    // A pet in flight or on the wall takes no place, or it would be bound to the wall and a
    // station at once.
    if (place != nullptr && m_state != kStateFlyingToWall && m_state != kStateOnWall) {
        m_place = place;
    }
    // Placed again where it already waits (a station taking the pet the belt has just put in
    // it places it once more), the pet sits on.
    if (place != nullptr && IsHeldInPlace()) {
        SitWhereHeld();
    }
    UpdateDepth();
}

void Cat::PlaceOnFloor(const TileRef& tile)
{
    ClearAnimationQueue();
    const std::shared_ptr<FloorGrid> grid = tile.floor.lock();
    if (grid == nullptr) {
        return;
    }
    // Gives up the belt, counter slot or station while m_place still names it, and before the pet
    // gets its floor tile.
    LeavePlace();
    SetFloorTile(grid, tile.x, tile.y);
    m_floorPoint = grid->GetTilePosition(tile.x, tile.y);
    // A runner with a mark picks up its route again. This comes after SetFloorTile because WalkTo
    // starts from the pet's current grid and tile.
    if (m_runner && m_runnerMark > 0) {
        ResumeRunnerRoute();
    }
    m_onFloor = true;
    m_state = kStateLoose;
    // Cleared a second time so that the walking clip stands alone, even if leaving the place
    // queued something.
    ClearAnimationQueue();
    QueueAnimation(CatAssetNames::kWalkingAnimation, kUntilReplaced);
    UpdateDepth();
}

void Cat::LeavePlace()
{
    const std::shared_ptr<GSActor> place = GetPlace();
    if (place == nullptr) {
        return;
    }
    if (const std::shared_ptr<Conveyor> conveyor = CastToConveyor(place.get())) {
        conveyor->RemovePet(WeakSelf());
    } else if (const std::shared_ptr<Counter> counter = CastToCounter(place.get())) {
        // Frees the slot this pet held, so the counter can offer it to another pet.
        counter->SetPositionReserved(m_counterSlot, false);
    } else if (const std::shared_ptr<Station> station = PlaceAsStation(place)) {
        // Otherwise the station would hand the pet back to the belt once its job is over.
        if (station->GetPet().get() == this) {
            station->LosePet();
        }
    }
    DetachFromPlace();
}

void Cat::ResumeRunnerRoute()
{
    // Without this the route would be joined to the end of the old path, since AppendPathLeg
    // starts from the last queued step.
    ClearPath();
    FloorGridManager* grids = FloorGridManager::GetCurrent();
    if (grids == nullptr) {
        return;
    }
    // The mark is counted from 1 and the legend from 0: mark 3 walks to legend number 2.
    WalkTo(grids->GetLegend(TString::Format(CatAssetNames::kRunnerMarkLegend, m_runnerMark - 1)));
}

bool Cat::WalkTo(const TileRef& target)
{
    const std::shared_ptr<FloorGrid> own = GetFloor().lock();
    const std::shared_ptr<FloorGrid> targetGrid = target.floor.lock();
    const TPoint tile = GetTileXY();
    // Already there: one step to its own tile is queued, and the call still counts as a success.
    if (own != nullptr && targetGrid == own && target.x == tile.x && target.y == tile.y) {
        QueueStep(StepHere());
        return true;
    }
    bool appendedAny = false;
    std::shared_ptr<FloorGrid> current = own;
    FloorGridManager* grids = FloorGridManager::GetCurrent();
    if (targetGrid != current && grids != nullptr) {
        std::vector<FloorGridManager::Bridge> route;
        // Bridges join tiles on different grids. The walk is built as a leg to the near end of
        // each bridge, one step across, and a last leg on the target's grid.
        grids->FindBridgeRoute(route, TileRef(own, tile.x, tile.y), target);
        for (const FloorGridManager::Bridge& bridge : route) {
            // A bridge can be listed from either side, so the end on the grid reached so far is
            // the way out and the other the way in.
            const bool startsHere = bridge.a.floor.lock() == current;
            const TileRef& wayOut = startsHere ? bridge.a : bridge.b;
            const TileRef& wayIn = startsHere ? bridge.b : bridge.a;
            if (!AppendPathLeg(current, wayOut.x, wayOut.y)) {
                // Legs queued before the failure stay, so the pet still walks part of the way and
                // the caller is told true.
                return GiveUpWalk(appendedAny);
            }
            appendedAny = true;
            // The crossing is queued as a single step, because FindPath searches within one grid
            // only. StartNextStep handles it through the tiles' world points.
            PathStep step;
            step.floor = wayIn.floor;
            step.x = wayIn.x;
            step.y = wayIn.y;
            QueueStep(step);
            current = wayIn.floor.lock();
        }
    }
    // Also catches a missing bridge route: current is then still the starting grid and does not
    // match the target's.
    if (current == nullptr || current != targetGrid || !AppendPathLeg(current, target.x, target.y)) {
        return GiveUpWalk(appendedAny);
    }
    return true;
}

bool Cat::AppendPathLeg(const std::shared_ptr<FloorGrid>& grid, int x, int y)
{
    if (grid == nullptr) {
        return false;
    }
    // Starts from the end of what is queued, not from the pet, so that consecutive legs join up.
    // The caller must see that this step lies on the given grid.
    const PathStep start = GetLastPathStep();
    std::vector<TPoint> path;
    grid->FindPath(path, start.x, start.y, x, y, GetGroup());
    for (const TPoint& point : path) {
        PathStep step;
        step.floor = grid;
        step.x = point.x;
        step.y = point.y;
        QueueStep(step);
    }
    return !path.empty();
}

bool Cat::GiveUpWalk(bool appendedAny)
{
    // A pet that got no leg pauses for a moment before anything can send it off again; one with
    // part of a route sets off without the pause.
    if (!appendedAny) {
        QueueWait(kGiveUpWait);
    }
    return appendedAny;
}

// ---- under the mouse ----

bool Cat::CapturesMouse()
{
    // A pet in its owner's arms belongs to the owner: taken from there, it would leave an
    // owner carrying nothing on the way in, or one that has paid and leaves without it.
    if (m_fleeing || m_state == kStateWithOwner) {
        return false;
    }
    const std::shared_ptr<GSActor> place = GetPlace();
    // A pet bound to nothing can be taken, and that includes one hanging on the wall.
    if (place == nullptr) {
        return true;
    }
    if (m_state == kStateCollected || m_state == kStateInStation || place->GetName() == kConveyorName) {
        return false;
    }
    // An idle station lets its pet be taken; a working one holds on to it.
    return !IsWorkingStation(place);
}

bool Cat::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    if (IsWorkingStation(GetPlace())) {
        return false;
    }
    if (ShowsBubble()) {
        const TVec2 bubble = GetBubblePlace();
        // The bubble tests points relative to itself, so its place is subtracted first. A press on
        // the bubble counts as one on the pet.
        const TPoint relative(point.x - int(bubble.x), point.y - int(bubble.y));
        if (m_bubbleBackground->HitTest(relative, spec, alphaThreshold, layer)) {
            return true;
        }
    }
    return IsOnBodyOrHearts(point);
}

bool Cat::IsOnBodyOrHearts(const TPoint& point) const
{
    const TVec2 drawn = GetDrawPositionXY();
    // Keeps the casts to int below in range. Written as a negation, it turns away NaN as well as
    // huge positions.
    if (!(std::fabs(drawn.x) < 1.0e9f && std::fabs(drawn.y) < 1.0e9f)) {
        return false;
    }
    // The hit rectangle reaches up to the bubble, 70 px over the pet's point; a pet's figure
    // and its hearts end at the heart row, and a press in the gap above it (on the station
    // behind a pet on the counter) took the pet.
    const TRect hit = GetHitArea();
    const int x = int(drawn.x);
    const int y = int(drawn.y);
    // Screen y grows downwards, so the larger value is the lower edge: a hit top of -70 with a
    // heart row at -40, say, would start the area at -40.
    const int top = std::max(hit.top, kHeartRowTop);
    // The left and top edges belong to the area, the right and bottom ones do not, so rectangles
    // that touch do not share a pixel.
    return x + hit.left <= point.x && point.x < x + hit.right && y + top <= point.y && point.y < y + hit.bottom;
}

bool Cat::ShowsPickUpAnimation()
{
    static const std::array<int, 3> kAlwaysShowing = {13, kSkunkType, kSecondShepherdType};
    if (std::find(kAlwaysShowing.begin(), kAlwaysShowing.end(), m_petType) != kAlwaysShowing.end()) {
        return true;
    }
    // A pet that has eaten its burrito and still wants something else shows the clip without a
    // roll.
    if (!AreAllWantsDone() && IsWantDone(kServiceBurrito)) {
        return true;
    }
    // One chance in four. The number is drawn only when the tests above fail, so changing them
    // shifts the shared generator's later draws.
    return (ShopChance::Draw() & 3u) == 0;
}

void Cat::OnMouseDown(const TPoint& point)
{
    const TVec2 pointer(float(point.x), float(point.y));
    // On the wall a press only begins the pull; the pet is in the hand once PullFromWall has
    // counted off kPullSeconds.
    if (m_state == kStateOnWall) {
        m_pullTimer = 0.0f;
        m_pulled = true;
        m_lastPointer = pointer;
        ClearAnimationQueue();
        QueueAnimation(kFlyingAnimation, kUntilReplaced);
        return;
    }
    if (m_state == kStateLoose || IsDropInProgress()) {
        return;
    }
    // Without the pick-up clip the pet keeps the clip it plays: emptied, the queue left it no
    // model, and the pet in the hand showed only its bubble and hearts.
    if (ShowsPickUpAnimation()) {
        ClearAnimationQueue();
        QueueAnimation(kPickUpAnimation, kUntilReplaced);
    } else if (m_state == kStateInStation) {
        // A press takes no pet out of a station (the burrito station lets go of its pet,
        // which drops its clips again): it stays there, sitting.
        SitWhereHeld();
    } else {
        KeepModelShown();
    }
    SetRotation(kCarriedRotation);
    m_lastPointer = pointer;
}

void Cat::OnMouseMove(const TPoint& point)
{
    if (!m_carried) {
        return;
    }
    const TVec2 pointer(float(point.x), float(point.y));
    SetOffset2D(pointer.x, pointer.y + kHangBelowPointer);
    const float dx = pointer.x - m_lastPointer.x;
    // The tilt grows with the sideways move, full at 15 pixels, and does not shrink while the
    // pointer keeps moving: 6 pixels give 0.4, and 3 pixels next would give 0.2 but 0.4 is kept. A
    // change of direction swaps the side and keeps the amount.
    const float t = std::max(std::min(std::fabs(dx) / kFullTiltPixels, 1.0f), m_tiltAmount);
    // A report without sideways movement sets the pet upright again and is what resets the tilt
    // during a carry.
    if (dx == 0.0f) {
        m_tiltAmount = 0.0f;
        m_tiltTarget = kCarriedRotation;
        SetRotation(kCarriedRotation);
    } else {
        m_tiltTarget = dx > 0.0f ? kTiltRight : kTiltLeft;
        m_tiltAmount = t;
        SetRotation(LerpRotation(kCarriedRotation, m_tiltTarget, t));
    }
    m_lastPointer = pointer;
}

void Cat::OnMouseUp()
{
    m_tiltAmount = 0.0f;
    m_pulled = false;
    m_pullTimer = 0.0f;
    m_carried = false;
}

void Cat::Refresh()
{
    UpdateDepth();
}

void Cat::DetachFromPlace()
{
    // Runners keep their place link here, so after LeavePlace GetPlace can still answer for them.
    if (m_runner) {
        return;
    }
    // The floor station counts its pets, so it must be told before the link to it is dropped
    // below.
    if (const std::shared_ptr<FloorStation> floor = CastToFloorStation(m_place.lock().get())) {
        floor->LowerPetCount();
    }
    m_place.reset();
    // The anchor moves to the base offset; the pet stays drawn where it was.
    SetPosition(m_baseOffset);
    UpdateDepth();
}

void Cat::KeepModelShown()
{
    // Any clip already playing is left alone; the idle one is only a fallback against a pet drawn
    // without a model.
    if (GetCurrentAnimation().IsEmpty()) {
        QueueAnimation(CatAssetNames::kIdleAnimation, kUntilReplaced);
    }
}

void Cat::LiftOffFloor()
{
    ClearAnimationQueue();
    ClearPath();
    // Tiles are released while the pet still knows its floor; the two calls below wipe that link.
    ReleaseTiles();
    SetFloor(std::weak_ptr<FloorGrid>());
    SetFloorTile(std::weak_ptr<FloorGrid>(), 0, 0);
    // A duration of 0 with 1 second elapsed marks the move as over, so no leftover travel is
    // blended and nothing is divided by the 0.
    m_moveDuration = 0.0f;
    m_moveElapsed = 1.0f;
    m_onFloor = false;
    m_fleeing = false;
    UpdateDepth();
}

// ---- the wall ----

int Cat::FindClearWallSpot(int wanted) const
{
    std::vector<WallSpots::Hung> others;
    if (const CatManager* pets = CatManager::GetInstance()) {
        for (const std::shared_ptr<Cat>& pet : pets->GetPets()) {
            // The pet itself is left out, or its own old spot would count as taken.
            if (pet.get() == this) {
                continue;
            }
            // Pets still in flight count as well: ThrowToWall has already given them their spot,
            // and two pets thrown in a row must not meet there.
            if (pet->m_state == kStateFlyingToWall || pet->m_state == kStateOnWall) {
                others.push_back({pet->m_wallSpot, pet->GetHitArea(), pet->GetOverlayReach()});
            } else if (pet->IsHangingLoose()) {
                // A pet hanging loose may be away from its spot, so the place where it is drawn is
                // handed over with it.
                others.push_back({pet->m_wallSpot, pet->GetHitArea(), pet->GetOverlayReach(), true,
                    pet->GetDrawPositionXY()});
            }
        }
    }
    return WallSpots::ChooseClear(wanted, {wanted, GetHitArea(), GetOverlayReach()}, others);
}

bool Cat::IsHangingLoose() const
{
    // All four must hold: let go by the hand, yet neither on the floor nor bound to a place.
    return m_state == kStateLoose && !m_carried && !m_onFloor && m_place.expired();
}

void Cat::ThrowToWall(int spot, float speed)
{
    m_flightElapsed = 0.0f;
    m_wallSpot = spot;
    // The flight starts where the pet is seen, which may be at a station or on the belt, so it
    // does not jump.
    m_flightStart = GetDrawPositionXY();
    m_flightPoint = m_flightStart;
    m_state = kStateFlyingToWall;
    m_flightTarget = WallSpots::GetTarget(spot);
    m_flightDuration = FlightSeconds((m_flightTarget - m_flightStart).Length(), speed);
    // One throw in twenty brings the sound.
    if (ShopChance::Draw() % kMadKittenChance == 0) {
        PlaySoundEffect(CatAssetNames::kMadKittenSound, false);
    }
    ClearAnimationQueue();
    QueueAnimation(kFlyingAnimation, kUntilReplaced);
}

void Cat::StickToWall()
{
    m_pullTimer = 0.0f;
    m_pulled = false;
    ClearAnimationQueue();
    QueueAnimation(kOnWallAnimation, kUntilReplaced);
    m_state = kStateOnWall;
    // The scale is saved here because a pull stretches the pet; PullFromWall and ReturnToWall
    // restore it from this value.
    m_savedScale = GetScale();
    SetRotation(WallSpots::GetRotation(m_wallSpot));
}

void Cat::PullFromWall(float dt)
{
    if (!m_pulled) {
        return;
    }
    m_pullTimer += dt;
    TVec3 stretched = GetScale();
    stretched.x += kPullStretchPerSecond * dt;
    SetScale(stretched);
    if (m_pullTimer < kPullSeconds) {
        return;
    }
    // The stretch was for the pull alone and is undone before the pet goes into the hand. Setting
    // m_carried below is what makes OnMouseMove follow the pointer.
    SetScale(m_savedScale);
    m_pulled = false;
    m_carried = true;
    m_state = kStateLoose;
    QueueAnimation(kPickUpAnimation, kUntilReplaced);
    SetRotation(kCarriedRotation);
}

void Cat::ReturnToWall()
{
    m_carried = false;
    // Must come before StickToWall, which saves the current scale: a stretched one would otherwise
    // become the pet's normal scale.
    SetScale(m_savedScale);
    StickToWall();
}

// ---- draw order ----

void Cat::UpdateDepth()
{
    // By default a pet lower on the screen lies further in front. The tests below run in order of
    // precedence, so a carried pet is in front whatever its state.
    float depth = GetDrawPosition().y;
    const std::shared_ptr<GSActor> place = GetPlace();
    if (m_carried) {
        depth = kCarriedDepth;
    } else if (m_state == kStateOnCounter) {
        depth = kOnCounterDepth;
    } else if (m_state == kStateWithOwner) {
        depth = kWithOwnerDepth;
    } else if (m_state == kStateOnDanceFloor) {
        depth = kOnDanceFloorDepth;
    } else if (m_state == kStateFlyingToWall || m_state == kStateOnWall) {
        depth = kOnWallDepth;
    } else if (place != nullptr) {
        const float placeDepth = place->GetDepth();
        // On the belt the pet's own y counts once it exceeds the belt's depth, which sorts pets
        // among themselves. With the belt at 300, a pet at y 320 gets 320, and one at 290 gets
        // 303.
        const bool ownYInFront = m_state == kStateOnConveyor && depth > placeDepth;
        depth = ownYInFront ? depth : placeDepth + kInFrontOfPlace;
    }
    SetDepth(depth);
}
