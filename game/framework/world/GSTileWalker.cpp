/*
 * Moves an actor over a tile grid by time. Each tick a timed animation may claim the walker;
 * otherwise Walk advances the running step, begins the next one when its time is up and places the
 * sprite, and UpdateWalkFrame then picks the picture. BeginNextStep sets the step's start, vector,
 * clock and duration together, while Walk drops the queue entry. m_frameTime holds distance
 * walked, not seconds, and m_frameDirty forces a repaint that the frame number alone would not
 * cause.
 */
#include "game/framework/world/GSTileWalker.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/world/FloorGrid.h"

#include <cmath>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(GSTileWalker, GSTileActor, GSActor, MouseObject);

namespace {

// Walk animations and walk rates are numbered differently on the diagonals.
const int kAnimationSlotOfFacing[GSTileWalker::kFacingCount] = {0, 5, 3, 7, 1, 6, 2, 4};
// Facing 1 takes walk animation 5, but its rate and mirror come from slot 4; the straight facings
// have the same number in both tables.
const int kRateSlotOfFacing[GSTileWalker::kFacingCount] = {0, 4, 3, 5, 1, 7, 2, 6};
const float kBlockedWait = 0.1f;

float Length(const TVec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool IsZero(const TVec2& v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

bool IsSlot(int slot)
{
    return slot >= 0 && slot < GSTileWalker::kFacingCount;
}

int FrameCountOf(const std::shared_ptr<TAnimatedTexture>& animation)
{
    const int count = animation->GetFrameCount();
    return count > 0 ? count : 1;
}

// A frame number from a frame position that may be huge or no number.
int WrappedFrame(float position, int frameCount)
{
    // Written as a negated test so that a NaN, which fails the comparison, lands here too.
    if (!(position >= 0.0f) || !std::isfinite(position)) {
        return 0;
    }
    // The remainder is taken in float before the cast, because a large position would not fit an
    // int: 12.5 with 8 frames gives 12, then 4.
    return int(std::fmod(std::trunc(position), float(frameCount)));
}

} // namespace

void GSTileWalker::Invalidate()
{
    SetPlacementDirty(true);
}

std::shared_ptr<GSTileWalker> GSTileWalker::CastToGSTileWalker(MouseObject* object)
{
    // The kind test must come first, as the static cast checks nothing. Locking weak_from_this
    // yields null when no shared_ptr owns the object.
    if (object == nullptr || !object->IsKindOf(&GSTileWalker::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<GSTileWalker>(object->weak_from_this().lock());
}

void GSTileWalker::Update(float dt)
{
    UpdateOutline();
    UpdateMessageTimer(dt);
    StepAlongPath(dt);
}

bool GSTileWalker::IsStepDone() const
{
    // A wait has a zero vector, so it counts as done from its start, even while IsStepTimeUp is
    // still false.
    return IsZero(m_stepVector) || IsStepTimeUp();
}

bool GSTileWalker::IsIdle()
{
    return m_path.empty() && IsStepDone() && !GetMessageTimer().IsRunning();
}

TVec2 GSTileWalker::OwnTilePosition() const
{
    const TileRef tile = GetTile();
    const std::shared_ptr<FloorGrid> grid = tile.floor.lock();
    if (grid != nullptr && grid->IsValidTile(tile.x, tile.y)) {
        return grid->GetTilePosition(tile.x, tile.y);
    }
    const TVec3 anchor = GetPosition();
    return TVec2(GetSpriteX() - anchor.x, GetSpriteY() - anchor.y);
}

// Two expired grids both lock to null and compare equal, so a wait still matches its tile after
// the grid is gone.
bool GSTileWalker::IsOnOwnTile(const PathStep& step) const
{
    const TileRef own = GetTile();
    return own.floor.lock() == step.floor.lock() && own.x == step.x && own.y == step.y;
}

bool GSTileWalker::BeginNextStep()
{
    if (m_path.empty()) {
        return false;
    }
    const PathStep step = m_path.front();
    const std::shared_ptr<FloorGrid> target = step.floor.lock();
    const TileRef own = GetTile();
    const std::shared_ptr<FloorGrid> ownGrid = own.floor.lock();
    TVec2 vector;
    // The own tile skips the blocked test, so a wait can begin whoever stands here. It leaves
    // vector as constructed, and IsStepDone and UpdateFacing rely on that being zero.
    if (!IsOnOwnTile(step)) {
        if (target == nullptr || !target->IsValidTile(step.x, step.y)
            || target->GetTile(step.x, step.y).BlocksStanding(GetGroup())) {
            return false;
        }
        if (target == ownGrid) {
            vector = target->GetTileDelta(step.x, step.y, own.x, own.y);
        } else {
            const TVec2 to = target->GetTilePosition(step.x, step.y);
            const TVec2 from = OwnTilePosition();
            vector = TVec2(to.x - from.x, to.y - from.y);
        }
    }
    m_stepVector = vector;
    m_elapsed = 0.0f;
    const float speed = step.speedFactor * m_velocity;
    // Vector (3, 4) at factor 1 and velocity 2 takes 5 / 2 = 2.5 s; a wait of 0.5 s makes the
    // duration 3 s, and UpdateStepPosition spreads the slide over all of it.
    const float moving = speed > 0.0f && std::isfinite(speed) ? Length(vector) / speed : 0.0f;
    m_duration = moving + step.wait;
    // Read before SetTile: afterwards the own tile is the target, and the slide would start at its
    // end.
    m_stepStart = OwnTilePosition();
    const int turned = step.relativeTurn ? DirectionAdd(m_facing, step.turn) : DirectionDifference(m_facing, step.turn);
    ChangeFacing(turned);
    UpdateFacing();
    SetTile(step.floor, step.x, step.y);
    return true;
}

void GSTileWalker::StepAlongPath(float dt)
{
    if (PlayTimedAnimation(dt)) {
        return;
    }
    if (!IsIdle()) {
        Walk(dt);
    }
    UpdateWalkFrame();
}

bool GSTileWalker::PlayTimedAnimation(float dt)
{
    if (m_animations.empty()) {
        return false;
    }
    WalkAnimEntry& entry = m_animations.front();
    if (entry.animation != nullptr) {
        entry.time += dt;
        GetSprite()->SetFrame(WrappedFrame(entry.time * entry.frameRate, FrameCountOf(entry.animation)));
    }
    // Strictly past the time: with length 2, message time 2 and ticks of 0.5 s nothing happens at
    // 2.0; at 2.5 the message goes and the entry ends in the same tick.
    if (entry.messageTime < entry.time) {
        if (const std::shared_ptr<GSActor> target = entry.target.lock()) {
            // Dropping the target makes the message go out once. It is done before HandleMessage,
            // which may remove the entry from the queue.
            entry.target.reset();
            target->HandleMessage(entry.message);
        }
    }
    // The message may have cleared or changed the queue.
    if (m_animations.empty() || m_animations.front().time <= m_animations.front().length) {
        return !m_animations.empty();
    }
    // The sprite still carries the timed texture, so UpdateWalkFrame has to repaint even when the
    // walk frame number is unchanged.
    m_frameDirty = true;
    m_animations.pop_front();
    if (m_animations.empty()) {
        SetFacing(kStandingFacing);
    } else if (m_animations.front().animation != nullptr) {
        GetSprite()->SetTexture(m_animations.front().animation);
        GetSprite()->SetFrame(0);
    }
    return false;
}

void GSTileWalker::Walk(float dt)
{
    // The test also keeps a zero duration out of the division. A step of 5 units lasting 2.5 s
    // adds 0.2 units of walked distance in a tick of 0.1 s.
    if (m_duration > m_elapsed) {
        m_elapsed += dt;
        const float part = dt / m_duration;
        m_frameTime += Length(TVec2(m_stepVector.x * part, m_stepVector.y * part));
    }
    // Tested after the advance, so the next step can begin in the tick that ends the last one; at
    // most one begins per tick.
    if (m_duration <= m_elapsed) {
        if (m_path.empty()) {
            SetFacing(kStandingFacing);
        } else if (BeginNextStep()) {
            m_path.pop_front();
        } else {
            RequestTileClear(m_path.front());
            QueueWait(kBlockedWait);
        }
    }
    UpdateStepPosition();
}

// The step comes by value because ClearPath destroys the queue entry it was copied from.
void GSTileWalker::RequestTileClear(PathStep step)
{
    ClearPath();
    const std::shared_ptr<FloorGrid> grid = step.floor.lock();
    if (grid == nullptr || !grid->IsValidTile(step.x, step.y)) {
        return;
    }
    for (const std::weak_ptr<GSTileActor>& entry : grid->GetTile(step.x, step.y).GetActors()) {
        const std::shared_ptr<GSTileActor> actor = entry.lock();
        if (actor != nullptr && actor->IsKindOf(&GSTileWalker::ClassId)) {
            actor->HandleMessage("move");
        }
    }
}

void GSTileWalker::UpdateStepPosition()
{
    TVec2 offset(m_stepStart.x + m_stepVector.x, m_stepStart.y + m_stepVector.y);
    // A clock below the duration implies a duration above zero, so the division holds; past it the
    // sprite rests on the exact end, however far the clock overshot.
    if (m_elapsed < m_duration) {
        const float part = m_elapsed / m_duration;
        offset = TVec2(m_stepStart.x + m_stepVector.x * part, m_stepStart.y + m_stepVector.y * part);
    }
    SetSpriteOffset(offset);
}

void GSTileWalker::ChangeFacing(int facing)
{
    if (facing != m_facing) {
        m_facing = facing;
        m_frameTime = 0.0f;
        m_frameDirty = true;
    }
}

void GSTileWalker::UpdateFacing()
{
    ChangeFacing(IsZero(m_stepVector) ? kStandingFacing : DirectionFromVector(m_stepVector.x, m_stepVector.y));
}

void GSTileWalker::SetFacing(int facing)
{
    ChangeFacing(facing);
}

void GSTileWalker::UpdateWalkFrame()
{
    if (!IsSlot(m_facing)) {
        m_facing = kStandingFacing;
    }
    const std::shared_ptr<TAnimatedTexture>& animation = m_walkAnimations[kAnimationSlotOfFacing[m_facing]];
    const int rateSlot = kRateSlotOfFacing[m_facing];
    int frame = 0;
    if (!IsZero(m_stepVector) && !IsStepTimeUp() && animation != nullptr) {
        // Frames follow distance, not time: a rate of 2 and 4.6 units walked give 9.2, which wraps
        // to frame 1 of 8.
        frame = WrappedFrame(m_walkRates[rateSlot] * m_frameTime, FrameCountOf(animation));
    }
    if (!m_walkFramesEnabled || (!m_frameDirty && frame == m_lastWalkFrame)) {
        m_frameDirty = false;
        return;
    }
    m_lastWalkFrame = frame;
    TAnimatedSprite& sprite = *GetSprite();
    if (animation != nullptr) {
        sprite.SetTexture(animation);
    }
    sprite.SetFrame(frame);
    std::uint32_t& flags = sprite.GetSpec().flags;
    // Set or cleared on each repaint, since the sprite keeps the flag of the facing shown before.
    flags = m_walkMirrors[rateSlot] ? (flags | TDrawSpec::kFlipHorizontal) : (flags & ~TDrawSpec::kFlipHorizontal);
    m_frameDirty = false;
}

void GSTileWalker::QueueWait(float seconds)
{
    const TileRef own = GetTile();
    PathStep wait;
    wait.floor = own.floor;
    wait.x = own.x;
    wait.y = own.y;
    wait.wait = seconds;
    m_path.push_back(wait);
}

void GSTileWalker::QueueAnimation(WalkAnimEntry entry)
{
    if (entry.animation != nullptr && m_animations.empty()) {
        GetSprite()->SetTexture(entry.animation);
        GetSprite()->SetFrame(0);
    }
    if (entry.messageTime < 0.0f) {
        entry.messageTime = entry.length;
    }
    m_animations.push_back(std::move(entry));
}

void GSTileWalker::QueueAnimation(float frameRate, const TString& textureName, float length,
    const TString& message, float messageTime, std::weak_ptr<GSActor> target)
{
    WalkAnimEntry entry;
    if (!textureName.IsEmpty()) {
        entry.animation = TAnimatedTexture::Get(textureName, false);
    }
    entry.frameRate = frameRate;
    entry.length = length;
    entry.message = message;
    entry.messageTime = messageTime;
    entry.target = std::move(target);
    QueueAnimation(std::move(entry));
}

void GSTileWalker::SetWalkAnimation(int slot, std::shared_ptr<TAnimatedTexture> animation)
{
    if (IsSlot(slot)) {
        m_walkAnimations[slot] = std::move(animation);
        // A new picture under the same frame number would otherwise not be painted.
        m_frameDirty = true;
    }
}

void GSTileWalker::SetWalkRate(int slot, float framesPerUnit, bool mirror)
{
    if (IsSlot(slot)) {
        m_walkRates[slot] = framesPerUnit;
        m_walkMirrors[slot] = mirror;
        m_frameDirty = true;
    }
}

void GSTileWalker::Save(WordList& words)
{
    words.emplace_back("tilewalker");
    GSTileActor::Save(words);
    words.emplace_back("velocity");
    words.push_back(FloatToString(m_velocity));
    words.emplace_back("end");
}

void GSTileWalker::Load(WordList& words)
{
    TString word;
    bool more = TakeWord(words, word);
    while (more && word != "end") {
        if (word == "tileactor") {
            // GSTileActor::Load has to take its own "end" off the list, or that word would end
            // this loop.
            GSTileActor::Load(words);
        } else if (word == "velocity") {
            TString value;
            TakeWord(words, value);
            m_velocity = value.ToFloat(0);
        }
        more = TakeWord(words, word);
    }
}
