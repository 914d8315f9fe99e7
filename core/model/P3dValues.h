#pragma once

#include "core/foundation/TColor32.h"

#include <cstdint>

namespace VgProtoBuf {
class Color;
class Mat4;
class Quat;
class Vec2;
class Vec3;
class Vec4;
} // namespace VgProtoBuf

namespace Velt {

class TMat4;
class TVec2;
class TVec3;
class TVec4;

// Values between the engine and the model-file value messages. Readers take an absent
// embedded message as its default instance (all zero: an absent Mat4 is the zero matrix,
// not the identity); writers set every field, creating embedded messages on first use.
// Colours and materials of the effects are in core/graphics/effects/ProtoConversions.h.
void Vec2FromProto(const VgProtoBuf::Vec2& message, TVec2& value);
void Vec3FromProto(const VgProtoBuf::Vec3& message, TVec3& value);
void Vec4FromProto(const VgProtoBuf::Vec4& message, TVec4& value);
// Row k of the matrix from field k + 1.
void Mat4FromProto(const VgProtoBuf::Mat4& message, TMat4& value);
void QuatFromProto(const VgProtoBuf::Quat& message, TVec4& value);
void Color32FromProto(const VgProtoBuf::Color& message, TColor32& value);

void Vec2ToProto(const TVec2& value, VgProtoBuf::Vec2* message);
void Vec3ToProto(const TVec3& value, VgProtoBuf::Vec3* message);
void Vec4ToProto(const TVec4& value, VgProtoBuf::Vec4* message);
void Mat4ToProto(const TMat4& value, VgProtoBuf::Mat4* message);
void QuatToProto(const TVec4& value, VgProtoBuf::Quat* message);
void Color32ToProto(const TColor32& value, VgProtoBuf::Color* message);

// Between the file's primitive numbering (1 list, 2 fan, 3 strip, 4 line list, 5 line strip,
// 6 points) and the renderer's (TPrimitiveType). Engine values outside 1-6 write as a fan,
// the value the format has for "none of these"; file values outside 1-6 read as 0.
int32_t PrimitiveTypeFromProto(int32_t fileValue);
int32_t PrimitiveTypeToProto(int32_t engineValue);

} // namespace Velt
