#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/WordList.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PathStep.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/pets/ServiceJob.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Velt {
class TModelInstance;
class TTexture;
} // namespace Velt

class Customer;
class FloorGridManager;
class GSActor;
class LevelWordReader;
class MouseObject;
class PaperAnimation;
class ParticleEffect;
class Station;
class TextPackage;

// One animal that a customer brings to the shop, whatever its kind: a clickable 3D model
// that carries the grooming services its owner wants (its wants, by service number), a
// health value kept between 0 and its maximum, a visit state, a speech bubble for the next
// want, weak links to the place it sits on and to its owner, and its own walking on a floor
// grid (a queue of path steps worked off one move at a time).
//
// States: 0 with its owner, 1 on a counter, 2 collected, 3 on a conveyor tray, 4 on a
// roundabout tray, 5 in a station, 6 on the dance floor, 7 in the roundabout's waiting line,
// 8 flying to a wall, 9 clinging to a wall, 10 loose (the starting state).
//
// Wants: a runner answers every want question as if it wanted nothing and counts as done,
// without setting the all-done flag; for any other pet the all-done flag, once set, stays
// set whatever is added later. Only services 0 to 7 count.
//
// Ownership: the pet list owns every pet through shared pointers; everything else refers to
// a pet weakly. The pet refers to its place and owner weakly; a link that no longer locks
// counts as absent. Failures are silent: an absent game object, game mode, asset or
// reference leaves the pet as it was. Main thread only.
class Cat : public MouseObject3D {
public:
    VG_DECLARE_CLASS(Cat);

    static constexpr int kStateWithOwner = 0;
    static constexpr int kStateOnCounter = 1;
    static constexpr int kStateCollected = 2;
    static constexpr int kStateOnConveyor = 3;
    static constexpr int kStateOnRoundabout = 4;
    static constexpr int kStateInStation = 5;
    static constexpr int kStateOnDanceFloor = 6;
    static constexpr int kStateInWaitingLine = 7;
    static constexpr int kStateFlyingToWall = 8;
    static constexpr int kStateOnWall = 9;
    static constexpr int kStateLoose = 10;

    // The facing directions on the screen: 0 up, then clockwise to 7 up-left.
    static constexpr int kFacingDown = 4;
    static constexpr int kFacingLeft = 6;

    // Loose, hover priority 6, occupant group 1, facing left, health 0 of 0, no wants, the
    // cat base model of the game's asset map, the bubble and the pop-ups made empty.
    Cat();
    ~Cat() override;

    // The player-visible text of the service's label; empty outside 0 to 8.
    static Velt::TString GetServiceLabel(int service);
    // The skin of the pet type from the game's textures; the plain cat skin for a number
    // without one of its own.
    static std::shared_ptr<Velt::TTexture> GetSkinTexture(int type);

    // "Cat_Nip" (cats only): 10 health without the pop-up and, one time in four, a happy
    // kitten sound. "Reset_Look": the next want becomes the shown one, with its icon and its
    // look. Other first words are ignored.
    void HandleMessage(Velt::TString message) override;
    // A pet is never written to a level file: appends nothing.
    virtual void Save(WordList& words);
    // Reads the pet record from the front of the list up to and including its "end".
    // Reads a pet record (CatRecordReader) from the front of the list.
    void SetDefinition(WordList& words) override;
    void ReadRecord(LevelWordReader& words);
    // Drops every queued step; the step given is not used.
    virtual void AbortPath(const PathStep& step);

    // ---- wants ----
    bool HasWant(int service) const;
    bool IsWantDone(int service) const;
    // Adds a want not yet done, unless the pet is a runner or wants it already.
    void AddWant(int service);
    // Marks a wanted service done; nothing for a runner or a service not wanted.
    void CompleteWant(int service);
    bool AreAllWantsDone();
    // The all-done flag itself (never set for a runner).
    bool IsAllDoneLatched() const { return m_allWantsDone; }
    // The first service 0 to 7 wanted and not done; kServiceNone when there is none.
    int FindNextWant() const;
    int GetCurrentWant() const { return m_currentWant; }

