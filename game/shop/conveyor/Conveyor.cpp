/*
 * Runs trays round a closed loop of path points, animates the belt picture under them and lets the
 * player change the speed with two buttons. SetDefinition reads the points and the belt, creates
 * one tray per point and sends each tray off. From then on Update moves the waiting line, then the
 * trays, then records how many are occupied and turns the belt. Trays and belt share
 * m_speedFactor, which only a press on a speed button changes here. The roundabout is told apart
 * by its name and differs in its tray moves, belt direction and waiting line.
 */
#include "game/shop/conveyor/Conveyor.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/shop/conveyor/ConveyorHeading.h"
#include "game/shop/conveyor/ConveyorSpeed.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(Conveyor, Station, GSTileActor, GSActor, MouseObject);

namespace {

const char* const kBeltFrameMark = "[1]";
const char* const kSpeedButtonOver = "buttons/conv_button_over.png";
const char* const kSpeedButtonDown = "buttons/conv_button_down.png";
// The greyed picture a speed button shows in every state while a press on it changes nothing.
const char* const kSpeedButtonAtLimit = "buttons/conv_button_off.png";
// These places are relative to the conveyor's sprite, because Draw combines the sprite's own spec
// with the caller's before it draws the belt and the buttons.
const TVec3 kSlowerButtonPlace(-81.0f, 105.0f, 1.0f);
const TVec3 kFasterButtonPlace(43.0f, 106.0f, 1.0f);
const TVec3 kBeltPlace(0.0f, -20.0f, 1.0f);
const TVec3 kRoundaboutBeltPlace(-3.0f, 1.0f, 1.0f);
// Path positions are kept this near the origin, so that every sum and middle of two stays
// a number.
constexpr float kFarthestPathPosition = 1.0e6f;
// The roundabout's waiting line: its first place from the fourth point, and its step.
const TVec2 kRoundaboutLineOffset(20.0f, -30.0f);
const TVec2 kRoundaboutLineStep(5.0f, -15.0f);
constexpr std::size_t kRoundaboutPointCount = 4;
constexpr float kStraightToRoundaboutArc = 0.3f;
constexpr float kCornerArc = 0.5f;
constexpr float kRoundaboutHopSeconds = 1.0f;
constexpr float kCornerHopSeconds = 2.0f;

// The name of a belt frame: the belt's texture name with the frame's number for its mark.
TString BeltFrameNameOf(const TString& beltTextureName, int frame)
{
    // A texture name "belt[1].png" gives "belt3.png" for frame 3.
    TString name = beltTextureName;
    ReplaceFirst(name, kBeltFrameMark, IntToString(frame));
    return name;
}

float UsablePathCoordinate(float value)
{
    // Infinity and NaN become 0 and not the limit, as clamping has no sensible answer for NaN.
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    return std::max(-kFarthestPathPosition, std::min(value, kFarthestPathPosition));
}

// A pointer coordinate cut toward zero, kept within the whole numbers.
int PointerCoordinate(float value)
{
    // The limit lies below the largest int, so the cast cannot overflow, which would be undefined.
    // A coordinate of -3.7 becomes -3.
    const float limit = 1.0e9f;
    if (!std::isfinite(value)) {
        return 0;
    }
    return int(std::max(-limit, std::min(value, limit)));
}

// The frame a belt's frame time shows, within 0 and the last frame.
int BeltFrameIndex(float frameTime, int frameCount)
{
    // The negated comparison also catches NaN. With 8 frames, a time of 2.9 shows frame 2 and a
    // time of 8.5 shows frame 7; comparing before the cast keeps a huge time from overflowing int.
    if (!(frameTime > 0.0f) || frameCount <= 0) {
        return 0;
    }
    const double whole = std::trunc(double(frameTime));
    return whole >= double(frameCount) ? frameCount - 1 : int(whole);
}

bool IsShopUpgradeBought(int upgrade)
{
    const GameBase* game = GameBase::GetInstance();
    // Without a game object no upgrade counts as bought, so the speed range is the one a shop
    // without upgrades has.
    return game != nullptr && game->IsUpgradeBought(upgrade);
}

void SetSpeedButtonImages(SpriteButton& button)
{
    button.SetImages(GetGameTexture(Conveyor::kSpeedButtonUp), GetGameTexture(kSpeedButtonOver),
        GetGameTexture(kSpeedButtonDown));
}

// Greys the button at its limit and gives it back its arrow pictures off it; a button that
// already looks so is left alone, keeping its state.
void ShowSpeedButtonLimit(SpriteButton& button, bool atLimit)
{
    const std::shared_ptr<TTexture> greyed = GetGameTexture(kSpeedButtonAtLimit);
    // The up picture alone tells which look the button has now. The test compares texture
    // pointers, so it depends on GetGameTexture giving the same object for the same name each
    // time.
    if ((button.GetStateImage(SpriteButton::kUp) == greyed) == atLimit) {
        return;
    }
    if (atLimit) {
        button.SetImages(greyed, greyed, greyed);
    } else {
        SetSpeedButtonImages(button);
    }
}

// A speed button with the conveyor's arrow pictures, placed in the conveyor sprite's frame.
std::shared_ptr<SpriteButton> MakeSpeedButton(const TVec3& place, bool mirrored)
{
    auto button = std::make_shared<SpriteButton>();
    SetSpeedButtonImages(*button);
    const TVec3 anchor = button->GetPosition();
    // Row 2 of the transform holds the translation. The button's own position is added to the
    // place, so it has to be read before this row is written.
    button->GetSprite()->GetSpec().transform.m[2]
        = TVec3(place.x + anchor.x, place.y + anchor.y, place.z + anchor.z);
    button->Invalidate();
    // Both buttons use the same arrow pictures, and the flip makes one of them point the other
    // way.
    if (mirrored) {
        button->GetSprite()->GetSpec().flags |= TDrawSpec::kFlipHorizontal;
    }
    button->SetHitThreshold(0);
    return button;
}

} // namespace

