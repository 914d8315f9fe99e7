/*
 * Copies vectors, matrices, quaternions and colours between engine values and protobuf messages,
 * and translates primitive numbers. Matrices pass through the Vec4 converters row by row and
 * quaternions as a whole, so reading and writing keep the same component order. Nothing is checked
 * or normalised on the way.
 */
#include "core/model/P3dValues.h"

#include "core/foundation/TMat4.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"
#include "core/model/proto/color.pb.h"
#include "core/model/proto/mat.pb.h"
#include "core/model/proto/quat.pb.h"
#include "core/model/proto/vec.pb.h"

namespace Velt {

void Vec2FromProto(const VgProtoBuf::Vec2& message, TVec2& value)
{
    value = TVec2(message.x(), message.y());
}

void Vec3FromProto(const VgProtoBuf::Vec3& message, TVec3& value)
{
    value = TVec3(message.x(), message.y(), message.z());
}

void Vec4FromProto(const VgProtoBuf::Vec4& message, TVec4& value)
{
    value = TVec4(message.x(), message.y(), message.z(), message.w());
}

void Mat4FromProto(const VgProtoBuf::Mat4& message, TMat4& value)
{
    // All four rows are assigned, so nothing of the old matrix remains; a row the message lacks
    // becomes (0, 0, 0, 0).
    Vec4FromProto(message.row0(), value.m[0]);
    Vec4FromProto(message.row1(), value.m[1]);
    Vec4FromProto(message.row2(), value.m[2]);
    Vec4FromProto(message.row3(), value.m[3]);
}

void QuatFromProto(const VgProtoBuf::Quat& message, TVec4& value)
{
    Vec4FromProto(message.xyzw(), value);
}

void Color32FromProto(const VgProtoBuf::Color& message, TColor32& value)
{
    value.SetValue(message.argb());
}

void Vec2ToProto(const TVec2& value, VgProtoBuf::Vec2* message)
{
    message->set_x(value.x);
    message->set_y(value.y);
}

void Vec3ToProto(const TVec3& value, VgProtoBuf::Vec3* message)
{
    message->set_x(value.x);
    message->set_y(value.y);
    message->set_z(value.z);
}

void Vec4ToProto(const TVec4& value, VgProtoBuf::Vec4* message)
{
    message->set_x(value.x);
    message->set_y(value.y);
    message->set_z(value.z);
    message->set_w(value.w);
}

void Mat4ToProto(const TMat4& value, VgProtoBuf::Mat4* message)
{
    Vec4ToProto(value.m[0], message->mutable_row0());
    Vec4ToProto(value.m[1], message->mutable_row1());
    Vec4ToProto(value.m[2], message->mutable_row2());
    Vec4ToProto(value.m[3], message->mutable_row3());
}

void QuatToProto(const TVec4& value, VgProtoBuf::Quat* message)
{
    Vec4ToProto(value, message->mutable_xyzw());
}

void Color32ToProto(const TColor32& value, VgProtoBuf::Color* message)
{
    message->set_argb(value.GetValue());
}

int32_t PrimitiveTypeFromProto(int32_t fileValue)
{
    // Indexed by file value: 1 gives 4, 2 gives 6, 3 gives 5. Entry 0 is never read, as the range
    // test answers for it.
    static const int32_t kEngineValues[7] = {0, 4, 6, 5, 2, 3, 1};
    return fileValue >= 1 && fileValue <= 6 ? kEngineValues[fileValue] : 0;
}

int32_t PrimitiveTypeToProto(int32_t engineValue)
{
    // The inverse of kEngineValues for 1 to 6, so the two tables must change together: file value
    // 3 reads as 5, and 5 writes as 3. A file value of 0 does not survive the round trip, since it
    // reads as 0 and writes as 2.
    static const int32_t kFileValues[7] = {2, 6, 4, 5, 1, 3, 2};
    return engineValue >= 1 && engineValue <= 6 ? kFileValues[engineValue] : 2;
}

} // namespace Velt
