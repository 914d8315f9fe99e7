/*
 * Converts between quaternions and rotation matrices and blends quaternions. Both conversions
 * share one sign convention, in which m[0][1] - m[1][0] equals 4wz, so changing signs in one means
 * changing the other. Interpolation takes the shorter arc, while scaling and accumulation are
 * plain component arithmetic that leaves signs and length to the caller.
 */
#include "core/model/QuatMath.h"

#include "core/foundation/TMat4.h"
#include "core/foundation/TVec4.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

// Rows 0-2 of the upper 3x3 made orthonormal, row 0 keeping its direction.
void Orthonormalise(TMat4& m)
{
    TVec3 a(m.m[0].x, m.m[0].y, m.m[0].z);
    a.Normalize();
    const TVec3 row1(m.m[1].x, m.m[1].y, m.m[1].z);
    // Row 2 is rebuilt from rows 0 and 1 without using its old direction, so a mirrored matrix
    // such as diag(1, 1, -1) comes out as a proper rotation, here the identity.
    TVec3 c = Cross(a, row1);
    c.Normalize();
    const TVec3 b = Cross(c, a);
    m.m[0] = TVec4(a, 0.0f);
    m.m[1] = TVec4(b, 0.0f);
    m.m[2] = TVec4(c, 0.0f);
}

} // namespace

void QuatToMatrix(const TVec4& q, TMat4& out)
{
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    const float w = q.w;
    out = TMat4(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * w * z, 2.0f * x * z - 2.0f * w * y,
        0.0f, 2.0f * x * y - 2.0f * w * z, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * w * x,
        0.0f, 2.0f * x * z + 2.0f * w * y, 2.0f * y * z - 2.0f * w * x, 1.0f - 2.0f * x * x - 2.0f * y * y,
        0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

void QuatFromMatrix(TVec4& out, const TMat4& source)
{
    TMat4 m = source;
    m.m[0].w = 0.0f;
    m.m[1].w = 0.0f;
    m.m[2].w = 0.0f;
    const float determinant = m.Determinant();
    if (std::fabs(determinant - 1.0f) > 0.01f)
        Orthonormalise(m);

    const float m00 = m.m[0].x, m01 = m.m[0].y, m02 = m.m[0].z;
    const float m10 = m.m[1].x, m11 = m.m[1].y, m12 = m.m[1].z;
    const float m20 = m.m[2].x, m21 = m.m[2].y, m22 = m.m[2].z;
    const float trace = m00 + m11 + m22;
    // In each branch s is four times the component being solved first, chosen so that s stays well
    // away from zero. A half turn about x, diag(1, -1, -1), has trace -1, so the second branch
    // takes s = 2 * sqrt(4) = 4 and gives (1, 0, 0, 0).
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(1.0f + trace);
        out = TVec4((m12 - m21) / s, (m20 - m02) / s, (m01 - m10) / s, s / 4.0f);
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        out = TVec4(s / 4.0f, (m10 + m01) / s, (m20 + m02) / s, (m12 - m21) / s);
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        out = TVec4((m10 + m01) / s, s / 4.0f, (m21 + m12) / s, (m20 - m02) / s);
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        out = TVec4((m20 + m02) / s, (m21 + m12) / s, s / 4.0f, (m01 - m10) / s);
    }
}

const TVec4& QuatSlerp(TVec4& out, const TVec4& a, const TVec4& b, float t)
{
    float d = Dot(a, b);
    if (d > 1.0f)
        d = 1.0f;
    else if (d < -1.0f)
        d = -1.0f;
    float sign = 1.0f;
    // q and -q are the same rotation, so a negative dot product flips b.
    if (d < 0.0f) {
        sign = -1.0f;
        d = -d;
    }
    // Near 1 the sine used as divisor below approaches zero. The negated test also sends NaN this
    // way, so acos sees values from 0 to just under 0.99 and sinTheta stays above 0.14.
    if (!(d < 0.99f)) {
        out = (1.0f - t) * a + (sign * t) * b;
        out.Normalize();
        return out;
    }
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    out = (std::sin((1.0f - t) * theta) / sinTheta) * a + (sign * std::sin(t * theta) / sinTheta) * b;
    return out;
}

const TVec4& QuatScale(TVec4& out, float weight, const TVec4& q)
{
    out = q * weight;
    return out;
}

TVec4& QuatAccumulate(TVec4& acc, const TVec4& q)
{
    acc += q;
    return acc;
}

} // namespace Velt
