/*
 * Turns a pose, given as angles and shifts per bone, into positions of points on the body. The
 * constructor stores sample points of the weight-bearing blobs once, in bind space. Place,
 * LowestPoint and Middle each chain the bones' transforms from parent to child and carry points
 * along with their bone. No transforms are kept between calls.
 */
#include "tools/models/TPetRig.h"

#include <algorithm>
#include <cmath>

namespace VeltTools {

using VgArt::TBlob;
using VgArt::TBlobRole;
using VgArt::TBlobShape;
using VgArt::TPoint3;

namespace {

TRotation RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {1, 0, 0, 0, c, -s, 0, s, c};
}

TRotation RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {c, 0, s, 0, 1, 0, -s, 0, c};
}

TRotation RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// The body, head and legs carry the animal's weight; the tail, ears and tongue do not.
bool BearsWeight(TBlobRole role)
{
    // Any other role counts, towels included, so a new role takes part in grounding unless it is
    // listed here.
    return role != TBlobRole::kTail && role != TBlobRole::kEar && role != TBlobRole::kTongue;
}

} // namespace

TRotation RotationOf(const TBoneAngles& angles)
{
    // The rightmost factor acts first. The bend is negated because the front lies towards -x: a
    // bend of a quarter turn takes (-1, 0, 0) to (0, 1, 0), which raises it.
    return MultiplyRotations(
        RotationY(angles.turn), MultiplyRotations(RotationX(angles.tilt), RotationZ(-angles.bend)));
}

TRotation MultiplyRotations(const TRotation& a, const TRotation& b)
{
    TRotation out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                out[size_t(r * 3 + c)] += a[size_t(r * 3 + k)] * b[size_t(k * 3 + c)];
    return out;
}

TPoint3 Rotate(const TRotation& r, const TPoint3& v)
{
    return {r[0] * v.x + r[1] * v.y + r[2] * v.z, r[3] * v.x + r[4] * v.y + r[5] * v.z,
        r[6] * v.x + r[7] * v.y + r[8] * v.z};
}

TPetPose MixPoses(const TPetPose& a, const TPetPose& b, float t)
{
    TPetPose mixed;
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone) {
        const TBoneAngles& x = a[bone];
        const TBoneAngles& y = b[bone];
        // Angles are mixed as plain numbers, without wrapping: halfway between turns of 3 and -3
        // is 0, not pi. A t outside 0 to 1 extrapolates.
        mixed[bone] = {x.bend + (y.bend - x.bend) * t, x.turn + (y.turn - x.turn) * t,
            x.tilt + (y.tilt - x.tilt) * t, x.shift + (y.shift - x.shift) * t};
    }
    return mixed;
}

TPetRig::TPetRig(const VgArt::TPetAnatomy& anatomy) : m_anatomy(anatomy)
{
    // Points on each weight-bearing blob in 26 directions, to find the body's lowest point.
    for (const TBlob& blob : anatomy.Blobs()) {
        if (!BearsWeight(blob.role))
            continue;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dz = -1; dz <= 1; ++dz) {
                    if (dx == 0 && dy == 0 && dz == 0)
                        continue;
                    const TPoint3 d = VgArt::Normalized({float(dx), float(dy), float(dz)});
                    if (blob.shape == TBlobShape::kEllipsoid) {
                        m_samples.push_back(
                            {blob.bone, blob.a + TPoint3{d.x * blob.radii.x, d.y * blob.radii.y, d.z * blob.radii.z}});
                    } else {
                        // Other shapes are sampled as a ball round each end, which gives 52
                        // points.
                        m_samples.push_back({blob.bone, blob.a + d * blob.ra});
                        m_samples.push_back({blob.bone, blob.b + d * blob.rb});
                    }
                }
            }
        }
    }
}

TPoint3 TPetRig::BindOffset(int bone) const
{
    const int parent = VgArt::PetBoneParent(bone);
    return parent < 0 ? m_anatomy.Joint(bone) : m_anatomy.Joint(bone) - m_anatomy.Joint(parent);
}

TBoneTransform TPetRig::LocalTransform(const TPetPose& pose, int bone) const
{
    // The shift joins the offset before the parent's rotation is applied, so it turns along with
    // the parent.
    return {RotationOf(pose[bone]), BindOffset(bone) + pose[bone].shift};
}

std::array<TBoneTransform, VgArt::kPetBoneCount> TPetRig::WorldTransforms(const TPetPose& pose) const
{
    std::array<TBoneTransform, VgArt::kPetBoneCount> world{};
    // One pass is enough only while each parent has a lower index than its children. A parent not
    // yet filled in would still be all zeros and collapse the child onto the origin.
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone) {
        const TBoneTransform local = LocalTransform(pose, bone);
        const int parent = VgArt::PetBoneParent(bone);
        if (parent < 0) {
            world[size_t(bone)] = local;
        } else {
            const TBoneTransform& up = world[size_t(parent)];
            world[size_t(bone)]
                = {MultiplyRotations(up.rotation, local.rotation), Rotate(up.rotation, local.translation) + up.translation};
        }
    }
    return world;
}

TPoint3 TPetRig::Place(const TPetPose& pose, int bone, const TPoint3& bindPoint) const
{
    const TBoneTransform world = WorldTransforms(pose)[size_t(bone)];
    // World transforms act on points relative to the bone's joint. In a pose of zeros the rotation
    // is the identity and the translation is the joint, so the point comes back unchanged.
    return Rotate(world.rotation, bindPoint - m_anatomy.Joint(bone)) + world.translation;
}

TPoint3 TPetRig::PlaceSample(
    const std::array<TBoneTransform, VgArt::kPetBoneCount>& world, const TSample& sample) const
{
    const TBoneTransform& bone = world[size_t(sample.bone)];
    return Rotate(bone.rotation, sample.point - m_anatomy.Joint(sample.bone)) + bone.translation;
}

float TPetRig::LowestPoint(const TPetPose& pose, unsigned boneMask) const
{
    const std::array<TBoneTransform, VgArt::kPetBoneCount> world = WorldTransforms(pose);
    // Stays 1e9 when no sample's bone is in the mask.
    float lowest = 1e9f;
    for (const TSample& sample : m_samples) {
        if ((boneMask & (1u << unsigned(sample.bone))) == 0)
            continue;
        lowest = std::min(lowest, PlaceSample(world, sample).y);
    }
    return lowest;
}

TPoint3 TPetRig::Middle(const TPetPose& pose) const
{
    const std::array<TBoneTransform, VgArt::kPetBoneCount> world = WorldTransforms(pose);
    // The limits start inverted so that the first sample sets both; with no samples they cancel
    // out to the origin.
    TPoint3 low{1e9f, 1e9f, 1e9f};
    TPoint3 high{-1e9f, -1e9f, -1e9f};
    for (const TSample& sample : m_samples) {
        const TPoint3 placed = PlaceSample(world, sample);
        low = {std::min(low.x, placed.x), std::min(low.y, placed.y), std::min(low.z, placed.z)};
        high = {std::max(high.x, placed.x), std::max(high.y, placed.y), std::max(high.z, placed.z)};
    }
    return (low + high) * 0.5f;
}

TPetPose TPetRig::Grounded(const TPetPose& pose) const
{
    TPetPose grounded = pose;
    // The hips are the root, so shifting them carries the whole body: a lowest point of -0.2
    // raises them by 0.2.
    grounded[VgArt::kHips].shift.y -= LowestPoint(pose);
    return grounded;
}

} // namespace VeltTools