    // ---- health ----
    float GetHealth() const { return m_health; }
    float GetMaxHealth() const { return m_maxHealth; }
    // Health and maximum both become the value.
    void SetHealthAndMaximum(float health);
    // Kept between 0 and the maximum.
    void SetHealth(float health);
    // Kept between 0 and the maximum; show starts the heart pop-up above the pet.
    void AddHealth(float delta, bool show);
    // Health becomes the maximum.
    void RestoreFullHealth() { m_health = m_maxHealth; }
    // A station of the service has finished its job on the pet: when the reaction mask
    // names that service (and whether the station works without an employee), the pet
    // loses 1.25 health, 2.5 in hard mode.
    void ReactToStation(int service, bool stationWithoutEmployee);
    float GetHeartPopupTime() const { return m_heartPopupTimer; }

    // ---- what the pet is ----
    int GetPetType() const { return m_petType; }
    // Stores the number only; CatModelsByType dresses the pet as that kind.
    void SetPetType(int type) { m_petType = type; }
    int GetState() const { return m_state; }
    // A pet shown outside the shop (the start menu's belt): no overlay is drawn, and its
    // hover priority stays what its owner set instead of following the shop's carrying rule.
    void SetOverlayOff(bool off) { m_overlayOff = off; }
    bool IsOverlayOff() const { return m_overlayOff; }
    int GetStationReactions() const { return m_stationReactions; }
    void SetStationReactions(int mask) { m_stationReactions = mask; }
    int GetEmployeeReactions() const { return m_employeeReactions; }
    // Exactly 2 also gives the bubble its pink background.
    void SetEmployeeReactions(int mask);
    float GetDurability() const { return m_durability; }
    void SetDurability(float durability) { m_durability = durability; }
    Velt::TVec3 GetBaseOffset() const { return m_baseOffset; }
    void SetBaseOffset(const Velt::TVec3& offset) { m_baseOffset = offset; }
    // The index of the counter position the pet holds; the counter frees that index when the
    // pet leaves it. -1 for none.
    int GetCounterSlot() const { return m_counterSlot; }
    void SetCounterSlot(int slot) { m_counterSlot = slot; }
    bool IsRunner() const { return m_runner; }
    float GetRunnerCountdown() const { return m_runnerCountdown; }
    // Runner flag, 3 s countdown, and the runner's want icon: smelly for the skunk, teeth
    // for every other type.
    void MakeRunner();
    bool IsMarkedForRemoval() const { return m_remove; }
    // The pet list removes the pet at its next update.
    void MarkForRemoval() { m_remove = true; }

    // ---- links ----
    void SetOwner(const std::weak_ptr<Customer>& owner) { m_owner = owner; }
    bool HasOwner() const { return !m_owner.expired(); }
    // The object the pet sits on; empty when it has none or that object is gone.
    std::shared_ptr<GSActor> GetPlace() const { return m_place.lock(); }
    std::shared_ptr<Cat> SharedFromThis();

    // ---- looks ----
    // The model shown when no named animation plays.
    void SetRestModel(const std::shared_ptr<Velt::TModelInstance>& model) { m_restModel = model; }
    const std::shared_ptr<Velt::TModelInstance>& GetRestModel() const { return m_restModel; }
    const std::shared_ptr<MouseObject>& GetBubbleBackground() const { return m_bubbleBackground; }
    const std::shared_ptr<MouseObject>& GetWantIcon() const { return m_wantIcon; }
    // Where the want bubble (and the heart-loss animation in it) is drawn: 10 below the
    // draw position, or 10 above it while carried.
    Velt::TVec2 GetBubblePlace() const;
    // What the pet's want bubble and its row of hearts at full health cover around its draw
    // point while it is not carried, as their pictures are drawn (empty for a missing picture).
    Velt::TRect GetOverlayReach() const;
    // Puts on the look of a wanted service: the previous particles stop spawning; fleas for
    // shampoo, water droplets for drying, loose hair for brushing, none for any other number.
    // Start velocities accumulate: the droplet and hair looks add theirs to whatever the
    // emitter holds, and every hair look adds its rotation keys again. While the burrito is
    // done every call also swaps in a new instance of the wrapped model, in the kind's own
    // skin, on which the playing animation and every later one play (so the pet stays
    // wrapped), and queues "Idle"; a wrapped model the assets lack keeps the model shown.
    void StartServiceEffect(int service);

