/*
 * Builds the animals out of hand-placed rounded shapes. A factory call runs one family builder,
 * which places joints, pushes blobs through the Add helpers and sets the eye and nose; the frame
 * is then measured from those blobs, and a tongue or towel is applied last. Blobs are kept in the
 * order they are pushed, and that order matters because a blob's blend melts it into the ones
 * before it. Paired parts are written once for the left side and mirrored in z. The bone table at
 * the top must match the order of TPetBone, since bones are used as plain indexes throughout.
 */
#include "tools/common/PetAnatomy.h"

#include <algorithm>

namespace VgArt {

namespace {

// One row of the skeleton table; the row's own position is the bone it describes.
struct TBoneEntry {
    const char* name;
    // Index of another row in the same table, or -1 for the root.
    int parent;
};

// Rows follow TPetBone exactly, because the lookups below index by bone value. A new bone needs
// its enumerator and its row at the same place: a row too few still compiles and leaves a null
// name with parent 0 at the end.
const TBoneEntry kBones[kPetBoneCount] = {
    {"Hips", -1},
    {"Chest", kHips},
    {"Neck", kChest},
    {"Head", kNeck},
    {"EarL", kHead},
    {"EarR", kHead},
    {"Tail1", kHips},
    {"Tail2", kTail1},
    {"Tail3", kTail2},
    {"FrontUpperL", kChest},
    {"FrontLowerL", kFrontUpperL},
    {"FrontUpperR", kChest},
    {"FrontLowerR", kFrontUpperR},
    {"BackUpperL", kHips},
    {"BackLowerL", kBackUpperL},
    {"BackUpperR", kHips},
    {"BackLowerR", kBackUpperR},
};

TPoint3 Mirror(const TPoint3& p)
{
    // The animal is symmetric about the plane z = 0, so negating z carries a left-side point to
    // the right side. The same holds for directions, which is why flatten axes go through here
    // too.
    return {p.x, p.y, -p.z};
}

// The part of the direction across the axis, as a unit vector.
TPoint3 Across(const TPoint3& direction, const TPoint3& axis)
{
    // Subtracting the projection on the axis leaves the part at right angles to it. For the cat's
    // ear, thin (1, 0, 1) and axis (0.015, 0.13, 0.035) give about (0.70, -0.26, 0.66). The
    // direction must not run along the axis, or nothing is left to normalise.
    const TPoint3 unitAxis = Normalized(axis);
    return Normalized(direction - unitAxis * Dot(direction, unitAxis));
}

// The box round the side view of the blobs that keep accepts.
template <typename Keep>
TPetFrame SideViewBox(const std::vector<TBlob>& blobs, Keep keep)
{
    // The limits start inside out so that the first accepted blob replaces all four. If keep
    // accepts none, the box is returned inside out, so callers need at least one match.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const TBlob& blob : blobs) {
        if (!keep(blob))
            continue;
        // Ellipsoids lie along the model's axes, so centre plus or minus radius is the exact
        // extent; z plays no part in a side view.
        if (blob.shape == TBlobShape::kEllipsoid) {
            left = std::min(left, blob.a.x - blob.radii.x);
            right = std::max(right, blob.a.x + blob.radii.x);
            bottom = std::min(bottom, blob.a.y - blob.radii.y);
            top = std::max(top, blob.a.y + blob.radii.y);
        } else {
            // A round cone lies within the hull of its two end spheres, so the ends alone fix the
            // box. Flattening is not counted: a squashed ear is measured at its full width, which
            // can only make the box larger.
            left = std::min({left, blob.a.x - blob.ra, blob.b.x - blob.rb});
            right = std::max({right, blob.a.x + blob.ra, blob.b.x + blob.rb});
            bottom = std::min({bottom, blob.a.y - blob.ra, blob.b.y - blob.rb});
            top = std::max({top, blob.a.y + blob.ra, blob.b.y + blob.rb});
        }
    }
    return {left, right, bottom, top};
}

} // namespace

// The bone must lie in 0 to kPetBoneCount - 1; the index is not checked.
const char* PetBoneName(int bone)
{
    return kBones[bone].name;
}

// Takes the same range as PetBoneName. Parents have lower indexes than their children, so a loop
// over rising bone values meets a parent first.
int PetBoneParent(int bone)
{
    return kBones[bone].parent;
}

