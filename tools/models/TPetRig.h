#pragma once

#include "tools/common/PetAnatomy.h"

#include <array>
#include <vector>

namespace VeltTools {

// A rotation as a row-major 3 x 3 matrix acting on column vectors.
using TRotation = std::array<float, 9>;

// How one bone is turned from its bind pose, by angles in radians: bend about the side
// axis (z), positive raising the front of the body or swinging a limb forward; turn about
// the vertical axis (y), positive towards the animal's left; tilt about the long axis (x),
// positive lowering its left side. They apply bend first, then tilt, then turn. Shift
// moves the joint from its bind place, in its parent's frame.
struct TBoneAngles {
    float bend = 0.0f;
    float turn = 0.0f;
    float tilt = 0.0f;
    VgArt::TPoint3 shift = {0, 0, 0};
};

struct TPetPose {
    std::array<TBoneAngles, VgArt::kPetBoneCount> bones{};

    TBoneAngles& operator[](int bone) { return bones[size_t(bone)]; }
    const TBoneAngles& operator[](int bone) const { return bones[size_t(bone)]; }
};

// Each angle and shift of a and b mixed: t = 0 gives a, 1 gives b.
TPetPose MixPoses(const TPetPose& a, const TPetPose& b, float t);

struct TBoneTransform {
    TRotation rotation;
    VgArt::TPoint3 translation;
};

// A family's skeleton in its bind pose (no bone turned) and the pose maths on it: the
// transform of each bone relative to its parent, where points of the body go, and the
// height of the body's lowest point. Immutable; built from the anatomy.
class TPetRig {
public:
    explicit TPetRig(const VgArt::TPetAnatomy& anatomy);

    const VgArt::TPetAnatomy& Anatomy() const { return m_anatomy; }
    // A bone's joint relative to its parent's joint in the bind pose (the hips: to the origin).
    VgArt::TPoint3 BindOffset(int bone) const;
    // The bone's transform relative to its parent in the pose.
    TBoneTransform LocalTransform(const TPetPose& pose, int bone) const;
    // Where a point of the bind pose that follows the bone lies in the pose.
    VgArt::TPoint3 Place(const TPetPose& pose, int bone, const VgArt::TPoint3& bindPoint) const;
    // The lowest height that the body, head and legs reach in the pose (the tail and ears
    // may dip below it); with a bone mask (bit b for bone b), of those bones' parts only.
    float LowestPoint(const TPetPose& pose, unsigned boneMask = ~0u) const;
    // The pose moved up or down so that its lowest point touches the floor (y = 0).
    TPetPose Grounded(const TPetPose& pose) const;
    // The middle of the box round the body, head and legs in the pose (the tail and ears may
    // reach out of it).
    VgArt::TPoint3 Middle(const TPetPose& pose) const;

private:
    struct TSample {
        int bone;
        VgArt::TPoint3 point;
    };

    std::array<TBoneTransform, VgArt::kPetBoneCount> WorldTransforms(const TPetPose& pose) const;
    VgArt::TPoint3 PlaceSample(const std::array<TBoneTransform, VgArt::kPetBoneCount>& world, const TSample& sample) const;

    VgArt::TPetAnatomy m_anatomy;
    std::vector<TSample> m_samples;
};

TRotation RotationOf(const TBoneAngles& angles);
TRotation MultiplyRotations(const TRotation& a, const TRotation& b);
VgArt::TPoint3 Rotate(const TRotation& r, const VgArt::TPoint3& v);

} // namespace VeltTools