    // ---- model and overlay ----
    // Nothing while inactive. With its owner (state 0): only while the owner exists and its
    // reaction is done, so a pet being taken away shows and one being brought in does not.
    // In a station (state 5) whose job runs without an employee: nothing, it is inside the
    // machine. Otherwise the model.
    void Draw() override;
    // The 2D parts over the model, in this order: the particles, the speech bubble (the
    // heart-loss animation in it while that plays), the heart meter (none for a runner), the
    // work visuals of a station whose job runs, the cash text while shown and the heart
    // pop-up. Nothing while inactive or with its owner; in a station whose job runs only the
    // work visuals.
    void DrawOverlay() override;
    // One heart of the meter: full or empty, and its scale.
    struct HeartMark {
        bool full;
        float scale;
        bool operator==(const HeartMark& other) const { return full == other.full && scale == other.scale; }
    };
    static constexpr int kMaxHeartMarks = 64;
    // The health one heart of the meter stands for.
    static constexpr float kHealthPerHeart = 10.0f;
    // The meter, left to right: a full heart for every 10 health or part of 10, then an
    // empty one for every 10 missing. In the blink phase a full heart for 5 or less pulses;
    // at 10 health or less the full hearts show only in the blink phase, an empty one
    // standing in otherwise. Health below 0 counts as 0, and the row ends at kMaxHeartMarks,
    // so a pet that drains on or a record's huge health keeps a bounded row.
    static std::vector<HeartMark> GetHeartRow(float health, float maxHealth, bool blinkOn);
    void SetHeartBlinkOn(bool on) { m_heartBlinkOn = on; }
    void SetCashTextShown(bool shown) { m_cashTextShown = shown; }
    const std::shared_ptr<ParticleEffect>& GetParticles() const { return m_particles; }
    const std::shared_ptr<TextPackage>& GetHeartPopupText() const { return m_heartPopupText; }

    // ---- walking ----
    // Empties the step queue; the move vector becomes zero.
    void ClearPath();
    // Appends a step on the current grid and tile that waits the seconds.
    void QueueWait(float seconds);
    // A copy of the last queued step; a default step on the current grid and tile when the
    // queue is empty.
    PathStep GetLastPathStep() const;
    void QueueStep(const PathStep& step) { m_path.push_back(step); }
    const std::deque<PathStep>& GetPath() const { return m_path; }
    bool IsMoveDone() const { return m_moveElapsed >= m_moveDuration; }
    bool IsMoveFinished() const;
    bool IsIdle() const { return m_path.empty() && IsMoveFinished(); }
    // Turns the front step into the current move and takes its tile; the step stays queued.
    // False, nothing changed, for an empty queue or a tile the pet may not stand on.
    bool StartNextStep();
    // One frame of walking: advances the move, starts the next step when the move is done
    // (a blocked step drops the queue and waits 0.1 s on the current tile), then places and
    // turns the pet.
    void WalkStep(float dt);
    // Queues one step to a random free neighbour of the current tile (the engine's 15-bit
    // generator picks it); false, nothing queued, when none is free.
    bool Wander();
    // The pet's floor point along the current move; the draw position follows it.
    void UpdateMovePosition();
    // The rotation of the current facing; an unknown facing keeps the rotation.
    void ApplyFacing();
    void SetDirection(int direction);
    // The facing of the move vector; down while standing.
    void FaceMovement();
    int GetDirection() const { return m_direction; }
    Velt::TVec2 GetMoveStart() const { return m_moveStart; }
    Velt::TVec2 GetMoveVector() const { return m_moveVector; }
    float GetMoveElapsed() const { return m_moveElapsed; }
    float GetMoveDuration() const { return m_moveDuration; }
    Velt::TVec2 GetFloorPoint() const { return m_floorPoint; }
    // The draw offset of the pet from its position becomes the point.
    void SetFloorPoint(const Velt::TVec2& point);