// The order is fixed: the builder fills the blobs, FitFrame measures them, and AddTongue comes
// last because it needs the builder's nose, eye radius and tongue offsets.
TPetAnatomy TPetAnatomy::Of(TPetFamily family, bool withTongue)
{
    TPetAnatomy anatomy(family);
    // There is no default case, so a new family needs its own; without one there would be no blobs
    // and FitFrame would measure an inside-out box.
    switch (family) {
    case TPetFamily::kCat:
        anatomy.BuildCat();
        break;
    case TPetFamily::kDoberman:
        anatomy.BuildDoberman();
        break;
    case TPetFamily::kShepherd:
        anatomy.BuildShepherd();
        break;
    case TPetFamily::kPug:
        anatomy.BuildPug();
        break;
    case TPetFamily::kRabbit:
        anatomy.BuildRabbit();
        break;
    case TPetFamily::kSkunk:
        anatomy.BuildSkunk();
        break;
    case TPetFamily::kMouse:
        anatomy.BuildMouse();
        break;
    }
    // The frame covers the animal without its tongue, so that both share one skin.
    anatomy.FitFrame();
    if (withTongue)
        anatomy.AddTongue();
    return anatomy;
}

// Starts from the finished cat and swaps blobs afterwards. FitFrame is not run again, so the frame
// and the detail size remain the cat's, although the towel's outline differs from the body it
// replaces.
TPetAnatomy TPetAnatomy::CatInTowel()
{
    // The cat's own frame, so that its head keeps its place on the cat's skins.
    TPetAnatomy anatomy = Of(TPetFamily::kCat);
    anatomy.WrapInTowel();
    return anatomy;
}

// Maps a point linearly from the towel's side-view box to the chosen small area. The result is
// still in model space and has to go through Frame().U and V to become texture coordinates. It
// needs the box set by WrapInTowel, whose width and height are the divisors. The box's middle
// (0.0375, 0.225) lands on (-0.2725, 0.705) for kTowel.
TPoint3 TPetAnatomy::TowelTexel(TBlobRole part, const TPoint3& p) const
{
    // Any part other than kTowelHem takes the towel's area.
    const TPetFrame& area = part == TBlobRole::kTowelHem ? m_hemArea : m_towelArea;
    const float u = (p.x - m_towelBox.left) / (m_towelBox.right - m_towelBox.left);
    // Here v grows upwards from the bottom, unlike TPetFrame::V, because it is turned back into a
    // model height on the next line.
    const float v = (p.y - m_towelBox.bottom) / (m_towelBox.top - m_towelBox.bottom);
    return {area.left + u * (area.right - area.left), area.bottom + v * (area.top - area.bottom), p.z};
}

void TPetAnatomy::AddEllipsoid(TBlobRole role, int bone, TPoint3 centre, TPoint3 radii, float blend)
{
    // The initialiser follows the field order of TBlob. An ellipsoid has no second end, so b
    // repeats the centre and both cone radii are 0; flatten 1 leaves the shape as its radii give
    // it.
    m_blobs.push_back({role, bone, TBlobShape::kEllipsoid, centre, centre, 0, 0, radii, {1, 0, 0}, 1, blend});
}

void TPetAnatomy::AddCone(TBlobRole role, int bone, TPoint3 a, TPoint3 b, float ra, float rb, float blend)
{
    // The cone's size is in ra and rb, so radii stay zero. These cones are round; squashed ones
    // are pushed with their own axis by AddEarPair and AddTongue.
    m_blobs.push_back({role, bone, TBlobShape::kRoundCone, a, b, ra, rb, {0, 0, 0}, {1, 0, 0}, 1, blend});
}

// Role, radii, flatten and blend are shared by both sides; only the bone, the end points and the
// flatten axis change. The left blob is pushed first.
void TPetAnatomy::AddPair(const TBlob& left, int rightBone)
{
    m_blobs.push_back(left);
    TBlob right = left;
    right.bone = rightBone;
    right.a = Mirror(left.a);
    right.b = Mirror(left.b);
    // Without this the right ear would be thinned along the left ear's direction and the two would
    // not be mirror images.
    right.flattenAxis = Mirror(left.flattenAxis);
    m_blobs.push_back(right);
}

void TPetAnatomy::AddEarPair(
    TPoint3 base, TPoint3 tip, float baseRadius, float tipRadius, float flatten, TPoint3 thin, float blend)
{
    // Callers give thin only roughly, while a blob's flatten axis must be a unit vector across the
    // cone, so Across corrects it here.
    AddPair({TBlobRole::kEar, kEarL, TBlobShape::kRoundCone, base, tip, baseRadius, tipRadius, {0, 0, 0},
                Across(thin, tip - base), flatten, blend},
        kEarR);
    SetJoint(kEarL, base);
    SetJoint(kEarR, Mirror(base));
}