Conveyor::Conveyor()
    : m_beltSprite(TSprite::Create(1, nullptr)),
      m_speedLabel(std::make_shared<TextPackage>()),
      m_slowerButton(MakeSpeedButton(kSlowerButtonPlace, false)),
      m_fasterButton(MakeSpeedButton(kFasterButtonPlace, true))
{
    ClearApproachOffsets();
    AddApproachOffset(2, 2);
    GetTimerSprite()->SetVisible(false);
    SetPriority(kConveyorPriority);

    m_speedLabel->SetPlacement(-18, 105, 1, 1);
    m_speedLabel->SetText(GetLocalizedString("conv_norm"));
    m_speedLabel->SetFont("fonts/led_font.mvec");
    m_speedLabel->SetSize(14);

    m_beltSprite->GetSpec().transform.m[2] = kBeltPlace;
}

Conveyor::~Conveyor() = default;

// The name is compared at each call, so it must be settled by the time SetDefinition reaches
// ReadPathPoints and SetUpBelt, which both choose by it.
bool Conveyor::IsRoundabout() const
{
    return GetName() == kRoundaboutHandle;
}

float Conveyor::GetSpeedFactor()
{
    return m_speedFactor;
}

void Conveyor::HandleMessage(TString)
{}

// ---- definition ----

void Conveyor::SetDefinition(const TString& name)
{
    const std::shared_ptr<DataObject> definition = FindDefinition(name);
    if (definition == nullptr) {
        return;
    }
    // The base class goes first, because ReadPathPoints adds the sprite position of that moment to
    // the path points. Below, a key that is absent leaves the current value as it is.
    Station::SetDefinition(name);
    if (definition->HasValue("Use_Speed_Button")) {
        m_speedControlShown = definition->GetBool("Use_Speed_Button");
    }
    if (definition->HasValue("NumTrayPathPoints")) {
        ReadPathPoints(*definition, definition->GetInt("NumTrayPathPoints"));
    }
    if (definition->HasValue("Belt_Texture")) {
        m_beltTextureName = definition->GetString("Belt_Texture");
    }
    if (definition->HasValue("Belt_Frame_Number")) {
        m_beltFrameCount = definition->GetInt("Belt_Frame_Number");
    }
    // The belt is set up only after the frame count has been read, since SetUpBelt needs both the
    // name and the count.
    if (definition->HasValue("Belt_Texture")) {
        SetUpBelt();
    }
    StartInitialRuns();
}

