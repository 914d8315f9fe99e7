#pragma once

#include "tools/models/TPetRig.h"

namespace VeltTools {

// The clips an animal can play; each animation file holds one.
enum class TPetMotion {
    kStand,         // standing, breathing, looking about, the tail swaying
    kWalk,          // one stride (the rabbit hops)
    kFlying,        // thrown through the air, legs spread
    kOnBack,        // lying on its back, paws in the air
    kJump,          // crouch, leap, land
    kLanding,       // falling onto its feet and absorbing the drop
    kLieDown,       // lying down and resting
    kMouseToFall,   // let go while dangling: it drops, legs out
    kOnMouse,       // dangling from the pointer by the scruff
    kOnMousePaws,   // dangling, paddling with the front paws
    kOnMouseWalk,   // dangling, walking in the air
    kOnWall,        // clinging to a wall, its back to the player
    kPickUp,        // held up in its owner's arms
    kRollover,      // rolling over once on the floor
    kSharpenClaws,  // reared up, raking its front claws
    kSitDown,       // settling into a sit
    kSitIdle,       // sitting, breathing, looking about
    kSitPreen,      // sitting, licking a paw and washing its face
    kStandUp,       // getting up from a sit
    kStretch,       // a long bow with the front legs stretched out
    kDragging,      // a dog braced against a pull, shaking its head
    kSitScratch,    // sitting, scratching behind the ear with a hind leg
    kPant,          // standing, panting with the tongue out, the tail wagging
    kSitUp,         // a rabbit rearing up on its hind legs to look about
};

// The poses of every clip for one family's skeleton: its length, whether it loops back to
// its first pose, and the pose at any point of it. Poses that stand on the floor are moved
// so the body touches it; the pet clinging to a wall has its body's middle on the point where
// the game draws it, so that it shows where the game takes clicks on it and points at it.
// Immutable; deterministic.
class TPetMotions {
public:
    // The draw point: where the game's draw point lies in the anatomy's space.
    explicit TPetMotions(const TPetRig& rig, const VgArt::TPoint3& drawPoint = {0.0f, 0.0f, 0.0f});

    float Seconds(TPetMotion motion) const;
    // The pose at phase 0 (the clip's start) to 1 (its end).
    TPetPose Pose(TPetMotion motion, float phase) const;

private:
    TPetPose Stand(float phase) const;
    TPetPose Walk(float phase) const;
    TPetPose Hop(float phase) const;
    TPetPose Flying(float phase) const;
    TPetPose OnBack(float phase) const;
    TPetPose Jump(float phase) const;
    TPetPose Landing(float phase) const;
    TPetPose LieDown(float phase) const;
    TPetPose MouseToFall(float phase) const;
    TPetPose Dangle(float phase, int paws) const;
    TPetPose OnWall(float phase) const;
    TPetPose PickUp(float phase) const;
    TPetPose Rollover(float phase) const;
    TPetPose SharpenClaws(float phase) const;
    TPetPose SitDown(float phase) const;
    TPetPose SitIdle(float phase) const;
    TPetPose SitPreen(float phase) const;
    TPetPose StandUp(float phase) const;
    TPetPose Stretch(float phase) const;
    TPetPose Dragging(float phase) const;
    TPetPose SitScratch(float phase) const;
    TPetPose Pant(float phase) const;
    TPetPose SitUp(float phase) const;

    // Key poses.
    TPetPose SitPose(float hipsBend) const;
    // How the family sits: cats, dogs and the skunk on their haunches, the rabbit crouched,
    // the mouse upright.
    TPetPose Seated() const;
    TPetPose UprightPose() const;
    TPetPose LyingPose() const;
    TPetPose CrouchPose() const;
    TPetPose HangPose() const;
    TPetPose FallPose() const;
    TPetPose RearedPose() const;
    // The hanging pose moved so the scruff is at the pointer (the origin).
    TPetPose HungFromScruff(const TPetPose& pose) const;
    // How far a dangling pet is moved from its scruff's hold to stand on its draw point.
    VgArt::TPoint3 DangleLift() const;
    // The pose lifted off the floor it stands on by height.
    TPetPose Lifted(const TPetPose& pose, float height) const;
    // The hips turn so far up in a sit that the front paws and the rump both touch the floor.
    float SolveSitBend() const;
    // Breathing, a glance about and a swaying tail over a pose.
    void AddIdleLife(TPetPose& pose, float phase, float lookAmount) const;

    const TPetRig& m_rig;
    VgArt::TPoint3 m_drawPoint;
    VgArt::TPetFamily m_family;
    // The height of the hips above the floor when standing: the family's scale.
    float m_height;
    float m_sitBend;
};

} // namespace VeltTools