// upperBone must be kFrontUpperL or kBackUpperL. The enum's order supplies the rest: +1 is the
// left lower leg, +2 the right upper and +3 the right lower.
void TPetAnatomy::AddLegPair(int upperBone, TPoint3 top, TPoint3 knee, TPoint3 foot, float upperRadius,
    float kneeRadius, float footRadius, TPoint3 pawRadii, float side)
{
    // The z values passed in are overwritten, which is why the builders write 0 there; side alone
    // sets the distance from the middle.
    top.z = knee.z = foot.z = side;
    const TPoint3 none = {0, 0, 0};
    const TPoint3 across = {1, 0, 0};
    // The blend grows with the thigh: a radius of 0.04 gives 0.035, the cat's front leg at 0.05
    // gives about 0.044 and the mouse's at 0.018 about 0.016, so small legs do not dissolve into
    // the body.
    AddPair({TBlobRole::kUpperLeg, upperBone, TBlobShape::kRoundCone, top, knee, upperRadius, kneeRadius, none,
                across, 1, 0.035f * upperRadius / 0.04f},
        upperBone + 2);
    // Starts at the knee with the radius the upper part ended with, so the two parts meet without
    // a step.
    AddPair({TBlobRole::kLowerLeg, upperBone + 1, TBlobShape::kRoundCone, knee, foot, kneeRadius, footRadius,
                none, across, 1, 0.01f},
        upperBone + 3);
    // The centre's height equals the vertical radius, so the paw just touches the floor, and it
    // sits 0.3 of its length radius ahead of the foot, towards -x. The cat's front paw: x = -0.145
    // - 0.3 * 0.05 = -0.16, y = 0.034. Paws have no bone of their own and follow the lower leg.
    const TPoint3 paw = {foot.x - 0.3f * pawRadii.x, pawRadii.y, side};
    AddPair({TBlobRole::kPaw, upperBone + 1, TBlobShape::kEllipsoid, paw, paw, 0, 0, pawRadii, across, 1,
                0.4f * footRadius},
        upperBone + 3);
    SetJoint(upperBone, top);
    SetJoint(upperBone + 1, knee);
    SetJoint(upperBone + 2, Mirror(top));
    SetJoint(upperBone + 3, Mirror(knee));
}

// Must run after the builder and before the tongue or towel. For the cat the box is 0.831 wide and
// 0.778 high, giving a margin of about 0.033 and a detail size of about 0.042.
void TPetAnatomy::FitFrame()
{
    const TPetFrame box = SideViewBox(m_blobs, [](const TBlob&) { return true; });
    // The margin is 4% of the larger side, height being counted from the floor. That makes it at
    // least 0.04 / 1.08 = 0.037 of the frame each way, more than kRimPatch, so the outline square
    // stays clear of the parts; keep this in mind before lowering the factor.
    const float margin = 0.04f * std::max(box.right - box.left, box.top);
    // The bottom is taken from the floor and not from the box, so y = 0 lies exactly one margin
    // above the picture's lower edge.
    m_frame = {box.left - margin, box.right + margin, -margin, box.top + margin};
    m_detailSize = (box.right - box.left) / 20.0f;
}

// A tongue from inside the mouth, hanging over the lower lip, its flat sides turned out.
void TPetAnatomy::AddTongue()
{
    // The eye radius stands for the size of the face: 0.025 gives 1, the Doberman's 0.026 gives
    // 1.04 and the pug's 0.03 gives 1.2. Offsets, radii and blend all scale with it.
    const float size = m_eyeRadius / 0.025f;
    const TPoint3 root = m_nose + m_tongueRoot * size;
    const TPoint3 tip = m_nose + m_tongueTip * size;
    // Nose and offsets have z = 0, so the cone lies in the middle plane and the z axis is already
    // across it; Across is not needed. The thickness from side to side is 0.45 of the width.
    m_blobs.push_back({TBlobRole::kTongue, kHead, TBlobShape::kRoundCone, root, tip, 0.03f * size, 0.036f * size,
        {0, 0, 0}, {0, 0, 1}, 0.45f, 0.008f * size});
}