void Conveyor::ReadPathPoints(const DataObject& definition, int count)
{
    // The cap keeps a huge count in the data from causing an endless run of key lookups; a
    // negative count reads no point.
    const int points = std::min(count, DataObject::kMaxNumberedKeys);
    const TVec2 origin = GetSpritePosition();
    for (int n = 0; n < points; ++n) {
        const TString key = "TPP_" + IntToString(n);
        TrayPathPoint point;
        if (definition.HasValue(key + "_pos")) {
            // Positions in the data are relative to the sprite: (10, 20) with the sprite at (100,
            // 50) is stored as (110, 70).
            const TVec2 position = definition.GetVec2(key + "_pos") + origin;
            point.position = TVec2(UsablePathCoordinate(position.x), UsablePathCoordinate(position.y));
        }
        if (definition.HasValue(key + "_tile")) {
            point.tile = definition.GetPoint(key + "_tile");
        }
        if (definition.HasValue(key + "_offset")) {
            point.stationPosition = TVec3(definition.GetVec2(key + "_offset"), 0.0f);
        }
        // Each point brings one tray, which keeps both vectors equally long; StartInitialRuns
        // indexes them together.
        m_pathPoints.push_back(point);
        m_trays.emplace_back();
    }
    // The feed point exists only if the path is complete, hence the check of the count. For a feed
    // point at (100, 200) the first waiting place is (120, 170) and the second (125, 155).
    if (IsRoundabout() && m_pathPoints.size() == kRoundaboutPointCount) {
        m_waitingLine.SetFirstPosition(m_pathPoints[kRoundaboutFeedPoint].position + kRoundaboutLineOffset);
        m_waitingLine.SetStep(kRoundaboutLineStep);
    }
}

TString Conveyor::BeltFrameName(int frame) const
{
    return BeltFrameNameOf(m_beltTextureName, frame);
}

std::shared_ptr<TTexture> Conveyor::FetchBeltOutline() const
{
    return TexTrickManager::FetchOutline(GetGameTexture(BeltFrameName(0)));
}

// Works from the definition alone, without a conveyor, and builds the names the same way as
// BeltFrameName. The list stays empty unless both keys are present and the count is positive.
std::vector<TString> Conveyor::GetBeltFramesOf(const DataObject& definition)
{
    std::vector<TString> frames;
    if (!definition.HasValue("Belt_Texture") || !definition.HasValue("Belt_Frame_Number")) {
        return frames;
    }
    const TString belt = definition.GetString("Belt_Texture");
    const int count = std::min(definition.GetInt("Belt_Frame_Number"), DataObject::kMaxNumberedKeys);
    for (int frame = 0; frame < count; ++frame) {
        frames.push_back(BeltFrameNameOf(belt, frame));
    }
    return frames;
}

void Conveyor::SetUpBelt()
{
    if (m_beltFrameCount <= 0 || m_beltTextureName.IsEmpty()) {
        m_beltAnimated = false;
        return;
    }
    m_beltAnimated = true;
    m_beltFrameTime = 0.0f;
    const std::shared_ptr<TTexture> firstFrame = GetGameTexture(BeltFrameName(0));
    // The roundabout's place has to be set before the outline offset is copied from the belt
    // sprite below.
    if (IsRoundabout()) {
        m_beltSprite->GetSpec().transform.m[2] = kRoundaboutBeltPlace;
    }
    SetOutlineTexture(TexTrickManager::FetchOutline(firstFrame));
    SetOutlineOffset(m_beltSprite->GetSpec().transform.m[2]);
    m_beltSprite->SetTexture(firstFrame);
    GetSprite()->AddChild(m_beltSprite, false);
}

// Tray k starts at point k and heads for the next one, the last point wrapping round to the first:
// with four points, tray 3 runs from point 3 to point 0. An empty path skips the loop, so the
// remainder is never taken by zero.
void Conveyor::StartInitialRuns()
{
    const std::size_t count = m_pathPoints.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t next = (k + 1) % count;
        m_trays[k].StartStraight(m_pathPoints[k].position, m_pathPoints[next].position, int(next));
    }
}

// ---- drawing and the mouse ----

