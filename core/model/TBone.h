#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"

#include <cstdint>
#include <memory>

namespace VgProtoBuf {
class Skeleton_Bone;
} // namespace VgProtoBuf

namespace Velt {

// One bone of a skeleton, held by value in the skeleton's array. Bone matrices use column
// vectors (a point p becomes M x p, the translation lies in column 3; a child's matrix is
// its parent's matrix x its local matrix) and are transposed before they reach the
// renderer. The pose (rotation quaternion, translation, scale) is written by the pose
// blend; it is unset, and the bone shows its bind matrix, while translation.x holds
// kUnsetPose.
class TBone : public std::enable_shared_from_this<TBone> {
public:
    static constexpr uint32_t kNoParent = 0xFFFFFFFFu;
    static constexpr float kUnsetPose = -3.4028235e38f;

    TBone() { ResetPose(); }
    TBone(const TString& name, const TString& secondName, uint32_t parentIndex, const TMat4& bindMatrix);
    // Copies every field; the copy has its own self reference.
    TBone(const TBone& other);
    TBone& operator=(const TBone& other);
    virtual ~TBone() = default;

    // Every pose component becomes kUnsetPose.
    void ResetPose();
    bool IsPoseSet() const { return translation.x != kUnsetPose; }
    // The matrix from the pose (or the bind matrix) and the parent's matrix; null for a root.
    void UpdateMatrix(const TBone* parent);

    // The bone of a model-file Bone message: the bind matrix is the rotation of field 6
    // with the translation of field 5 (absent fields read as zero); a parent index of -1
    // becomes kNoParent.
    static TBone FromProtobuf(const VgProtoBuf::Skeleton_Bone& message);
    // Field 3 only when the parent index is not 0; the bind matrix's scale is lost.
    void WriteToProtobuf(VgProtoBuf::Skeleton_Bone& message) const;

    TMat4 matrix;
    TVec4 rotation;
    TVec3 translation;
    TVec3 scale;
    TMat4 bindMatrix;
    TString name;
    TString secondName;
    uint32_t parentIndex = kNoParent;
};

} // namespace Velt