// The other builders follow the same pattern: joints, body, head, ears, tail, legs, then the face
// marks. Each sets seven joints itself; those of the ears and legs come from AddEarPair and
// AddLegPair. A joint nobody sets would stay at the origin.
void TPetAnatomy::BuildCat()
{
    SetJoint(kHips, {0.1f, 0.36f, 0});
    SetJoint(kChest, {-0.1f, 0.37f, 0});
    SetJoint(kNeck, {-0.2f, 0.43f, 0});
    SetJoint(kHead, {-0.27f, 0.53f, 0});
    SetJoint(kTail1, {0.25f, 0.39f, 0});
    SetJoint(kTail2, {0.32f, 0.47f, 0});
    SetJoint(kTail3, {0.35f, 0.58f, 0});
    // The first blob has blend 0, as there is nothing before it to melt into.
    AddEllipsoid(TBlobRole::kBody, kHips, {0.1f, 0.36f, 0}, {0.17f, 0.13f, 0.115f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.1f, 0.38f, 0}, {0.15f, 0.135f, 0.115f}, 0.06f);
    AddCone(TBlobRole::kNeck, kNeck, {-0.18f, 0.42f, 0}, {-0.25f, 0.5f, 0}, 0.085f, 0.08f, 0.04f);
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.29f, 0.56f, 0}, {0.125f, 0.115f, 0.13f}, 0.04f);
    AddEllipsoid(TBlobRole::kMuzzle, kHead, {-0.385f, 0.515f, 0}, {0.06f, 0.05f, 0.07f}, 0.03f);
    AddEarPair({-0.28f, 0.64f, 0.065f}, {-0.265f, 0.77f, 0.1f}, 0.058f, 0.008f, 0.5f, {1, 0, 1}, 0.02f);
    AddCone(TBlobRole::kTail, kTail1, {0.24f, 0.39f, 0}, {0.32f, 0.47f, 0}, 0.04f, 0.038f, 0.03f);
    // Each tail cone begins at its bone's joint, with the end point and radius of the cone before
    // it, so the tail has no gap or step where it bends.
    AddCone(TBlobRole::kTail, kTail2, {0.32f, 0.47f, 0}, {0.35f, 0.58f, 0}, 0.038f, 0.036f, 0.01f);
    AddCone(TBlobRole::kTail, kTail3, {0.35f, 0.58f, 0}, {0.33f, 0.69f, 0}, 0.036f, 0.032f, 0.01f);
    AddLegPair(kFrontUpperL, {-0.13f, 0.33f, 0}, {-0.14f, 0.17f, 0}, {-0.145f, 0.036f, 0}, 0.05f, 0.041f, 0.037f,
        {0.05f, 0.034f, 0.044f}, 0.066f);
    AddLegPair(kBackUpperL, {0.16f, 0.33f, 0}, {0.2f, 0.17f, 0}, {0.17f, 0.036f, 0}, 0.062f, 0.042f, 0.037f,
        {0.05f, 0.034f, 0.044f}, 0.066f);
    // Given for the left side, hence the positive z.
    m_eye = {-0.36f, 0.575f, 0.08f};
    m_eyeRadius = 0.026f;
    // The nose's x is the front of the muzzle: -0.385 - 0.06 = -0.445. Move the two together,
    // since the tongue is also placed from the nose.
    m_nose = {-0.445f, 0.53f, 0};
}

// The head, neck and ears stay; the body, legs and tail go into a roll lying on the floor,
// the head coming out of its front end over a thicker hem.
void TPetAnatomy::WrapInTowel()
{
    // The blobs that stay keep their order. Joints are not touched, so the leg and tail bones
    // remain in the skeleton with no blobs following them.
    m_blobs.erase(std::remove_if(m_blobs.begin(), m_blobs.end(),
                      [](const TBlob& blob) {
                          return blob.role != TBlobRole::kHead && blob.role != TBlobRole::kMuzzle
                              && blob.role != TBlobRole::kEar && blob.role != TBlobRole::kNeck;
                      }),
        m_blobs.end());
    AddCone(TBlobRole::kTowel, kChest, {-0.12f, 0.22f, 0}, {0.03f, 0.22f, 0}, 0.18f, 0.185f, 0.05f);
    // Shares its front end (0.03, 0.22) and radius 0.185 with the chest's cone, so the roll is
    // continuous where the two bones meet.
    AddCone(TBlobRole::kTowel, kHips, {0.03f, 0.22f, 0}, {0.2f, 0.215f, 0}, 0.185f, 0.175f, 0.04f);
    // The hem round the neck and the edge of the towel's last turn, standing a little proud.
    AddEllipsoid(TBlobRole::kTowelHem, kChest, {-0.13f, 0.225f, 0}, {0.06f, 0.215f, 0.215f}, 0.015f);
    // The radius of 0.2 stands about 0.02 above the roll, which is roughly 0.18 thick at this
    // point.
    AddEllipsoid(TBlobRole::kTowelHem, kHips, {0.12f, 0.22f, 0}, {0.045f, 0.2f, 0.2f}, 0.015f);
    // Measured after the last towel blob is pushed, so that TowelTexel keeps u and v within 0 to
    // 1. The result is x from -0.30 to 0.375 and y from 0.01 to 0.44.
    m_towelBox = SideViewBox(m_blobs, [](const TBlob& blob) {
        return blob.role == TBlobRole::kTowel || blob.role == TBlobRole::kTowelHem;
    });
    // Inside the left ear, above the head (a calico's brow patch reaches it: an orange towel);
    // and low on the side between the legs, below a tabby's stripes and its legs' rings.
    m_towelArea = {-0.278f, -0.267f, 0.693f, 0.717f};
    // Both areas are places on the unwrapped cat, so they must move with BuildCat's shapes. The
    // ear area starts at 0.693, above the head's top at 0.56 + 0.115 = 0.675; this one ends at
    // 0.09, just ahead of the hind leg's upper end at 0.16 - 0.062 = 0.098.
    m_hemArea = {0.0f, 0.09f, 0.265f, 0.295f};
}

