/*
 * Multiplies, turns and scales the affine transforms of 2D drawing. Products are built in a fresh
 * matrix, so an operand may also be the target. Rotate goes through MultiplyLinear, which leaves
 * the rotation's translation row out.
 */
#include "core/foundation/TMat3.h"

#include <cmath>

namespace Velt {

TMat3 operator*(const TMat3& a, const TMat3& b)
{
    TMat3 out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    return out;
}

TMat3& TMat3::operator*=(const TMat3& other)
{
    *this = *this * other;
    return *this;
}

TMat3 MultiplyLinear(const TMat3& a, const TMat3& b)
{
    TMat3 out;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
        }
        out.m[i][2] = 0.0f;
    }
    out.m[2] = a.m[2];
    return out;
}

TMat3 TMat3::MakeRotation(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return TMat3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

void TMat3::Rotate(float angle)
{
    *this = MultiplyLinear(*this, MakeRotation(angle));
}

// Touches columns 0 and 1 of the linear rows only, so a translation of (10, 5) stays (10, 5).
void TMat3::Scale(float sx, float sy)
{
    for (int i = 0; i < 2; ++i) {
        m[i].x *= sx;
        m[i].y *= sy;
    }
}

} // namespace Velt