Conveyor::HoverOutline Conveyor::ChooseHoverOutline(MouseObject3D* carriedPet) const
{
    // A conveyor without an animated belt is outlined whenever it is hovered; one with a belt only
    // while a pet or another 3D object is being carried over it.
    if (!m_beltAnimated) {
        return IsHovered() ? HoverOutline::kUnderSprite : HoverOutline::kNone;
    }
    if (carriedPet == nullptr || !IsHovered()) {
        return HoverOutline::kNone;
    }
    // Only a pet has wants; a carried 3D object that is no pet is never finished.
    const bool finished
        = carriedPet->IsKindOf(&Cat::ClassId) && static_cast<Cat*>(carriedPet)->AreAllWantsDone();
    // The belt conveyor gives no outline for a finished pet and the roundabout none for an
    // unfinished one. A conveyor with any other name gives it for both.
    if ((GetName() == kBeltHandle && finished) || (IsRoundabout() && !finished)) {
        return HoverOutline::kNone;
    }
    return HoverOutline::kOverSprite;
}

void Conveyor::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledByDrawScale(spec);
    ApplyTransform();
    const GameMode1* mode = GameMode1::GetRunning();
    const std::shared_ptr<MouseObject3D> carried = mode != nullptr ? mode->GetCarriedPet() : nullptr;
    const HoverOutline outline = ChooseHoverOutline(carried.get());
    if (outline == HoverOutline::kUnderSprite) {
        DrawOutline(scaled);
    }
    GetSprite()->Draw(scaled, -1);
    if (outline == HoverOutline::kOverSprite) {
        DrawOutline(scaled);
    }
    // Joining the sprite's spec with the caller's makes the belt, the buttons and the label follow
    // the sprite.
    const TDrawSpec combined = GetSprite()->GetSpec().Concat(scaled);
    m_beltSprite->Draw(combined, -1);
    if (m_speedControlShown) {
        // Checked at each draw, so a newly bought speed upgrade gives a greyed button its arrow
        // back without a press.
        ShowSpeedLimits();
        m_slowerButton->Draw(combined);
        m_fasterButton->Draw(combined);
        DrawTextWithTransform(combined, m_speedLabel.get());
    }
}

bool Conveyor::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    ApplyTransform();
    return GetSprite()->HitTest(point, spec, alphaThreshold, layer);
}

bool Conveyor::HitsButton(SpriteButton& button, const TPoint& point) const
{
    // This is the frame in which Draw places the buttons, without the caller's spec, so the point
    // must be local to the conveyor.
    TDrawSpec frame = IdentitySpec();
    frame.transform = GetSprite()->GetSpec().transform;
    return button.HitTest(point, frame, 1, -1);
}

void Conveyor::HoverButton(SpriteButton& button, const TPoint& point)
{
    // Leaving is reported on each move outside the button, entering only on the first move inside.
    // The enter call also tells whether the mouse is held down.
    if (!HitsButton(button, point)) {
        button.SetHovered(false);
        button.OnMouseLeave();
        return;
    }
    if (!button.IsHovered()) {
        button.SetHovered(true);
        button.OnMouseEnter(m_pressed);
    }
}

void Conveyor::OnMouseMove(const TVec2& localPoint)
{
    if (!m_speedControlShown) {
        return;
    }
    const TPoint point(PointerCoordinate(localPoint.x), PointerCoordinate(localPoint.y));
    HoverButton(*m_slowerButton, point);
    HoverButton(*m_fasterButton, point);
}

void Conveyor::OnMouseDown(const TVec2& localPoint)
{
    m_pressed = true;
    if (!m_speedControlShown) {
        return;
    }
    const TPoint point(PointerCoordinate(localPoint.x), PointerCoordinate(localPoint.y));
    // The hit tests take the whole-number point with the sprite's transform as their frame, while
    // the button's own handler gets the point already taken through that transform.
    const TVec2 inSpriteFrame = TransformPointF(localPoint.x, localPoint.y, GetSprite()->GetSpec().transform);
    // The slower button is tried first, so a point that hits both only slows the belt.
    if (HitsButton(*m_slowerButton, point)) {
        m_slowerButton->OnMouseDown(inSpriteFrame);
        m_speedFactor = SpeedAfterSlowerPress();
    } else if (HitsButton(*m_fasterButton, point)) {
        m_fasterButton->OnMouseDown(inSpriteFrame);
        m_speedFactor = SpeedAfterFasterPress();
    }
    ShowSpeed();
}