void TPetAnatomy::BuildDoberman()
{
    SetJoint(kHips, {0.2f, 0.55f, 0});
    SetJoint(kChest, {-0.15f, 0.57f, 0});
    SetJoint(kNeck, {-0.28f, 0.64f, 0});
    SetJoint(kHead, {-0.37f, 0.78f, 0});
    SetJoint(kTail1, {0.36f, 0.6f, 0});
    // The last two tail joints are set although the tail is a single cone on kTail1: the skeleton
    // is the same for all families.
    SetJoint(kTail2, {0.42f, 0.66f, 0});
    SetJoint(kTail3, {0.45f, 0.69f, 0});
    AddEllipsoid(TBlobRole::kBody, kHips, {0.17f, 0.55f, 0}, {0.2f, 0.145f, 0.13f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.13f, 0.56f, 0}, {0.21f, 0.18f, 0.145f}, 0.08f);
    AddCone(TBlobRole::kNeck, kNeck, {-0.26f, 0.62f, 0}, {-0.37f, 0.78f, 0}, 0.1f, 0.085f, 0.05f);
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.41f, 0.82f, 0}, {0.13f, 0.105f, 0.1f}, 0.04f);
    // A cone makes the long snout, and the nose lies at its rounded end: -0.62 - 0.05 = -0.67.
    AddCone(TBlobRole::kMuzzle, kHead, {-0.47f, 0.79f, 0}, {-0.62f, 0.755f, 0}, 0.075f, 0.05f, 0.04f);
    AddEarPair({-0.4f, 0.9f, 0.06f}, {-0.38f, 1.06f, 0.09f}, 0.055f, 0.01f, 0.5f, {1, 0, 1}, 0.02f);
    AddCone(TBlobRole::kTail, kTail1, {0.35f, 0.6f, 0}, {0.43f, 0.68f, 0}, 0.04f, 0.032f, 0.03f);
    AddLegPair(kFrontUpperL, {-0.18f, 0.52f, 0}, {-0.19f, 0.27f, 0}, {-0.2f, 0.048f, 0}, 0.068f, 0.05f, 0.043f,
        {0.062f, 0.04f, 0.052f}, 0.085f);
    AddLegPair(kBackUpperL, {0.24f, 0.52f, 0}, {0.3f, 0.29f, 0}, {0.25f, 0.048f, 0}, 0.088f, 0.05f, 0.043f,
        {0.062f, 0.04f, 0.052f}, 0.085f);
    m_eye = {-0.47f, 0.845f, 0.075f};
    m_eyeRadius = 0.026f;
    m_nose = {-0.67f, 0.765f, 0};
}