    // ---- placement ----
    // The pet is put on a place (a counter, station, conveyor, the collection point, or its
    // owner) or, with an empty reference, let go of by its station. True when it stays (or
    // nothing happened); then the place becomes its place, unless it is at a wall. False when
    // it refused: a runner anywhere but "depository" (nothing changes); a cat scratching the
    // employee of a manned station and leaping at the wall, or bolting for the door. A cat
    // that would leap while the wall holds no room for it stays, as a calmed one does. The
    // caller sets the new state afterwards. Staying clears the pet's clips (not on the dance
    // floor); a pet already in a station or the roundabout's line sits again at once.
    bool PlaceOnStation(const std::weak_ptr<GSActor>& place);
    // Down on the floor at the tile, loose and walking (state 10): leaves its place first
    // (LeavePlace); a runner heading for a mark walks there again. A tile whose grid is gone
    // only stops the animations.
    void PlaceOnFloor(const TileRef& tile);
    // Gives back what holds it and leaves its place: its tray or the waiting line of a
    // conveyor, its position on a counter, a station that holds it (whose job for it stops).
    void LeavePlace();
    // Appends the steps toward the target, across grids over the level's bridges; never
    // clears the queue. A leg that cannot be searched ends the walk there, keeping the legs
    // before it; when nothing at all was appended the pet pauses 0.25 s instead and the
    // answer is false.
    bool WalkTo(const TileRef& target);
    // The roll of a placement: a draw of the platform's generator modulo the refusal chance
    // of the level played in hard mode (0 makes a cat refuse); 1 outside hard mode, after
    // the same draw.
    static int DrawRefusalRoll();

    // ---- visit states, payment and the per-frame step ----
    // The state field becomes the state first. 2 (collected): the owner is called to the
    // place ("target <place name>", "gotoCat") when both still exist, the pet turns to be
    // taken and plays "CustomerPickup", the payment starts rising as the cash text (not for
    // a runner), and the collected-pets count grows (rabbits of type 13 have their own).
    // 3 (on a tray) and 6 (on the dance floor): the tilt ends and one idle animation plays,
    // "Idle" for type 13 and for a wrapped pet not yet finished, otherwise one of five by
    // the platform's generator. 5 (in a station) and 7 (in the roundabout's line): it sits,
    // "Idle" for the same pets, without a draw. Any other state is only stored.
    void SetState(int state);
    // The cash the owner pays at the moment of asking: 9 for each service 0 to 7 done, the whole health up to
    // 10 (11 above that, nothing below 0), 2 for each of the upgrades 11 and 22, all times
    // 1.2 cut to whole cash in hard mode; a runner pays nothing.
    int GetPayment() const;
    // One frame of the pet's life: placement by state (following its owner or place,
    // walking the floor, flying or being pulled off the wall), hover priority, depth,
    // animations, the pop-ups and the cash text, the heart blink, fright at a runner nearby,
    // a runner's route or else the want bubble, leaving through the door (after which
    // nothing more happens this frame), the effects, the drain of health while it waits
    // (getting mad at 0), recovery on the dance floor and the easing of a carried tilt.
    void Update(float dt) override;
    // The flight to the wall spot: along a straight line, drawn inside the screen's margin
    // of 50 pixels; on arrival the pet clings to the wall. A flight without length lands at
    // once.
    void UpdateJump(float dt);
    bool IsCashTextShown() const { return m_cashTextShown; }
    float GetCashTextTime() const { return m_cashTextTimer; }
    const std::shared_ptr<TextPackage>& GetCashText() const { return m_cashText; }
    const std::shared_ptr<PaperAnimation>& GetHeartLossAnimation() const { return m_heartLoss; }
    bool IsHeartBlinkOn() const { return m_heartBlinkOn; }
    Velt::TVec2 GetHeartPopupPosition() const { return m_heartPopupPosition; }