// Computes without changing anything, so it serves both the press itself and ShowSpeedLimits,
// where a result equal to the current factor means that the button is at its limit.
float Conveyor::SpeedAfterSlowerPress() const
{
    return ConveyorSpeed::Slower(m_speedFactor, IsShopUpgradeBought(ConveyorSpeed::kSlowestUpgrade));
}

float Conveyor::SpeedAfterFasterPress() const
{
    return ConveyorSpeed::Faster(m_speedFactor, IsShopUpgradeBought(ConveyorSpeed::kFasterUpgrade),
        IsShopUpgradeBought(ConveyorSpeed::kFastestUpgrade));
}

void Conveyor::ShowSpeedLimits()
{
    ShowSpeedButtonLimit(*m_slowerButton, SpeedAfterSlowerPress() == m_speedFactor);
    ShowSpeedButtonLimit(*m_fasterButton, SpeedAfterFasterPress() == m_speedFactor);
}

void Conveyor::ShowSpeed()
{
    GameMode1* mode = GameMode1::GetRunning();
    // The ludicrous state is switched off first and on again only at that exact factor, so slowing
    // down from it always ends it.
    if (mode != nullptr) {
        mode->SetConveyorLudicrous(false);
    }
    // A factor without a label key leaves the last text standing.
    if (const char* key = ConveyorSpeed::LabelKey(m_speedFactor)) {
        m_speedLabel->SetText(GetLocalizedString(key));
    }
    if (mode != nullptr && m_speedFactor == ConveyorSpeed::kLudicrousFactor) {
        mode->SetConveyorLudicrous(true);
    }
    ShowSpeedLimits();
}

void Conveyor::OnMouseUp()
{
    m_pressed = false;
    if (m_speedControlShown) {
        // Both buttons get the release, whichever was pressed and wherever the pointer is by now.
        m_fasterButton->OnMouseUp();
        m_slowerButton->OnMouseUp();
    }
}

// ---- the tick ----

void Conveyor::Update(float dt)
{
    // A frame time that is no number moves nothing rather than every tray to nowhere.
    const float seconds = std::isfinite(dt) ? dt : 0.0f;
    SetOutlineTexture(FetchBeltOutline());
    SetOutlineOffset(m_beltSprite->GetSpec().transform.m[2]);
    m_waitingLine.Update(seconds);
    int occupied = 0;
    for (std::size_t k = 0; k < m_trays.size(); ++k) {
        // A tray is counted before its own move, so a change made by its hand-over appears in the
        // next tick's count.
        if (m_trays[k].HasPet()) {
            ++occupied;
        }
        MoveTray(k, seconds);
    }
    RecordOccupiedTrays(occupied);
    AnimateBelt(seconds);
}

void Conveyor::MoveTray(std::size_t index, float dt)
{
    // The speed factor scales the time and not the path: at factor 2, a frame of 0.02 seconds
    // counts as 0.04 for the tray.
    m_trays[index].Advance(dt * m_speedFactor);
    if (!m_trays[index].IsMoveOver()) {
        return;
    }
    // The hand-over comes before the next move starts, because starting it replaces the target
    // point that the tray has just reached. Only a straight run is then checked for a fling; hops
    // return false.
    HandOverAtPoint(index);
    if (StartNextMove(m_trays[index])) {
        CheckFling(m_trays[index]);
    }
}