void TPetAnatomy::BuildShepherd()
{
    SetJoint(kHips, {0.22f, 0.52f, 0});
    SetJoint(kChest, {-0.15f, 0.57f, 0});
    SetJoint(kNeck, {-0.28f, 0.64f, 0});
    SetJoint(kHead, {-0.38f, 0.77f, 0});
    SetJoint(kTail1, {0.4f, 0.56f, 0});
    SetJoint(kTail2, {0.5f, 0.43f, 0});
    SetJoint(kTail3, {0.54f, 0.29f, 0});
    AddEllipsoid(TBlobRole::kBody, kHips, {0.19f, 0.52f, 0}, {0.22f, 0.16f, 0.15f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.12f, 0.56f, 0}, {0.23f, 0.19f, 0.16f}, 0.08f);
    AddCone(TBlobRole::kNeck, kNeck, {-0.26f, 0.62f, 0}, {-0.38f, 0.77f, 0}, 0.13f, 0.1f, 0.05f);
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.42f, 0.8f, 0}, {0.135f, 0.11f, 0.105f}, 0.04f);
    AddCone(TBlobRole::kMuzzle, kHead, {-0.49f, 0.775f, 0}, {-0.65f, 0.745f, 0}, 0.078f, 0.05f, 0.04f);
    AddEarPair({-0.41f, 0.89f, 0.065f}, {-0.39f, 1.07f, 0.1f}, 0.064f, 0.012f, 0.5f, {1, 0, 1}, 0.02f);
    // The tail hangs: its cones run down from 0.57 to 0.18, thickest at the first bend.
    AddCone(TBlobRole::kTail, kTail1, {0.39f, 0.57f, 0}, {0.5f, 0.43f, 0}, 0.06f, 0.075f, 0.04f);
    AddCone(TBlobRole::kTail, kTail2, {0.5f, 0.43f, 0}, {0.54f, 0.29f, 0}, 0.075f, 0.068f, 0.02f);
    AddCone(TBlobRole::kTail, kTail3, {0.54f, 0.29f, 0}, {0.53f, 0.18f, 0}, 0.068f, 0.04f, 0.02f);
    AddLegPair(kFrontUpperL, {-0.18f, 0.52f, 0}, {-0.18f, 0.27f, 0}, {-0.2f, 0.05f, 0}, 0.07f, 0.052f, 0.045f,
        {0.066f, 0.042f, 0.054f}, 0.09f);
    AddLegPair(kBackUpperL, {0.26f, 0.5f, 0}, {0.34f, 0.28f, 0}, {0.28f, 0.05f, 0}, 0.095f, 0.052f, 0.045f,
        {0.066f, 0.042f, 0.054f}, 0.09f);
    m_eye = {-0.475f, 0.83f, 0.08f};
    m_eyeRadius = 0.027f;
    m_nose = {-0.7f, 0.755f, 0};
}

void TPetAnatomy::BuildPug()
{
    SetJoint(kHips, {0.14f, 0.35f, 0});
    SetJoint(kChest, {-0.1f, 0.36f, 0});
    SetJoint(kNeck, {-0.2f, 0.42f, 0});
    SetJoint(kHead, {-0.26f, 0.52f, 0});
    SetJoint(kTail1, {0.28f, 0.42f, 0});
    SetJoint(kTail2, {0.32f, 0.5f, 0});
    SetJoint(kTail3, {0.28f, 0.56f, 0});
    AddEllipsoid(TBlobRole::kBody, kHips, {0.12f, 0.35f, 0}, {0.17f, 0.145f, 0.145f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.08f, 0.36f, 0}, {0.17f, 0.16f, 0.155f}, 0.07f);
    AddCone(TBlobRole::kNeck, kNeck, {-0.18f, 0.42f, 0}, {-0.25f, 0.5f, 0}, 0.11f, 0.1f, 0.05f);
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.29f, 0.55f, 0}, {0.13f, 0.13f, 0.14f}, 0.04f);
    AddEllipsoid(TBlobRole::kMuzzle, kHead, {-0.385f, 0.51f, 0}, {0.055f, 0.06f, 0.085f}, 0.03f);
    // Small flaps folded forward and down.
    AddEarPair({-0.26f, 0.65f, 0.09f}, {-0.33f, 0.61f, 0.14f}, 0.042f, 0.034f, 0.35f, {0, 0.6f, 1}, 0.015f);
    // The tail curls over the hips.
    AddCone(TBlobRole::kTail, kTail1, {0.27f, 0.42f, 0}, {0.32f, 0.5f, 0}, 0.04f, 0.038f, 0.03f);
    AddCone(TBlobRole::kTail, kTail2, {0.32f, 0.5f, 0}, {0.28f, 0.56f, 0}, 0.038f, 0.035f, 0.01f);
    // The last cone heads forward and down again, which closes the curl.
    AddCone(TBlobRole::kTail, kTail3, {0.28f, 0.56f, 0}, {0.23f, 0.52f, 0}, 0.035f, 0.028f, 0.01f);
    AddLegPair(kFrontUpperL, {-0.13f, 0.3f, 0}, {-0.13f, 0.16f, 0}, {-0.14f, 0.038f, 0}, 0.052f, 0.044f, 0.04f,
        {0.05f, 0.034f, 0.044f}, 0.09f);
    AddLegPair(kBackUpperL, {0.17f, 0.3f, 0}, {0.2f, 0.16f, 0}, {0.17f, 0.038f, 0}, 0.062f, 0.044f, 0.04f,
        {0.05f, 0.034f, 0.044f}, 0.09f);
    m_eye = {-0.38f, 0.585f, 0.085f};
    m_eyeRadius = 0.03f;
    m_nose = {-0.44f, 0.525f, 0};
    // From the flat face's front, clear of the round head.
    m_tongueRoot = {0.025f, -0.04f, 0};
    // AddTongue scales these by 1.2 for the pug, so the tip hangs straight below the nose at y =
    // 0.525 - 0.12 = 0.405.
    m_tongueTip = {0.0f, -0.1f, 0};
}

