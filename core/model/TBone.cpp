/*
 * Computes a bone's matrix from its pose or bind matrix and its parent, and converts bones to and
 * from protobuf messages. A newly built or read bone has an unset pose, so UpdateMatrix uses the
 * bind matrix until a pose is written. It reads the parent's matrix as it stands, so parents must
 * be updated before their children.
 */
#include "core/model/TBone.h"

#include "core/model/P3dValues.h"
#include "core/model/QuatMath.h"
#include "core/model/proto/skeleton.pb.h"

namespace Velt {

TBone::TBone(
    const TString& name_, const TString& secondName_, uint32_t parentIndex_, const TMat4& bindMatrix_)
    : bindMatrix(bindMatrix_), name(name_), secondName(secondName_), parentIndex(parentIndex_)
{
    ResetPose();
}

// The self reference starts empty instead of being copied. A new field must be added both here and
// in operator=, or copies will lack it.
TBone::TBone(const TBone& other)
    : std::enable_shared_from_this<TBone>(),
      matrix(other.matrix),
      rotation(other.rotation),
      translation(other.translation),
      scale(other.scale),
      bindMatrix(other.bindMatrix),
      name(other.name),
      secondName(other.secondName),
      parentIndex(other.parentIndex)
{}

TBone& TBone::operator=(const TBone& other)
{
    matrix = other.matrix;
    rotation = other.rotation;
    translation = other.translation;
    scale = other.scale;
    bindMatrix = other.bindMatrix;
    name = other.name;
    secondName = other.secondName;
    parentIndex = other.parentIndex;
    return *this;
}

void TBone::ResetPose()
{
    rotation = TVec4(kUnsetPose, kUnsetPose, kUnsetPose, kUnsetPose);
    translation = TVec3(kUnsetPose, kUnsetPose, kUnsetPose);
    scale = TVec3(kUnsetPose, kUnsetPose, kUnsetPose);
}

void TBone::UpdateMatrix(const TBone* parent)
{
    TMat4 local;
    if (!IsPoseSet()) {
        local = bindMatrix;
    } else {
        // QuatToMatrix overwrites all of local, so scale and translation must follow it. Scale
        // multiplies the columns and so acts before rotation: scale (2, 1, 1) takes point (1, 0,
        // 0) to (2, 0, 0), which is then rotated.
        QuatToMatrix(rotation, local);
        for (int row = 0; row < 3; ++row) {
            local.m[row].x *= scale.x;
            local.m[row].y *= scale.y;
            local.m[row].z *= scale.z;
        }
        local.m[0].w = translation.x;
        local.m[1].w = translation.y;
        local.m[2].w = translation.z;
    }
    matrix = parent != nullptr ? parent->matrix * local : local;
}

TBone TBone::FromProtobuf(const VgProtoBuf::Skeleton_Bone& message)
{
    TVec4 rotation;
    QuatFromProto(message.rotation(), rotation);
    TVec3 translation;
    Vec3FromProto(message.translation(), translation);
    TMat4 bind;
    // An absent rotation arrives as (0, 0, 0, 0), for which QuatToMatrix yields the identity.
    QuatToMatrix(rotation, bind);
    bind.m[0].w = translation.x;
    bind.m[1].w = translation.y;
    bind.m[2].w = translation.z;
    const TString name(message.name().data(), int(message.name().size()));
    const TString secondName(message.second_name().data(), int(message.second_name().size()));
    return TBone(name, secondName, uint32_t(message.parent_index()), bind);
}

void TBone::WriteToProtobuf(VgProtoBuf::Skeleton_Bone& message) const
{
    message.set_name(name.c_str(), size_t(name.ByteLength()));
    message.set_second_name(secondName.c_str(), size_t(secondName.ByteLength()));
    // Leaving out 0 loses nothing, since an absent index reads back as 0; kNoParent is written as
    // -1 and returns as kNoParent.
    if (parentIndex != 0)
        message.set_parent_index(int32_t(parentIndex));
    Vec3ToProto(
        TVec3(bindMatrix.m[0].w, bindMatrix.m[1].w, bindMatrix.m[2].w), message.mutable_translation());
    TVec4 rotation;
    QuatFromMatrix(rotation, bindMatrix);
    QuatToProto(rotation, message.mutable_rotation());
}

} // namespace Velt