bool Conveyor::StartNextMove(ConveyorTray& tray)
{
    const std::size_t count = m_pathPoints.size();
    // The point just reached is where the new move starts. The count cannot be zero here, since a
    // tray exists only together with a path point.
    const std::size_t current = std::size_t(tray.GetTargetPoint()) % count;
    const std::size_t next = (current + 1) % count;
    const std::size_t after = (next + 1) % count;
    const TVec2 from = m_pathPoints[current].position;
    const TVec2 corner = m_pathPoints[next].position;
    const TVec2 beyond = m_pathPoints[after].position;
    const int towardNext = ConveyorHeading::SegmentDirection(corner - from);
    const int beyondNext = ConveyorHeading::SegmentDirection(beyond - corner);
    if (IsRoundabout()) {
        // The arc is part of the way from the middle of the two outer points to the corner. For
        // (0, 0), (100, 0) and (100, 100) the middle is (50, 50), the difference (50, -50) and the
        // arc (15, -15). The hop ends at the next point, so a roundabout tray stops at each point
        // for a hand-over.
        const TVec2 arc = (corner - (from + beyond) * 0.5f) * kStraightToRoundaboutArc;
        tray.StartHop(from, arc, corner, ConveyorHeading::RoundaboutHeadingRotation(towardNext, true),
            ConveyorHeading::RoundaboutHeadingRotation(beyondNext, false), kRoundaboutHopSeconds, int(next));
        return false;
    }
    // Directions are compared, so points along one line give straight runs and a turn gives a hop.
    // The hop covers two segments and therefore ends at the point after the corner, with twice the
    // roundabout's hop time.
    if (towardNext != beyondNext) {
        // The tray cuts the corner: the corner point itself is passed over.
        const TVec2 arc = (corner - (from + beyond) * 0.5f) * kCornerArc;
        tray.StartHop(from, arc, beyond, ConveyorHeading::ConveyorHeadingRotation(towardNext, true),
            ConveyorHeading::ConveyorHeadingRotation(beyondNext, false), kCornerHopSeconds, int(after));
        return false;
    }
    tray.StartStraight(from, corner, int(next));
    tray.SetRotations(ConveyorHeading::ConveyorHeadingRotation(towardNext, false));
    // The pet is turned to the direction of travel on straight runs; for hops, only the tray gets
    // rotations here.
    if (const std::shared_ptr<Cat> pet = tray.GetPet()) {
        pet->SetDirection(towardNext);
    }
    return true;
}

void Conveyor::RecordOccupiedTrays(int occupied) const
{
    GameBase* game = GameBase::GetInstance();
    // The metric holds a maximum, so a lower count leaves it alone.
    if (game != nullptr && occupied > game->GetIntMetric(kOccupiedTraysMetric)) {
        game->SetMetric(kOccupiedTraysMetric, occupied);
    }
}

void Conveyor::AnimateBelt(float dt)
{
    if (!m_beltAnimated) {
        return;
    }
    const float frameCount = float(m_beltFrameCount);
    // The frame on show is noted before the time moves on, so that the end of the method can tell
    // whether the picture has to change.
    const int shown = BeltFrameIndex(m_beltFrameTime, m_beltFrameCount);
    const float frames = dt * kBeltFramesPerSecond * m_speedFactor;
    // The roundabout's frames run forward and keep the remainder: with 8 frames, 7.8 plus 0.5
    // becomes 0.3. Other belts run backward and drop it: 0.2 minus 0.5 falls below 0 and becomes
    // 7.0, the start of the last frame.
    if (IsRoundabout()) {
        m_beltFrameTime += frames;
        if (m_beltFrameTime >= frameCount) {
            m_beltFrameTime = std::fmod(m_beltFrameTime, frameCount);
        }
    } else {
        m_beltFrameTime -= frames;
        if (m_beltFrameTime < 0.0f) {
            m_beltFrameTime = frameCount - 1.0f;
        }
    }
    // A time that is not finite would stay so however much is added or taken away, and the belt
    // would stand still; it restarts at frame 0 instead.
    if (!std::isfinite(m_beltFrameTime)) {
        m_beltFrameTime = 0.0f;
    }
    const int frame = BeltFrameIndex(m_beltFrameTime, m_beltFrameCount);
    // The texture is fetched only when the whole frame number changes, not at each tick.
    if (frame != shown) {
        m_beltSprite->SetTexture(GetGameTexture(BeltFrameName(frame)));
        GetSprite()->AddChild(m_beltSprite, false);
    }
}

std::shared_ptr<Conveyor> CastToConveyor(MouseObject* object)
{
    if (object == nullptr || !object->IsKindOf(&Conveyor::ClassId)) {
        return nullptr;
    }
    // The kind check above makes the static cast valid. Locking the object's own weak pointer
    // shares ownership with its existing owners, and gives null if no shared pointer owns it.
    return std::static_pointer_cast<Conveyor>(object->weak_from_this().lock());
}