void TPetAnatomy::BuildRabbit()
{
    SetJoint(kHips, {0.08f, 0.24f, 0});
    SetJoint(kChest, {-0.09f, 0.23f, 0});
    SetJoint(kNeck, {-0.16f, 0.28f, 0});
    SetJoint(kHead, {-0.2f, 0.35f, 0});
    SetJoint(kTail1, {0.23f, 0.27f, 0});
    SetJoint(kTail2, {0.27f, 0.28f, 0});
    SetJoint(kTail3, {0.29f, 0.29f, 0});
    AddEllipsoid(TBlobRole::kBody, kHips, {0.07f, 0.23f, 0}, {0.17f, 0.165f, 0.15f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.1f, 0.22f, 0}, {0.125f, 0.13f, 0.115f}, 0.06f);
    AddCone(TBlobRole::kNeck, kNeck, {-0.14f, 0.27f, 0}, {-0.2f, 0.35f, 0}, 0.085f, 0.08f, 0.04f);
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.24f, 0.385f, 0}, {0.115f, 0.1f, 0.1f}, 0.04f);
    AddEllipsoid(TBlobRole::kMuzzle, kHead, {-0.32f, 0.355f, 0}, {0.05f, 0.05f, 0.065f}, 0.03f);
    // The ears make the rabbit taller than it is long: their tips reach 0.7 + 0.036 = 0.736
    // against a length of 0.675, so height decides the frame's margin.
    AddEarPair({-0.215f, 0.46f, 0.04f}, {-0.14f, 0.7f, 0.08f}, 0.048f, 0.036f, 0.42f, {0.3f, 0, 1}, 0.02f);
    // One ball on kTail1 is the whole tail; the other two tail bones carry no blob.
    AddEllipsoid(TBlobRole::kTail, kTail1, {0.25f, 0.28f, 0}, {0.055f, 0.055f, 0.055f}, 0.02f);
    AddLegPair(kFrontUpperL, {-0.13f, 0.17f, 0}, {-0.14f, 0.09f, 0}, {-0.155f, 0.03f, 0}, 0.038f, 0.033f, 0.03f,
        {0.04f, 0.027f, 0.034f}, 0.06f);
    // The hind legs: a big haunch and a long foot flat on the floor.
    AddLegPair(kBackUpperL, {0.1f, 0.2f, 0}, {0.13f, 0.085f, 0}, {0.0f, 0.03f, 0}, 0.075f, 0.045f, 0.034f,
        {0.055f, 0.027f, 0.04f}, 0.09f);
    m_eye = {-0.295f, 0.405f, 0.07f};
    m_eyeRadius = 0.024f;
    m_nose = {-0.37f, 0.365f, 0};
}

