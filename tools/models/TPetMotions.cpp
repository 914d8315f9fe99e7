/*
 * Computes an animal's pose at any phase of a clip, from sines and eased blends between a few
 * fixed key poses. Pose picks the method for the clip; that method builds joint angles, often by
 * mixing key poses, adds small waves, and then places the body through the hips' shift. Floor
 * clips finish with the rig's Grounded, leaps add their height after it, and hanging or clinging
 * clips shift the hips so that a chosen point of the body lands where it should. Angles must be
 * set before this placing, since it is worked out from them. The constructor fixes the members,
 * including the solved sitting angle, so a pose depends on nothing but the motion and the phase.
 */
#include "tools/models/TPetMotions.h"

#include <algorithm>
#include <cmath>

namespace VeltTools {

using namespace VgArt;

namespace {

// Angles throughout are in radians; kTurn is one full circle.
constexpr float kPi = 3.14159265f;
constexpr float kTurn = 2.0f * kPi;

// The outer max and min pin values beyond either end, so an eased step holds its end value before
// and after its time span.
float Clamp01(float t)
{
    return std::min(1.0f, std::max(0.0f, t));
}

// 0 before from, 1 after to, an eased rise between.
float Ease(float from, float to, float t)
{
    // A smoothstep, whose slope is zero at both ends, so blends start and stop without a jerk.
    // From 0 to 0.3 at t = 0.15, x is 0.5 and the result 0.5; at t = 0.075, x is 0.25 and the
    // result about 0.16. The two limits must differ, or this divides by zero.
    const float x = Clamp01((t - from) / (to - from));
    return x * x * (3.0f - 2.0f * x);
}

// A wave of the given number of cycles over the clip, starting at its middle.
float Wave(float phase, float cycles, float offset = 0.0f)
{
    // The offset is counted in cycles, not radians: 0.25 starts at the crest and 0.5 runs opposite
    // to a wave without offset. A whole number of cycles brings the wave back to its first value
    // at phase 1, which a looping clip needs to close without a jump.
    return std::sin(kTurn * (cycles * phase + offset));
}

// Both legs of a pair bent alike.
void BendPair(TPetPose& pose, int leftBone, float bend)
{
    // Takes the left bone of a pair and relies on the bone order: the matching right bone lies two
    // places further on. It assigns and does not add, so it replaces an earlier bend, and per-leg
    // variations must come after it.
    pose[leftBone].bend = bend;
    pose[leftBone + 2].bend = bend;
}

// Both legs of a pair spread away from the body.
void SpreadPair(TPetPose& pose, int leftBone, float spread)
{
    // Opposite signs, since the same tilt on both sides would lean the two legs the same way
    // instead of parting them.
    pose[leftBone].tilt = -spread;
    pose[leftBone + 2].tilt = spread;
}

// One bit for each bone of the rump and hind legs, so that the sit solver can ask for the lowest
// point of these alone, leaving out the front paws and the tail.
const unsigned kRearBones = (1u << kHips) | (1u << kBackUpperL) | (1u << kBackLowerL) | (1u << kBackUpperR)
    | (1u << kBackLowerR);

} // namespace

// Keeps a reference to the rig, which must therefore outlive this object.
TPetMotions::TPetMotions(const TPetRig& rig, const TPoint3& drawPoint)
    : m_rig(rig),
      m_drawPoint(drawPoint),
      m_family(rig.Anatomy().Family()),
      m_height(rig.Anatomy().Joint(kHips).y),
      m_sitBend(0.0f)
{
    // Solved in the body, once the members that SitPose and the solver read are set. The rabbit
    // and the mouse keep zero, as Seated gives them poses that don't use the angle.
    if (m_family != TPetFamily::kRabbit && m_family != TPetFamily::kMouse)
        m_sitBend = SolveSitBend();
}

// Clip lengths in seconds. Since Wave counts cycles per clip, a change here also changes the speed
// of every wave in that clip: the two cycles of Jump's neighbours or of Pant would simply run
// faster or slower.
float TPetMotions::Seconds(TPetMotion motion) const
{
    const bool small = m_family == TPetFamily::kMouse;
    switch (motion) {
    case TPetMotion::kWalk:
        // The mouse takes the quickest stride, 0.45 s, the cat the slowest, 1 s, and the other
        // families 0.8 s.
        return small ? 0.45f : (m_family == TPetFamily::kCat ? 1.0f : 0.8f);
    case TPetMotion::kFlying:
    case TPetMotion::kOnMouseWalk:
    case TPetMotion::kPant:
        return 0.8f;
    case TPetMotion::kOnMousePaws:
    case TPetMotion::kLanding:
    case TPetMotion::kMouseToFall:
        return 1.0f;
    case TPetMotion::kJump:
        return 1.2f;
    case TPetMotion::kDragging:
    case TPetMotion::kStandUp:
        return 1.6f;
    case TPetMotion::kOnMouse:
    case TPetMotion::kOnWall:
    case TPetMotion::kPickUp:
    case TPetMotion::kLieDown:
    case TPetMotion::kRollover:
    case TPetMotion::kSharpenClaws:
    case TPetMotion::kSitScratch:
        return 2.0f;
    case TPetMotion::kSitUp:
    case TPetMotion::kOnBack:
    case TPetMotion::kSitDown:
    case TPetMotion::kSitPreen:
    case TPetMotion::kStretch:
        return 3.0f;
    case TPetMotion::kStand:
    case TPetMotion::kSitIdle:
        return 4.0f;
    }
    // Each listed motion returns above; this answers a value outside the enumeration.
    return 1.0f;
}

// Sends each motion to its method, passing the phase on unchecked, so callers keep it within 0 to
// 1. The rabbit's walk becomes a hop, and the three dangling clips share one method, told apart by
// the number.
TPetPose TPetMotions::Pose(TPetMotion motion, float phase) const
{
    switch (motion) {
    case TPetMotion::kStand:
        return Stand(phase);
    case TPetMotion::kWalk:
        return m_family == TPetFamily::kRabbit ? Hop(phase) : Walk(phase);
    case TPetMotion::kFlying:
        return Flying(phase);
    case TPetMotion::kOnBack:
        return OnBack(phase);
    case TPetMotion::kJump:
        return Jump(phase);
    case TPetMotion::kLanding:
        return Landing(phase);
    case TPetMotion::kLieDown:
        return LieDown(phase);
    case TPetMotion::kMouseToFall:
        return MouseToFall(phase);
    case TPetMotion::kOnMouse:
        return Dangle(phase, 0);
    case TPetMotion::kOnMousePaws:
        return Dangle(phase, 1);
    case TPetMotion::kOnMouseWalk:
        return Dangle(phase, 2);
    case TPetMotion::kOnWall:
        return OnWall(phase);
    case TPetMotion::kPickUp:
        return PickUp(phase);
    case TPetMotion::kRollover:
        return Rollover(phase);
    case TPetMotion::kSharpenClaws:
        return SharpenClaws(phase);
    case TPetMotion::kSitDown:
        return SitDown(phase);
    case TPetMotion::kSitIdle:
        return SitIdle(phase);
    case TPetMotion::kSitPreen:
        return SitPreen(phase);
    case TPetMotion::kStandUp:
        return StandUp(phase);
    case TPetMotion::kStretch:
        return Stretch(phase);
    case TPetMotion::kDragging:
        return Dragging(phase);
    case TPetMotion::kSitScratch:
        return SitScratch(phase);
    case TPetMotion::kPant:
        return Pant(phase);
    case TPetMotion::kSitUp:
        return SitUp(phase);
    }
    // A value outside the enumeration gets the default pose.
    return TPetPose();
}

// Adds to the pose instead of assigning, so a sit or a stand keeps its own angles underneath. Call
// it before Grounded. lookAmount scales the neck and head alone; breathing, tail and ear run at
// full strength. The ear wave rises three times a clip, and the phase test keeps the last rise,
// from about 0.67 to 0.83. The test switches at 0.6, where the wave is below zero and already cut
// off, so the ear doesn't jump.
void TPetMotions::AddIdleLife(TPetPose& pose, float phase, float lookAmount) const
{
    pose[kChest].shift.y += 0.012f * m_height * Wave(phase, 2.0f);
    pose[kNeck].turn += 0.35f * lookAmount * Wave(phase, 1.0f);
    pose[kHead].bend += 0.08f * lookAmount * Wave(phase, 2.0f, 0.25f);
    // Each tail bone follows the one before it by 0.15 of a cycle, so the sway travels towards the
    // tip.
    pose[kTail1].turn += 0.3f * Wave(phase, 1.0f, 0.1f);
    pose[kTail2].turn += 0.3f * Wave(phase, 1.0f, -0.05f);
    pose[kTail3].turn += 0.3f * Wave(phase, 1.0f, -0.2f);
    // One flick of the left ear.
    pose[kEarL].bend += 0.35f * std::max(0.0f, Wave(phase, 3.0f)) * (phase > 0.6f ? 1.0f : 0.0f);
}

TPetPose TPetMotions::Stand(float phase) const
{
    TPetPose pose;
    AddIdleLife(pose, phase, 1.0f);
    return m_rig.Grounded(pose);
}

// Built from sines of whole multiples of the stride angle, so phase 1 meets phase 0 and the clip
// loops.
TPetPose TPetMotions::Walk(float phase) const
{
    TPetPose pose;
    const float stride = kTurn * phase;
    // Diagonal legs swing together; each lifts its paw while it swings forward.
    const struct {
        // The upper bone of the leg; its lower bone must be the next one in the bone order.
        int bone;
        // In radians, unlike Wave's offsets: kPi puts a leg half a stride behind the other
        // diagonal pair.
        float offset;
        float swing;
        // The sign sets which way the lower leg folds, opposite for front and hind legs.
        float lift;
    } legs[4] = {{kFrontUpperL, 0.0f, 0.42f, -0.9f}, {kBackUpperR, 0.0f, 0.4f, 0.7f},
        {kFrontUpperR, kPi, 0.42f, -0.9f}, {kBackUpperL, kPi, 0.4f, 0.7f}};
    for (const auto& leg : legs) {
        pose[leg.bone].bend = leg.swing * std::sin(stride + leg.offset);
        // The cosine is positive just while the sine above is rising, so the lower leg folds
        // during one half of the swing and stays straight during the other.
        pose[leg.bone + 1].bend = leg.lift * std::max(0.0f, std::cos(stride + leg.offset));
    }
    // Twice the stride's rate, one nod for each diagonal pair's step; the neck takes a slightly
    // larger opposite bend to steady the head.
    pose[kChest].bend = 0.03f * std::sin(2.0f * stride);
    pose[kHips].tilt = 0.04f * std::sin(stride);
    pose[kNeck].bend = -0.04f * std::sin(2.0f * stride);
    pose[kTail1].turn = 0.2f * std::sin(stride);
    // Each further tail bone lags by 0.8 radians, about an eighth of a stride.
    pose[kTail2].turn = 0.25f * std::sin(stride - 0.8f);
    pose[kTail3].turn = 0.25f * std::sin(stride - 1.6f);
    return m_rig.Grounded(pose);
}

// One hop: rest to push-off by phase 0.3, push-off to reach by 0.7, and back to rest at 1. Each
// span starts from the pose the last one ended in, so the joints move without a break.
TPetPose TPetMotions::Hop(float phase) const
{
    TPetPose push;
    BendPair(push, kBackUpperL, -0.7f);
    BendPair(push, kBackLowerL, 0.9f);
    BendPair(push, kFrontUpperL, 0.8f);
    push[kHips].bend = 0.15f;
    TPetPose reach;
    BendPair(reach, kFrontUpperL, 0.2f);
    BendPair(reach, kBackUpperL, 0.55f);
    BendPair(reach, kBackLowerL, -0.5f);
    reach[kHips].bend = -0.12f;
    TPetPose pose;
    if (phase < 0.3f)
        pose = MixPoses(TPetPose(), push, Ease(0.0f, 0.3f, phase));
    else if (phase < 0.7f)
        pose = MixPoses(push, reach, Ease(0.3f, 0.7f, phase));
    else
        pose = MixPoses(reach, TPetPose(), Ease(0.7f, 1.0f, phase));
    pose[kEarL].bend = pose[kEarR].bend = 0.25f * std::sin(kPi * phase);
    // Off the floor from phase 0.15 to 0.8, highest at 0.475 with 0.45 of the hips' height. The
    // clamp holds the arc at its ends outside that span, where the sine would otherwise go on
    // below zero.
    const float lift = 0.45f * m_height * std::sin(kPi * Clamp01((phase - 0.15f) / 0.65f));
    return Lifted(m_rig.Grounded(pose), lift);
}

// Legs spread in the air, with no placing at all: each caller decides where the body goes.
TPetPose TPetMotions::FallPose() const
{
    TPetPose pose;
    BendPair(pose, kFrontUpperL, 0.7f);
    BendPair(pose, kFrontLowerL, -0.3f);
    BendPair(pose, kBackUpperL, -0.5f);
    BendPair(pose, kBackLowerL, 0.4f);
    SpreadPair(pose, kFrontUpperL, 0.35f);
    SpreadPair(pose, kBackUpperL, 0.35f);
    pose[kTail1].bend = -0.3f;
    pose[kEarL].bend = pose[kEarR].bend = 0.5f;
    pose[kNeck].bend = 0.2f;
    return pose;
}

TPetPose TPetMotions::Flying(float phase) const
{
    TPetPose pose = FallPose();
    // Replaces the fall pose's upper leg bends with wider ones, keeping its lower legs and its
    // spread.
    BendPair(pose, kFrontUpperL, 1.1f);
    BendPair(pose, kBackUpperL, -1.0f);
    const float flail = Wave(phase, 2.0f);
    // Left and right legs take opposite signs, so they kick in turn. The result is not grounded,
    // as the animal is in the air.
    pose[kFrontUpperL].bend += 0.15f * flail;
    pose[kFrontUpperR].bend -= 0.15f * flail;
    pose[kBackUpperL].bend -= 0.12f * flail;
    pose[kBackUpperR].bend += 0.12f * flail;
    pose[kTail2].bend = -0.3f + 0.2f * Wave(phase, 1.0f);
    return pose;
}

TPetPose TPetMotions::OnBack(float phase) const
{
    TPetPose pose;
    // Half a turn of the hips carries the whole body over, rocking by 0.12 radians, about 7
    // degrees, to each side.
    pose[kHips].tilt = kPi + 0.12f * Wave(phase, 1.0f);
    BendPair(pose, kFrontUpperL, 0.7f);
    BendPair(pose, kFrontLowerL, -1.1f);
    BendPair(pose, kBackUpperL, 0.6f);
    BendPair(pose, kBackLowerL, -0.8f);
    // Paws batting at the air, one after another.
    pose[kFrontUpperL].bend += 0.25f * Wave(phase, 3.0f);
    // The right leg runs half a cycle apart from the left, and each lower leg a fifth of a cycle
    // ahead of its own upper leg.
    pose[kFrontUpperR].bend += 0.25f * Wave(phase, 3.0f, 0.5f);
    pose[kFrontLowerL].bend += 0.3f * Wave(phase, 3.0f, 0.2f);
    pose[kFrontLowerR].bend += 0.3f * Wave(phase, 3.0f, 0.7f);
    pose[kNeck].bend = 0.35f;
    pose[kHead].tilt = -0.5f;
    pose[kTail1].bend = 0.6f;
    pose[kTail2].turn = 0.3f * Wave(phase, 1.0f);
    return m_rig.Grounded(pose);
}

// Upper and lower legs fold against each other, which shortens them. It is left ungrounded so that
// callers can blend it first and ground the result once.
TPetPose TPetMotions::CrouchPose() const
{
    TPetPose pose;
    BendPair(pose, kFrontUpperL, 0.35f);
    BendPair(pose, kFrontLowerL, -0.7f);
    BendPair(pose, kBackUpperL, 0.6f);
    BendPair(pose, kBackLowerL, -1.0f);
    pose[kChest].bend = -0.08f;
    pose[kEarL].bend = pose[kEarR].bend = 0.2f;
    return pose;
}

// Crouch, stretch, tuck, crouch again and stand, each blend starting at the pose the last one
// reached. Both ends are the default pose.
TPetPose TPetMotions::Jump(float phase) const
{
    TPetPose stretched;
    BendPair(stretched, kFrontUpperL, 0.9f);
    BendPair(stretched, kBackUpperL, -0.7f);
    BendPair(stretched, kBackLowerL, 0.2f);
    stretched[kHips].bend = 0.25f;
    stretched[kTail1].bend = -0.3f;
    TPetPose tucked = CrouchPose();
    tucked[kHips].bend = 0.1f;
    TPetPose pose;
    if (phase < 0.25f)
        pose = MixPoses(TPetPose(), CrouchPose(), Ease(0.0f, 0.25f, phase));
    else if (phase < 0.45f)
        pose = MixPoses(CrouchPose(), stretched, Ease(0.25f, 0.45f, phase));
    else if (phase < 0.7f)
        pose = MixPoses(stretched, tucked, Ease(0.45f, 0.7f, phase));
    else if (phase < 0.85f)
        pose = MixPoses(tucked, CrouchPose(), Ease(0.7f, 0.85f, phase));
    else
        pose = MixPoses(CrouchPose(), TPetPose(), Ease(0.85f, 1.0f, phase));
    // The leap lasts from phase 0.3 to 0.8 and peaks at 0.55 with 0.7 of the hips' height, so the
    // feet leave the floor partway through the stretch and return during the last crouch.
    const float lift = 0.7f * m_height * std::sin(kPi * Clamp01((phase - 0.3f) / 0.5f));
    return Lifted(m_rig.Grounded(pose), lift);
}

TPetPose TPetMotions::Landing(float phase) const
{
    TPetPose falling = FallPose();
    // Brings the legs more under the body than in the fall, ready to meet the floor.
    BendPair(falling, kBackUpperL, 0.1f);
    BendPair(falling, kFrontUpperL, 0.4f);
    TPetPose pose;
    if (phase < 0.3f)
        pose = falling;
    else if (phase < 0.5f)
        pose = MixPoses(falling, CrouchPose(), Ease(0.3f, 0.5f, phase));
    else
        pose = MixPoses(CrouchPose(), TPetPose(), Ease(0.5f, 0.95f, phase));
    // Starts 0.6 of the hips' height up and reaches the floor at phase 0.3, just when the crouch
    // begins; at 0.15 half of that height is left. The rise to standing ends at 0.95, so the last
    // moments are still.
    const float drop = 0.6f * m_height * (1.0f - Ease(0.0f, 0.3f, phase));
    return Lifted(m_rig.Grounded(pose), drop);
}

// Also the base of Rollover, which repeats the front leg angles 1.45 and 0.1; change them together
// or the legs will jump there.
TPetPose TPetMotions::LyingPose() const
{
    TPetPose pose;
    BendPair(pose, kFrontUpperL, 1.45f);
    BendPair(pose, kFrontLowerL, 0.1f);
    BendPair(pose, kBackUpperL, 1.3f);
    BendPair(pose, kBackLowerL, -2.5f);
    SpreadPair(pose, kBackUpperL, 0.25f);
    pose[kNeck].bend = 0.15f;
    pose[kTail1].bend = 1.0f;
    pose[kTail1].turn = 0.5f;
    pose[kTail2].turn = 0.6f;
    pose[kTail3].turn = 0.6f;
    return pose;
}

TPetPose TPetMotions::LieDown(float phase) const
{
    // Down by phase 0.35 and lying from then on, so this clip does not end in its first pose.
    // Breathing and the glance fade in after the blend, and their whole cycles bring them back to
    // zero at the end.
    TPetPose pose = MixPoses(TPetPose(), LyingPose(), Ease(0.0f, 0.35f, phase));
    pose[kChest].shift.y += 0.01f * m_height * Wave(phase, 2.0f) * Ease(0.35f, 0.5f, phase);
    pose[kNeck].turn += 0.25f * Wave(phase, 1.0f) * Ease(0.4f, 0.6f, phase);
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::HangPose() const
{
    // Held up by the scruff: the body hangs below the head, the belly and the face towards
    // the player, the legs and tail hanging down.
    TPetPose pose;
    // The half turn about the upright axis and the quarter turn of bend together stand the body on
    // end, facing the player. The neck and head then bend back the other way.
    pose[kHips].turn = kPi;
    pose[kHips].bend = 0.5f * kPi;
    BendPair(pose, kFrontUpperL, -1.1f);
    BendPair(pose, kFrontLowerL, 0.5f);
    BendPair(pose, kBackUpperL, -1.2f);
    BendPair(pose, kBackLowerL, -0.2f);
    SpreadPair(pose, kBackUpperL, 0.15f);
    pose[kTail1].bend = 1.0f;
    pose[kNeck].bend = -0.6f;
    pose[kHead].bend = -0.8f;
    pose[kEarL].bend = pose[kEarR].bend = 0.35f;
    return pose;
}

// Finds where the pose carries the scruff, then shifts the hips by the opposite amount, moving the
// whole body with them. With a hips' height of 1 and a scruff carried to (0.2, 1, 0), the shift
// changes by (-0.2, -1.03, 0), leaving the scruff 0.03 below the origin. Turning the hips, chest
// or neck afterwards would move it off again.
TPetPose TPetMotions::HungFromScruff(const TPetPose& pose) const
{
    const TPoint3 neck = m_rig.Anatomy().Joint(kNeck);
    const TPoint3 head = m_rig.Anatomy().Joint(kHead);
    // The scruff is taken midway between the neck and head joints, a little above them, in the
    // standing anatomy, and moves with the neck bone.
    const TPoint3 scruff = (neck + head) * 0.5f + TPoint3{0.0f, 0.15f * m_height, 0.0f};
    TPetPose hung = pose;
    hung[kHips].shift = hung[kHips].shift - m_rig.Place(pose, kNeck, scruff) - TPoint3{0.0f, 0.03f * m_height, 0.0f};
    return hung;
}

// Sets the angles first and hangs the body last, so that it swings about a scruff that stays
// still. paws chooses the legs' play: 1 paddles the front paws, 2 walks in the air, and any other
// value kicks the hind legs.
TPetPose TPetMotions::Dangle(float phase, int paws) const
{
    TPetPose pose = HangPose();
    pose[kHips].tilt = 0.1f * Wave(phase, 1.0f);
    pose[kTail1].turn = 0.3f * Wave(phase, 1.0f, 0.3f);
    pose[kTail2].turn = 0.3f * Wave(phase, 1.0f, 0.1f);
    if (paws == 1) {
        pose[kFrontUpperL].bend += 0.6f * Wave(phase, 2.0f);
        pose[kFrontUpperR].bend += 0.6f * Wave(phase, 2.0f, 0.5f);
        pose[kFrontLowerL].bend -= 0.4f * std::max(0.0f, Wave(phase, 2.0f, 0.25f));
        pose[kFrontLowerR].bend -= 0.4f * std::max(0.0f, Wave(phase, 2.0f, 0.75f));
    } else if (paws == 2) {
        // The same diagonal pairs as in Walk: front left with back right, front right with back
        // left.
        const float offsets[4] = {0.0f, 0.5f, 0.5f, 0.0f};
        const int bones[4] = {kFrontUpperL, kFrontUpperR, kBackUpperL, kBackUpperR};
        for (int leg = 0; leg < 4; ++leg) {
            pose[bones[leg]].bend += 0.45f * Wave(phase, 2.0f, offsets[leg]);
            // A quarter cycle ahead of the upper leg, so the lower leg bends while the upper one's
            // bend is growing.
            pose[bones[leg] + 1].bend += 0.4f * std::max(0.0f, Wave(phase, 2.0f, offsets[leg] + 0.25f));
        }
    } else {
        // A slow kick of the hind legs now and then.
        pose[kBackUpperL].bend += 0.3f * std::max(0.0f, Wave(phase, 1.0f));
        pose[kBackUpperR].bend += 0.3f * std::max(0.0f, Wave(phase, 1.0f, 0.1f));
        pose[kHead].turn = 0.25f * Wave(phase, 1.0f, 0.6f);
    }
    TPetPose hung = HungFromScruff(pose);
    // The lift is worked out from the plain hanging pose, without this phase's swing, so it is the
    // same all through the clip and adds no bobbing.
    hung[kHips].shift = hung[kHips].shift + DangleLift();
    return hung;
}

TPoint3 TPetMotions::DangleLift() const
{
    // A mouse dangles from the pointer by its scruff in the minigames, drawn at its scruff.
    if (m_family == TPetFamily::kMouse)
        return TPoint3{0.0f, 0.0f, 0.0f};
    // A shop pet let go where nothing takes it stays there still dangling, on a counter too:
    // hung by the scruff from its draw point, its body reached 14 to 66 px below that point,
    // under its bubble and hearts in the hand but far beneath them, and below its hit area,
    // off the hand. The hanging body's middle stands on the draw point instead, as on the wall.
    return m_drawPoint - m_rig.Middle(HungFromScruff(HangPose()));
}

TPetPose TPetMotions::MouseToFall(float phase) const
{
    const TPetPose hung = HungFromScruff(HangPose());
    TPetPose falling = FallPose();
    // The same half turn as in the hanging pose, so the blend does not spin the animal round as it
    // drops.
    falling[kHips].turn = kPi;
    // Measured from the hung position, so the fall covers 0.6 of the hips' height from there
    // instead of jumping to the floor.
    falling[kHips].shift = hung[kHips].shift - TPoint3{0.0f, 0.6f * m_height, 0.0f};
    TPetPose pose = MixPoses(hung, falling, Ease(0.15f, 0.7f, phase));
    // Fades in with the fall, and its three whole cycles return to zero at phase 1, where the pose
    // is exactly the falling one.
    const float flail = Wave(phase, 3.0f) * Ease(0.3f, 0.7f, phase);
    pose[kFrontUpperL].bend += 0.3f * flail;
    pose[kFrontUpperR].bend -= 0.3f * flail;
    return pose;
}

TPetPose TPetMotions::OnWall(float phase) const
{
    // The belly against the wall behind (-z), the head up, the legs spread and gripping.
    TPetPose pose;
    pose[kHips].turn = -0.5f * kPi;
    pose[kHips].bend = 0.5f * kPi;
    BendPair(pose, kFrontUpperL, 0.8f);
    BendPair(pose, kFrontLowerL, -0.5f);
    BendPair(pose, kBackUpperL, -0.5f);
    BendPair(pose, kBackLowerL, 0.4f);
    SpreadPair(pose, kFrontUpperL, 0.6f);
    SpreadPair(pose, kBackUpperL, 0.6f);
    pose[kTail1].bend = 0.9f;
    pose[kTail2].turn = 0.25f * Wave(phase, 1.0f);
    pose[kNeck].turn = 0.5f + 0.2f * Wave(phase, 1.0f, 0.25f);
    pose[kHead].turn = 0.5f;
    pose[kHead].bend = 0.2f;
    // Slipping a little and clawing back.
    const float slip = std::max(0.0f, Wave(phase, 1.0f));
    pose[kFrontUpperL].bend -= 0.2f * slip;
    pose[kFrontUpperR].bend -= 0.15f * slip;
    // The body's middle on the draw point, whatever way the wall turns the pet about its
    // upright axis.
    const TPoint3 middle = m_rig.Middle(pose);
    // Measured after the angles are final, then moved by the difference: a middle at height 0.5
    // with the draw point at 0.3 lowers the hips by 0.2. The slip comes on top, so it shows as a
    // real slide of up to 0.04 of the hips' height during the first half of the clip.
    pose[kHips].shift = pose[kHips].shift + m_drawPoint - middle + TPoint3{0.0f, -0.04f * m_height * slip, 0.0f};
    return pose;
}

TPetPose TPetMotions::PickUp(float phase) const
{
    TPetPose pose;
    BendPair(pose, kFrontUpperL, -0.25f);
    BendPair(pose, kFrontLowerL, 0.35f);
    BendPair(pose, kBackUpperL, 0.3f);
    BendPair(pose, kBackLowerL, -0.4f);
    pose[kHips].bend = -0.08f;
    pose[kTail1].bend = 0.8f;
    pose[kFrontUpperL].bend += 0.12f * Wave(phase, 1.0f);
    pose[kFrontUpperR].bend += 0.12f * Wave(phase, 1.0f, 0.3f);
    pose[kBackUpperL].bend += 0.1f * Wave(phase, 1.0f, 0.5f);
    pose[kBackUpperR].bend += 0.1f * Wave(phase, 1.0f, 0.8f);
    pose[kNeck].turn = 0.4f * Wave(phase, 1.0f);
    pose[kHead].bend = 0.1f;
    // Not grounded first: the height is added to the pose's own position, a quarter of the hips'
    // height plus a small bob.
    return Lifted(pose, 0.25f * m_height + 0.02f * m_height * Wave(phase, 2.0f));
}

TPetPose TPetMotions::Rollover(float phase) const
{
    TPetPose lying = LyingPose();
    // Clears the sideways curl of the lying tail before the body rolls over it.
    lying[kTail1] = lying[kTail2] = lying[kTail3] = TBoneAngles();
    lying[kTail1].bend = 0.9f;
    TPetPose pose;
    if (phase < 0.2f) {
        pose = MixPoses(TPetPose(), lying, Ease(0.0f, 0.2f, phase));
    } else if (phase < 0.8f) {
        pose = lying;
        // Ends at a full turn, which looks the same as the untilted lying pose that the last blend
        // starts from. Mixing from the tilted pose instead would unroll the animal again as it
        // gets up.
        pose[kHips].tilt = kTurn * Ease(0.2f, 0.8f, phase);
        // Legs tucked in while the back is down.
        const float tuck = std::sin(kPi * Clamp01((phase - 0.2f) / 0.6f));
        // The tuck is zero at both ends of the roll, matching the lying legs, and greatest at
        // phase 0.5, when the body is half way round: the upper leg is then at 0.85 and the lower
        // at -1.1.
        BendPair(pose, kFrontUpperL, 1.45f - 0.6f * tuck);
        BendPair(pose, kFrontLowerL, 0.1f - 1.2f * tuck);
    } else {
        pose = MixPoses(lying, TPetPose(), Ease(0.8f, 1.0f, phase));
    }
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::RearedPose() const
{
    TPetPose pose;
    pose[kHips].bend = 0.75f;
    BendPair(pose, kBackUpperL, -0.55f);
    BendPair(pose, kBackLowerL, -0.2f);
    pose[kChest].bend = 0.25f;
    BendPair(pose, kFrontUpperL, 1.2f);
    BendPair(pose, kFrontLowerL, -0.3f);
    pose[kNeck].bend = -0.5f;
    pose[kHead].bend = -0.3f;
    pose[kTail1].bend = 0.9f;
    return pose;
}

TPetPose TPetMotions::SharpenClaws(float phase) const
{
    // The product of a rise and a fall makes a plateau: up by phase 0.15, held, and down from
    // 0.85, so the clip starts and ends standing.
    TPetPose pose = MixPoses(TPetPose(), RearedPose(), Ease(0.0f, 0.15f, phase) * (1.0f - Ease(0.85f, 1.0f, phase)));
    // Raking fades out by phase 0.9, while the body is already coming down.
    const float rake = Ease(0.1f, 0.2f, phase) * (1.0f - Ease(0.8f, 0.9f, phase));
    pose[kFrontUpperL].bend -= 0.4f * rake * std::max(0.0f, Wave(phase, 4.0f));
    // Half a cycle apart and cut off below zero, so one paw rakes while the other rests, four
    // strokes each.
    pose[kFrontUpperR].bend -= 0.4f * rake * std::max(0.0f, Wave(phase, 4.0f, 0.5f));
    pose[kTail2].turn = 0.3f * Wave(phase, 1.0f);
    return m_rig.Grounded(pose);
}

// Builds a sit for a given hip angle, with the other joints made to follow it, so that
// SolveSitBend can vary this one number.
TPetPose TPetMotions::SitPose(float hipsBend) const
{
    TPetPose pose;
    pose[kHips].bend = hipsBend;
    // The spine curls up: the chest rises more than the hips turn.
    pose[kChest].bend = 0.6f * hipsBend;
    // Hips and chest together: a bend of 0.5 adds 0.3 at the chest, 0.8 in all. The front legs
    // take away the same 0.8 and so stay upright, and the neck and head share it between them,
    // 0.55 and 0.45, to keep the face level.
    const float upright = hipsBend * 1.6f;
    BendPair(pose, kFrontUpperL, -upright);
    // The thighs lie forward along the floor beside the rump, the hocks folded back under them.
    BendPair(pose, kBackUpperL, 1.5f - hipsBend);
    BendPair(pose, kBackLowerL, -2.85f);
    SpreadPair(pose, kBackUpperL, 0.25f);
    pose[kNeck].bend = -0.55f * upright;
    pose[kHead].bend = -0.45f * upright;
    if (m_family == TPetFamily::kSkunk || m_family == TPetFamily::kPug) {
        // A tail carried over the back stays up.
        pose[kTail1].bend = -0.8f * hipsBend;
        return pose;
    }
    pose[kTail1].bend = 1.3f - hipsBend;
    pose[kTail1].turn = 0.4f;
    pose[kTail2].turn = 0.5f;
    pose[kTail2].bend = 0.3f;
    pose[kTail3].turn = 0.5f;
    return pose;
}

// Bisects for the hip bend at which the front paw is level with the lowest point of the rump and
// hind legs.
float TPetMotions::SolveSitBend() const
{
    // Turning the hips further up raises the front paws against the rump.
    const TPoint3 paw = {m_rig.Anatomy().Joint(kFrontLowerL).x, 0.0f, m_rig.Anatomy().Joint(kFrontLowerL).z};
    const auto gap = [&](float bend) {
        const TPetPose pose = SitPose(bend);
        return m_rig.Place(pose, kFrontLowerL, paw).y - m_rig.LowestPoint(pose, kRearBones);
    };
    float low = 0.1f, high = 1.4f;
    // A paw above the rump means too much bend, so the upper limit comes down: the first try is
    // 0.75, and a positive gap leaves 0.1 to 0.75. Thirty halvings narrow the range to the limits
    // of a float. If the gap has no zero in the range, the answer settles at one end of it.
    for (int i = 0; i < 30; ++i) {
        const float middle = 0.5f * (low + high);
        (gap(middle) > 0.0f ? high : low) = middle;
    }
    return 0.5f * (low + high);
}

TPetPose TPetMotions::SitDown(float phase) const
{
    // From half sitting down into the sit, a rest there, and half up again to settle anew.
    const float raised = 0.4f * (1.0f - Ease(0.0f, 0.35f, phase)) + 0.4f * Ease(0.8f, 1.0f, phase);
    TPetPose pose = MixPoses(Seated(), TPetPose(), raised);
    pose[kChest].shift.y += 0.01f * m_height * Wave(phase, 2.0f);
    pose[kNeck].turn = 0.2f * Wave(phase, 1.0f);
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::SitIdle(float phase) const
{
    TPetPose pose = Seated();
    AddIdleLife(pose, phase, 1.0f);
    // Assigned after AddIdleLife, so it replaces that sway at the tail's base with a smaller one
    // about a curled position; the other tail bones keep theirs.
    pose[kTail1].turn = 0.4f + 0.15f * Wave(phase, 1.0f);
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::SitPreen(float phase) const
{
    TPetPose pose = Seated();
    // How far the paw is up; the leg, head and ear changes are scaled by it, so they fade in and
    // out together.
    const float raised = Ease(0.05f, 0.2f, phase) * (1.0f - Ease(0.75f, 0.9f, phase));
    // The same factor as in SitPose, so in that sit the leg starts from the angle it already had.
    const float upright = m_sitBend * 1.6f;
    // The left front paw comes up to the mouth and wipes over the face.
    pose[kFrontUpperL].bend = -upright + raised * (1.5f + 0.2f * Wave(phase, 3.0f));
    pose[kFrontLowerL].bend = -1.9f * raised;
    pose[kFrontUpperL].tilt = 0.25f * raised;
    // Six nods to the paw's three wipes, two for each.
    pose[kHead].bend += raised * (-0.35f + 0.12f * Wave(phase, 6.0f));
    pose[kHead].turn = 0.3f * raised;
    pose[kNeck].turn = 0.15f * raised;
    pose[kEarL].bend = 0.3f * raised;
    pose[kChest].shift.y += 0.01f * m_height * Wave(phase, 2.0f);
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::StandUp(float phase) const
{
    TPetPose pose = MixPoses(Seated(), TPetPose(), Ease(0.05f, 0.4f, phase));
    // The glance waits until the animal is up, while breathing and tail run from the first moment.
    AddIdleLife(pose, phase, Ease(0.4f, 0.6f, phase));
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::Stretch(float phase) const
{
    TPetPose bow;
    BendPair(bow, kFrontUpperL, 1.25f);
    BendPair(bow, kFrontLowerL, 0.1f);
    bow[kChest].bend = -0.3f;
    bow[kHips].bend = -0.12f;
    BendPair(bow, kBackUpperL, 0.12f);
    bow[kNeck].bend = 0.45f;
    bow[kTail1].bend = -0.4f;
    bow[kEarL].bend = bow[kEarR].bend = 0.3f;
    // Down by phase 0.35, held, and back up from 0.65 to 0.9, so the yawn below, which starts and
    // ends within the hold, falls while the bow is steady.
    const float amount = Ease(0.05f, 0.35f, phase) * (1.0f - Ease(0.65f, 0.9f, phase));
    TPetPose pose = MixPoses(TPetPose(), bow, amount);
    // A yawn at the bottom of the bow.
    pose[kHead].bend += 0.3f * Ease(0.35f, 0.45f, phase) * (1.0f - Ease(0.55f, 0.65f, phase));
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::Dragging(float phase) const
{
    TPetPose pose;
    BendPair(pose, kFrontUpperL, 0.55f);
    BendPair(pose, kFrontLowerL, 0.1f);
    BendPair(pose, kBackUpperL, 0.55f);
    BendPair(pose, kBackLowerL, -0.95f);
    pose[kHips].bend = -0.06f;
    pose[kChest].bend = -0.05f;
    pose[kNeck].bend = -0.35f;
    pose[kHead].turn = 0.3f * Wave(phase, 2.0f);
    pose[kHead].tilt = 0.12f * Wave(phase, 2.0f, 0.25f);
    pose[kTail1].bend = 0.6f;
    pose[kEarL].bend = pose[kEarR].bend = 0.45f;
    // Leaning back against the pull in small jerks.
    pose[kHips].shift.x = 0.03f * m_height * (1.0f + Wave(phase, 2.0f));
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::SitScratch(float phase) const
{
    TPetPose pose = Seated();
    // Scales each change below, so the clip begins and ends in the plain seat.
    const float raised = Ease(0.05f, 0.2f, phase) * (1.0f - Ease(0.8f, 0.95f, phase));
    pose[kBackUpperL].bend += raised * (2.1f - 1.2f);
    pose[kBackUpperL].tilt = -0.45f * raised;
    // Ten strokes in the two-second clip, five a second, about a raised lower leg.
    pose[kBackLowerL].bend += raised * (1.2f + 0.35f * Wave(phase, 10.0f));
    pose[kHead].tilt = 0.35f * raised;
    pose[kNeck].bend -= 0.15f * raised;
    pose[kEarL].bend = 0.4f * raised;
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::Pant(float phase) const
{
    TPetPose pose;
    // Four breaths in 0.8 s, five a second; the head nods at the same rate, a little ahead, and
    // the tail wags at half of it.
    pose[kChest].shift.y = 0.012f * m_height * Wave(phase, 4.0f);
    pose[kHead].bend = 0.12f + 0.05f * Wave(phase, 4.0f, 0.2f);
    pose[kNeck].turn = 0.15f * Wave(phase, 1.0f);
    pose[kTail1].turn = 0.5f * Wave(phase, 2.0f);
    pose[kTail2].turn = 0.4f * Wave(phase, 2.0f, -0.1f);
    pose[kTail1].bend = -0.3f;
    pose[kEarL].bend = pose[kEarR].bend = 0.2f;
    return m_rig.Grounded(pose);
}

TPetPose TPetMotions::UprightPose() const
{
    // On the haunches with the body upright, the front paws held up before the chest.
    TPetPose up;
    up[kHips].bend = 1.15f;
    // Written as the wanted angle less the hips' 1.15: the thighs end at 1.0 and, below, the front
    // legs at 0.7 whatever way the body leans, so these must change with the hips.
    BendPair(up, kBackUpperL, 1.0f - 1.15f);
    BendPair(up, kBackLowerL, -1.9f);
    BendPair(up, kFrontUpperL, -1.15f + 0.7f);
    BendPair(up, kFrontLowerL, -1.3f);
    up[kNeck].bend = -0.7f;
    up[kHead].bend = -0.4f;
    up[kTail1].bend = 1.0f;
    return up;
}

// Returns an ungrounded pose, because its callers still blend it or move single joints before
// grounding.
TPetPose TPetMotions::Seated() const
{
    if (m_family == TPetFamily::kMouse)
        return UprightPose();
    if (m_family == TPetFamily::kRabbit) {
        TPetPose crouched;
        BendPair(crouched, kFrontUpperL, 0.1f);
        BendPair(crouched, kBackUpperL, 0.35f);
        BendPair(crouched, kBackLowerL, -0.5f);
        crouched[kHips].bend = 0.05f;
        return crouched;
    }
    return SitPose(m_sitBend);
}

TPetPose TPetMotions::SitUp(float phase) const
{
    // For the mouse, whose seat is already the upright pose, this blend changes nothing and the
    // sniffing alone shows.
    const float amount = Ease(0.05f, 0.3f, phase) * (1.0f - Ease(0.75f, 0.95f, phase));
    TPetPose pose = MixPoses(Seated(), UprightPose(), amount);
    // Sniffing the air.
    pose[kHead].bend += 0.06f * amount * Wave(phase, 8.0f);
    pose[kNeck].turn = 0.3f * amount * Wave(phase, 1.0f, 0.25f);
    return m_rig.Grounded(pose);
}

// Works on a copy and adds to the hips' shift. Use it after Grounded, which would otherwise bring
// the body back down to the floor.
TPetPose TPetMotions::Lifted(const TPetPose& pose, float height) const
{
    TPetPose lifted = pose;
    lifted[kHips].shift.y += height;
    return lifted;
}

} // namespace VeltTools
