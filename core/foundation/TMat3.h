#pragma once

#include "core/foundation/TVec3.h"

namespace Velt {

// 3x3 matrix: the 2D affine transform of sprite and window drawing. Points are row vectors
// multiplied on the left; rows 0 and 1 are the linear part, row 2 the translation.
class TMat3 {
public:
    TVec3 m[3] = {TVec3(1, 0, 0), TVec3(0, 1, 0), TVec3(0, 0, 1)};

    constexpr TMat3() = default;
    constexpr TMat3(
        float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
        : m{TVec3(m00, m01, m02), TVec3(m10, m11, m12), TVec3(m20, m21, m22)}
    {}

    void SetIdentity() { *this = TMat3(); }

    // this = this x other: the result applies this first, then other.
    TMat3& operator*=(const TMat3& other);

    // The rotation by angle radians: [[cos, sin, 0], [-sin, cos, 0], [0, 0, 1]].
    static TMat3 MakeRotation(float angle);

    // Turns the linear part by angle radians; the translation row is kept.
    void Rotate(float angle);
    // Multiplies the linear part on the right by diag(sx, sy); the translation row is kept.
    void Scale(float sx, float sy);
    void Scale(float s) { Scale(s, s); }
};

// a x b: applies a first, then b.
TMat3 operator*(const TMat3& a, const TMat3& b);

// The product of the 2x2 linear parts of a and b, with row 2 taken from a and the third
// column of rows 0 and 1 set to 0.
TMat3 MultiplyLinear(const TMat3& a, const TMat3& b);

// The point p as the row vector [p.x, p.y, 1] times m, keeping x and y.
inline TVec2 operator*(const TVec2& p, const TMat3& m)
{
    return TVec2(p.x * m.m[0].x + p.y * m.m[1].x + m.m[2].x, p.x * m.m[0].y + p.y * m.m[1].y + m.m[2].y);
}

static_assert(sizeof(TMat3) == 36, "TMat3 is nine packed floats, row after row");

} // namespace Velt