void TPetAnatomy::BuildSkunk()
{
    SetJoint(kHips, {0.12f, 0.25f, 0});
    SetJoint(kChest, {-0.1f, 0.23f, 0});
    SetJoint(kNeck, {-0.2f, 0.26f, 0});
    SetJoint(kHead, {-0.25f, 0.31f, 0});
    SetJoint(kTail1, {0.26f, 0.3f, 0});
    SetJoint(kTail2, {0.36f, 0.44f, 0});
    SetJoint(kTail3, {0.36f, 0.6f, 0});
    AddEllipsoid(TBlobRole::kBody, kHips, {0.1f, 0.26f, 0}, {0.17f, 0.145f, 0.135f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.1f, 0.225f, 0}, {0.15f, 0.12f, 0.115f}, 0.06f);
    AddCone(TBlobRole::kNeck, kNeck, {-0.18f, 0.24f, 0}, {-0.25f, 0.31f, 0}, 0.085f, 0.075f, 0.04f);
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.29f, 0.315f, 0}, {0.105f, 0.09f, 0.09f}, 0.04f);
    AddCone(TBlobRole::kMuzzle, kHead, {-0.35f, 0.3f, 0}, {-0.44f, 0.28f, 0}, 0.05f, 0.026f, 0.03f);
    AddEarPair({-0.28f, 0.385f, 0.05f}, {-0.275f, 0.44f, 0.065f}, 0.032f, 0.026f, 0.55f, {1, 0, 1}, 0.015f);
    // The bushy tail stands up and curls forward over the back.
    AddCone(TBlobRole::kTail, kTail1, {0.25f, 0.3f, 0}, {0.36f, 0.44f, 0}, 0.06f, 0.09f, 0.04f);
    AddCone(TBlobRole::kTail, kTail2, {0.36f, 0.44f, 0}, {0.36f, 0.6f, 0}, 0.09f, 0.095f, 0.03f);
    // The end lies at x = 0.26, ahead of the joint at 0.36, and its top at 0.67 + 0.055 = 0.725 is
    // the highest point of the animal.
    AddCone(TBlobRole::kTail, kTail3, {0.36f, 0.6f, 0}, {0.26f, 0.67f, 0}, 0.095f, 0.055f, 0.03f);
    AddLegPair(kFrontUpperL, {-0.12f, 0.18f, 0}, {-0.12f, 0.09f, 0}, {-0.13f, 0.03f, 0}, 0.042f, 0.036f, 0.032f,
        {0.042f, 0.027f, 0.036f}, 0.065f);
    AddLegPair(kBackUpperL, {0.14f, 0.2f, 0}, {0.16f, 0.1f, 0}, {0.13f, 0.03f, 0}, 0.052f, 0.037f, 0.032f,
        {0.042f, 0.027f, 0.036f}, 0.065f);
    m_eye = {-0.35f, 0.335f, 0.06f};
    m_eyeRadius = 0.021f;
    m_nose = {-0.465f, 0.28f, 0};
}

void TPetAnatomy::BuildMouse()
{
    SetJoint(kHips, {0.05f, 0.1f, 0});
    SetJoint(kChest, {-0.04f, 0.1f, 0});
    SetJoint(kNeck, {-0.09f, 0.115f, 0});
    SetJoint(kHead, {-0.11f, 0.13f, 0});
    SetJoint(kTail1, {0.13f, 0.09f, 0});
    SetJoint(kTail2, {0.22f, 0.06f, 0});
    SetJoint(kTail3, {0.3f, 0.08f, 0});
    AddEllipsoid(TBlobRole::kBody, kHips, {0.04f, 0.1f, 0}, {0.095f, 0.08f, 0.074f}, 0);
    AddEllipsoid(TBlobRole::kBody, kChest, {-0.05f, 0.095f, 0}, {0.07f, 0.064f, 0.062f}, 0.03f);
    // There is no neck blob: the head overlaps the chest and melts straight into it. The neck
    // joint is still set for the shared skeleton.
    AddEllipsoid(TBlobRole::kHead, kHead, {-0.13f, 0.13f, 0}, {0.06f, 0.052f, 0.052f}, 0.025f);
    AddCone(TBlobRole::kMuzzle, kHead, {-0.16f, 0.125f, 0}, {-0.215f, 0.113f, 0}, 0.033f, 0.013f, 0.015f);
    AddEarPair({-0.12f, 0.17f, 0.034f}, {-0.115f, 0.21f, 0.052f}, 0.038f, 0.034f, 0.3f, {0.6f, 0, 1}, 0.008f);
    AddCone(TBlobRole::kTail, kTail1, {0.12f, 0.09f, 0}, {0.22f, 0.06f, 0}, 0.016f, 0.013f, 0.015f);
    // Blends shrink with the animal; at this thickness the cat's 0.01 would be nearly as large as
    // the tail's own radius.
    AddCone(TBlobRole::kTail, kTail2, {0.22f, 0.06f, 0}, {0.3f, 0.08f, 0}, 0.013f, 0.011f, 0.004f);
    AddCone(TBlobRole::kTail, kTail3, {0.3f, 0.08f, 0}, {0.35f, 0.13f, 0}, 0.011f, 0.009f, 0.004f);
    AddLegPair(kFrontUpperL, {-0.06f, 0.07f, 0}, {-0.062f, 0.035f, 0}, {-0.068f, 0.013f, 0}, 0.018f, 0.015f,
        0.013f, {0.02f, 0.011f, 0.015f}, 0.036f);
    AddLegPair(kBackUpperL, {0.07f, 0.07f, 0}, {0.08f, 0.035f, 0}, {0.066f, 0.013f, 0}, 0.024f, 0.016f, 0.013f,
        {0.024f, 0.011f, 0.016f}, 0.042f);
    m_eye = {-0.16f, 0.145f, 0.04f};
    m_eyeRadius = 0.012f;
    m_nose = {-0.227f, 0.113f, 0};
}

} // namespace VgArt
