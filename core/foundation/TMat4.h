#pragma once

#include "core/foundation/TVec4.h"

namespace Velt {

// 4x4 matrix of the 3D transforms. Vectors are rows multiplied on the left, the translation
// stands in row 3, and view and projection matrices are left-handed (the Direct3D
// conventions). Elements are read as m[row][column]; the sixteen floats lie row after row.
class TMat4 {
public:
    TVec4 m[4] = {TVec4(1, 0, 0, 0), TVec4(0, 1, 0, 0), TVec4(0, 0, 1, 0), TVec4(0, 0, 0, 1)};

    constexpr TMat4() = default;
    constexpr TMat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
        float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{TVec4(m00, m01, m02, m03), TVec4(m10, m11, m12, m13), TVec4(m20, m21, m22, m23),
            TVec4(m30, m31, m32, m33)}
    {}
    constexpr TMat4(const TVec4& row0, const TVec4& row1, const TVec4& row2, const TVec4& row3)
        : m{row0, row1, row2, row3}
    {}

    void SetIdentity() { *this = TMat4(); }
    // Divides every element.
    TMat4& operator/=(float s);

    TMat4 Transposed() const;
    float Determinant() const;
    // The signed 4D cross products of the row triples: row i is orthogonal to every row of
    // this matrix but row i, so the inverse is its transpose divided by the determinant.
    TMat4 Adjugate() const;
    // The inverse; the identity when the determinant is exactly 0 or not a number.
    TMat4 Inverted() const;

    // this = this x R, R the yaw-pitch-roll rotation: yaw about the y axis, pitch about the
    // x axis, roll about the z axis (R = Rz(roll) x Rx(pitch) x Ry(yaw)), angles in radians.
    void Rotate(float yaw, float pitch, float roll);
    // this = this x diag(sx, sy, sz, 1).
    void Scale(float sx, float sy, float sz);

    // These three replace the whole matrix.
    // Left-handed view matrix looking from eye towards at.
    void SetLookAt(const TVec3& eye, const TVec3& at, const TVec3& up);
    // Left-handed perspective projection: depth zNear maps to 0 and zFar to 1 after the
    // division by w; fovY is the vertical field of view in radians.
    void SetPerspective(float zNear, float zFar, float fovY, float aspect);
    // Left-handed orthographic projection of the box onto x, y in [-1, 1] and z in [0, 1].
    void SetOrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar);
};

// a x b: out[i][j] = sum over k of a[i][k] b[k][j]; applies a first, then b.
TMat4 operator*(const TMat4& a, const TMat4& b);
// The row vector v times m.
TVec4 operator*(const TVec4& v, const TMat4& m);
// The point [p.x, p.y, p.z, 1] times m, keeping x, y and z (no division by w).
TVec3 operator*(const TVec3& p, const TMat4& m);
// p taken as a column: out.i = m[i][0] x + m[i][1] y + m[i][2] z + m[i][3] for rows 0-2, no
// division. Used with matrices built for column vectors (skeleton bones).
TVec3 operator*(const TMat4& m, const TVec3& p);

static_assert(sizeof(TMat4) == 64, "TMat4 is sixteen packed floats, row after row");

} // namespace Velt
