#pragma once

#include "core/foundation/TVec2.h"
#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/PathStep.h"
#include "game/framework/world/WalkAnimEntry.h"

#include <deque>
#include <memory>

namespace Velt {
class TAnimatedTexture;
}

// A tile actor that walks: it works off a queue of tile steps one at a time, sliding its
// sprite from tile to tile at its velocity (world units per second), facing the direction
// of travel (0 up, clockwise to 7; 4 also when standing) with that direction's walk
// animation, and claiming each target tile as it sets out. A step onto a tile that blocks
// its group empties the path, asks the walkers there to "move" and waits 0.1 s on its own
// tile; planning again is the subclass's business. It can also play a queue of timed
// animations, during which it stands still, each able to send a message to another actor.
// Its "tilewalker" block saves only the tile-actor block and the velocity.
//
// A target tile that does not exist (grid gone, or outside the grid) counts as blocked. A
// velocity or speed factor of 0 or less (or no number) makes a step's movement take no
// time. Main thread only.
class GSTileWalker : public GSTileActor {
public:
    VG_DECLARE_CLASS(GSTileWalker);

    static constexpr int kStandingFacing = 4;
    static constexpr int kFacingCount = 8;

    // Sets the placement-dirty flag, so the depth follows the walker.
    void Invalidate() override;
    // Outline, message timer, then StepAlongPath.
    void Update(float dt) override;
    // Appends "tilewalker", the "tileactor" block, "velocity" v, "end".
    void Save(WordList& words) override;
    // Reads such a block from its front word to "end"; unknown words are skipped and a list
    // that ends early ends the reading.
    void Load(WordList& words) override;
    // Empties the path, then sends "move" to every walker standing on the step's tile.
    virtual void RequestTileClear(PathStep step);

    // The walker of a clickable object; null when there is none or it is not a walker.
    static std::shared_ptr<GSTileWalker> CastToGSTileWalker(MouseObject* object);

    // Starts the path's front step (it stays queued); false when the path is empty or the
    // target tile is blocked, and then nothing changes.
    bool BeginNextStep();
    // One tick: the timed animations, then the walking, then the walk frame.
    void StepAlongPath(float dt);

    // ---- step operations ----
    bool IsStepTimeUp() const { return m_elapsed >= m_duration; }
    // The step vector is zero or its time is up.
    bool IsStepDone() const;
    // No queued step, the step done and the message timer not running.
    bool IsIdle();
    // The sprite at step start + step vector x elapsed / duration, or at the step's end
    // once the time is up.
    void UpdateStepPosition();
    // The facing of the step vector (4 for none).
    void UpdateFacing();
    // A change of facing restarts the walk frames.
    void SetFacing(int facing);
    // Shows the walk frame of the facing and the distance walked (frame 0 when standing).
    void UpdateWalkFrame();
    void ClearPath() { m_path.clear(); }
    // Queues a step onto the walker's own tile that lasts seconds.
    void QueueWait(float seconds);
    void QueueStep(const PathStep& step) { m_path.push_back(step); }
    // Shows the entry's animation at once when the queue was empty; a negative message time
    // becomes the length.
    void QueueAnimation(WalkAnimEntry entry);
    // The same with the animation looked up by name (none for an empty or unknown name).
    void QueueAnimation(float frameRate, const Velt::TString& textureName, float length,
        const Velt::TString& message, float messageTime, std::weak_ptr<GSActor> target);
    // Drops every queued timed animation without sending its message; the sprite keeps the
    // picture it shows.
    void ClearAnimationQueue() { m_animations.clear(); }

    // Walk animation slots 0 to 7 as a facing maps onto them (see the table in the .cpp);
    // other slots are ignored.
    void SetWalkAnimation(int slot, std::shared_ptr<Velt::TAnimatedTexture> animation);
    // Frames per world unit walked, and the horizontal mirror, for rate slots 0 to 7.
    void SetWalkRate(int slot, float framesPerUnit, bool mirror);
    void EnableWalkFrames(bool enable) { m_walkFramesEnabled = enable; }

    void SetSpeed(float velocity) { m_velocity = velocity; }
    float GetSpeed() const { return m_velocity; }
    int GetFacing() const { return m_facing; }
    Velt::TVec2 GetStepVector() const { return m_stepVector; }
    float GetStepDuration() const { return m_duration; }
    float GetWalkDistance() const { return m_frameTime; }
    const std::deque<PathStep>& GetPath() const { return m_path; }
    const std::deque<WalkAnimEntry>& GetAnimationQueue() const { return m_animations; }

private:
    // True while the front timed animation holds the walker.
    bool PlayTimedAnimation(float dt);
    void Walk(float dt);
    void ChangeFacing(int facing);
    // The world point of the walker's own tile; its sprite offset without a live tile.
    Velt::TVec2 OwnTilePosition() const;
    bool IsOnOwnTile(const PathStep& step) const;

    std::deque<PathStep> m_path;
    float m_velocity = 1.0f;
    Velt::TVec2 m_stepStart;
    Velt::TVec2 m_stepVector;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    float m_frameTime = 0.0f;
    int m_facing = kStandingFacing;
    std::shared_ptr<Velt::TAnimatedTexture> m_walkAnimations[kFacingCount];
    float m_walkRates[kFacingCount] = {};
    bool m_walkMirrors[kFacingCount] = {};
    std::deque<WalkAnimEntry> m_animations;
    int m_lastWalkFrame = -1;
    bool m_frameDirty = true;
    bool m_walkFramesEnabled = true;
};