    // ---- under the mouse ----
    // No grabbing a fleeing pet, one in its owner's arms, a collected one, one in a station,
    // on the belt, or on a station whose job runs.
    bool CapturesMouse() override;
    // What is drawn of the pet: never while its station works; otherwise its speech bubble
    // where and while it is drawn, then its hit rectangle cut at the top of its heart row.
    bool HitTest(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    // Whether the speech bubble is drawn now: not for a pet in its owner's arms, with its
    // overlay off or in a station at work, not for a fleeing pet, nor while a low pet's bubble
    // blinks off.
    bool ShowsBubble() const;
    // On the wall: starts pulling it off. Loose: nothing. Otherwise (unless a drop is in
    // progress in the running level) the pick-up pose and, sometimes, its animation; a pet
    // in a station without that animation sits on.
    void OnMouseDown(const Velt::TPoint& point) override;
    // While carried: hangs 5 pixels below the pointer and swings toward the horizontal
    // motion; a purely vertical move straightens it at once.
    void OnMouseMove(const Velt::TPoint& point) override;
    void OnMouseUp() override;
    // The draw depth (UpdateDepth).
    void Refresh() override;
    // While the player holds a pet or an employee every other pet gives way to what lies
    // under the hand (hover priority 20, else 6); a pet shown outside the shop keeps its own.
    void UpdateHoverPriority();
    // Leaves its place, keeping where it is drawn (a dance floor counts one pet fewer);
    // nothing for a runner.
    void DetachFromPlace();
    // Off the floor: no grid, tile (0, 0), no walk, no longer fleeing.
    void LiftOffFloor();
    // Plays its idle clip when it plays none: without a clip it has no model to draw.
    void KeepModelShown();
    // Flies from where it is drawn to the wall spot (state 8) for distance / 90 / speed
    // seconds; a speed that is not above 0 lands it at once.
    void ThrowToWall(int spot, float speed);
    // Clings to its wall spot (state 9) at the spot's rotation, remembering its scale.
    void StickToWall();
    // While being pulled: stretches; after 0.5 s it comes loose, carried, in state 10.
    void PullFromWall(float dt);
    // A clinging pet released before it came loose clings again at its old scale.
    void ReturnToWall();
    // Carried 1000, on the counter 700, with its owner 800, on the dance floor 600, at the
    // wall 900; on a place just in front of it (a tray pet no further back than its own
    // y); without a place its own y.
    void UpdateDepth();
    // A pet a ring station refuses flies to this spot plus the station's belt point.
    static constexpr int kStationWallSpotBase = 10;
    // The spot this pet takes when it is thrown at the wanted one: that spot or the nearest
    // one where it stands clear of every other pet of the level flying to or clinging at
    // the wall or hanging loose in the air (WallSpots::ChooseClear); WallSpots::kNone when
    // the wall holds no room.
    int FindClearWallSpot(int wanted) const;
    // Let go where nothing took it: loose, out of the hand, on no place and off the floor, it
    // stays in the air where it was let go (where it clung, when pulled off the wall).
    bool IsHangingLoose() const;

    bool IsCarried() const { return m_carried; }
    void SetCarried(bool carried) { m_carried = carried; }
    bool IsFleeing() const { return m_fleeing; }
    bool IsOnFloor() const { return m_onFloor; }
    int GetRunnerMark() const { return m_runnerMark; }
    void SetRunnerMark(int mark) { m_runnerMark = mark; }
    float GetTiltAmount() const { return m_tiltAmount; }
    Velt::TVec3 GetTiltTarget() const { return m_tiltTarget; }
    int GetWallSpot() const { return m_wallSpot; }
    Velt::TVec2 GetFlightStart() const { return m_flightStart; }
    Velt::TVec2 GetFlightTarget() const { return m_flightTarget; }
    float GetFlightDuration() const { return m_flightDuration; }
    float GetPullTimer() const { return m_pullTimer; }
    bool IsPulled() const { return m_pulled; }
    Velt::TVec3 GetSavedScale() const { return m_savedScale; }

private:
    void MakeBubble();
    void MakePopups();
    void ShowWantIcon(const Velt::TString& texture);
    void ShowHeartPopup();
    // A default step on the current grid and tile.
    PathStep StepHere() const;
    static float ClampHealth(float health, float maximum);
    std::weak_ptr<Cat> WeakSelf();
    // False, with nothing changed, when the wall holds no room for the pet.
    bool ScratchAndLeap(Station& station);
    void BoltForTheDoor(Station& station);
    void AcceptPlace(const std::shared_ptr<GSActor>& place);
    // One step for every tile of the path on the grid from the end of the queue to the
    // tile; false when there is none.
    bool AppendPathLeg(const std::shared_ptr<FloorGrid>& grid, int x, int y);
    bool GiveUpWalk(bool appendedAny);
    void ResumeRunnerRoute();
    bool ShowsPickUpAnimation();
    // Looks and overlay.
    void WearBurritoWrap();
    void StartParticleLook(int service);
    bool IsShownWithOwner() const;
    void DrawBubble(const Velt::TDrawSpec& spec);
    void DrawHeartMeter();

    // The steps of the per-frame update and what they share.
    // The owner as a shop actor: it receives the pet's orders ("target", "gotoCat",
    // "delete") and carries the pet while it is with it (state 0).
    std::shared_ptr<GSActor> LockOwnerActor() const;
    void PlaceHeartPopup();
    void UpdateHeartPopup(float dt);
    void PlaceByState(float dt);
    // Rabbits and pets wrapped before they are done keep to "Idle" where others rest in
    // varied poses.
    bool RestsOnIdleOnly();
    // In a station or in the roundabout's line: places where the pet waits sitting.
    bool IsHeldInPlace() const;
    // Without a clip the pet has no model to draw: a pet put where it waits held drops its
    // clips and sits (or idles, see above) until something else is queued.
    void SitWhereHeld();
    void UpdateCashText(float dt);
    void UpdateHeartLoss(float dt);
    void UpdateHeartBlink(float dt);
    bool IsFrightenedByRunner();
    bool IsOnBodyOrHearts(const Velt::TPoint& point) const;
    // The top of the heart row over the pet's point (its pictures stand 3 px over the row's
    // line, 20 px over the point, 6 px high); the tallest pose's head stays below it.
    static constexpr int kHeartRowTop = -27;
    void FollowRunnerRoute(float dt);
    void UpdateWantBubble();
    bool LeaveThroughDoor();
    void DrainWhileWaiting(float dt);
    void GetMad();
    void RecoverOnDanceFloor(float dt);
    void EaseTilt(float dt);
    // Down on the floor at the open tile nearest to where it is drawn at which it shows (its
    // paws on bare floor, most of it under no picture of a station or bought furniture) and
    // off to the door; false when no floor took it (it then stays where it was).
    bool HeadForTheDoor();
    // The open tile the pet sets off from when it heads for the door.
    TileRef DoorRunStart(const FloorGridManager& grids) const;
    // Frightened or mad: a sound, then down on the floor and off to the door, fleeing.
    void RunForTheDoor();
    void Land();

    std::deque<PathStep> m_path;
    float m_walkSpeed = 100.0f;
    Velt::TVec2 m_moveStart;
    Velt::TVec2 m_moveVector;
    float m_moveElapsed = 0.0f;
    float m_moveDuration = 0.0f;
    int m_direction = kFacingLeft;
    Velt::TVec3 m_baseOffset;
    int m_state = kStateLoose;
    int m_stationReactions = 0;
    int m_employeeReactions = 0;
    float m_durability = 0.0f;
    float m_health = 0.0f;
    float m_maxHealth = 0.0f;
    int m_petType = 0;
    std::weak_ptr<GSActor> m_place;
    std::weak_ptr<Customer> m_owner;
    int m_counterSlot = -1;
    bool m_onFloor = false;
    std::map<int, bool> m_wants;
    bool m_allWantsDone = false;
    std::shared_ptr<MouseObject> m_bubbleBackground;
    std::shared_ptr<MouseObject> m_wantIcon;
    int m_currentWant = kServiceNone;
    bool m_fleeing = false;
    bool m_runner = false;
    float m_runnerCountdown = 0.0f;
    int m_runnerMark = 0;
    Velt::TVec2 m_floorPoint;
    float m_heartBlinkTimer = 0.5f;
    bool m_heartBlinkOn = true;
    Velt::TVec2 m_lastPointer;
    Velt::TVec3 m_tiltTarget;
    float m_tiltAmount = 0.0f;
    std::shared_ptr<ParticleEffect> m_particles;
    Velt::TVec2 m_flightStart;
    Velt::TVec2 m_flightPoint;
    Velt::TVec2 m_flightTarget;
    float m_flightElapsed = 0.0f;
    float m_flightDuration = 0.0f;
    int m_wallSpot = 0;
    float m_pullTimer = 0.0f;
    bool m_pulled = false;
    Velt::TVec3 m_savedScale;
    std::shared_ptr<PaperAnimation> m_heartLoss;
    std::shared_ptr<TextPackage> m_cashText;
    float m_cashTextTimer = 3.0f;
    bool m_cashTextShown = false;
    std::shared_ptr<TextPackage> m_heartPopupText;
    std::shared_ptr<MouseObject> m_heartPopupIcon;
    float m_heartPopupTimer = 0.0f;
    Velt::TVec2 m_heartPopupPosition;
    bool m_remove = false;
    bool m_carried = false;
    bool m_overlayOff = false;
    std::shared_ptr<Velt::TModelInstance> m_restModel;
};
