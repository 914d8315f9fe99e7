/*
 * Implements the 3D transform arithmetic for row vectors, plus one product for column vectors.
 * Matrix products reduce to row-times-matrix products, and determinant and inverse both rest on
 * Cross4. Rotate and Scale append to the current matrix, while the view and projection setters
 * overwrite it.
 */
#include "core/foundation/TMat4.h"

#include <cmath>

namespace Velt {

TMat4 operator*(const TMat4& a, const TMat4& b)
{
    TMat4 out;
    for (int i = 0; i < 4; ++i) {
        out.m[i] = a.m[i] * b;
    }
    return out;
}

TVec4 operator*(const TVec4& v, const TMat4& m)
{
    return v.x * m.m[0] + v.y * m.m[1] + v.z * m.m[2] + v.w * m.m[3];
}

TVec3 operator*(const TVec3& p, const TMat4& m)
{
    const TVec4 out = TVec4(p, 1.0f) * m;
    return TVec3(out.x, out.y, out.z);
}

// Each output is a row of m dotted with the point, so the translation is read from column 3 here,
// not from row 3.
TVec3 operator*(const TMat4& m, const TVec3& p)
{
    const TVec4 column(p, 1.0f);
    return TVec3(Dot(m.m[0], column), Dot(m.m[1], column), Dot(m.m[2], column));
}

TMat4& TMat4::operator/=(float s)
{
    for (TVec4& row : m) {
        row /= s;
    }
    return *this;
}

TMat4 TMat4::Transposed() const
{
    TMat4 out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            out.m[i][j] = m[j][i];
        }
    }
    return out;
}

float TMat4::Determinant() const
{
    return Dot(m[0], Cross4(m[1], m[2], m[3]));
}

TMat4 TMat4::Adjugate() const
{
    // Signs chosen so that Dot(m[i], row i) is the determinant for every i.
    return TMat4(Cross4(m[1], m[2], m[3]), -Cross4(m[0], m[2], m[3]), Cross4(m[0], m[1], m[3]),
        -Cross4(m[0], m[1], m[2]));
}

// The adjugate's row 0 already holds the cofactors of row 0, so one dot product gives the
// determinant without a second round of cross products. Adjugate returns its rows untransposed,
// hence the transpose before the division.
TMat4 TMat4::Inverted() const
{
    const TMat4 adjugate = Adjugate();
    const float determinant = Dot(m[0], adjugate.m[0]);
    // A singular matrix (or one holding NaN) has no inverse; the identity keeps callers
    // that chain transforms from spreading infinities.
    if (determinant == 0.0f || std::isnan(determinant)) {
        return TMat4();
    }
    TMat4 out = adjugate.Transposed();
    out /= determinant;
    return out;
}

void TMat4::Rotate(float yaw, float pitch, float roll)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float cr = std::cos(roll), sr = std::sin(roll);
    const TMat4 rotation(cr * cy + sr * sp * sy, sr * cp, sr * sp * cy - cr * sy, 0.0f,
        cr * sp * sy - sr * cy, cr * cp, sr * sy + cr * sp * cy, 0.0f, cp * sy, -sp, cp * cy, 0.0f, 0.0f,
        0.0f, 0.0f, 1.0f);
    *this = *this * rotation;
}

// Row 3 is scaled too, unlike in TMat3::Scale: a translation x of 10 with sx = 2 becomes 20.
void TMat4::Scale(float sx, float sy, float sz)
{
    for (TVec4& row : m) {
        row.x *= sx;
        row.y *= sy;
        row.z *= sz;
    }
}

void TMat4::SetLookAt(const TVec3& eye, const TVec3& at, const TVec3& up)
{
    // The basis vectors form the columns. up must not be parallel to the viewing direction, or the
    // cross product has no length to normalize.
    TVec3 zAxis = at - eye;
    zAxis.Normalize();
    TVec3 xAxis = Cross(up, zAxis);
    xAxis.Normalize();
    const TVec3 yAxis = Cross(zAxis, xAxis);
    *this = TMat4(xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y, yAxis.y, zAxis.y, 0.0f, xAxis.z, yAxis.z, zAxis.z,
        0.0f, -Dot(xAxis, eye), -Dot(yAxis, eye), -Dot(zAxis, eye), 1.0f);
}

void TMat4::SetPerspective(float zNear, float zFar, float fovY, float aspect)
{
    const float h = std::cos(fovY / 2.0f) / std::sin(fovY / 2.0f);
    // With zNear 1 and zFar 5 this is 1.25: z = 1 gives 1.25 - 1.25 = 0, and z = 5 gives (6.25 -
    // 1.25) / 5 = 1.
    const float depthScale = zFar / (zFar - zNear);
    *this = TMat4(h / aspect, 0.0f, 0.0f, 0.0f, 0.0f, h, 0.0f, 0.0f, 0.0f, 0.0f, depthScale, 1.0f, 0.0f, 0.0f,
        -zNear * depthScale, 0.0f);
}

void TMat4::SetOrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar)
{
    *this = TMat4(2.0f / (right - left), 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (top - bottom), 0.0f, 0.0f, 0.0f,
        0.0f, 1.0f / (zFar - zNear), 0.0f, (left + right) / (left - right), (top + bottom) / (bottom - top),
        zNear / (zNear - zFar), 1.0f);
}

} // namespace Velt
