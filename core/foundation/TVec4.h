#pragma once

#include "core/foundation/TVec3.h"

namespace Velt {

// Four-component single-precision vector: homogeneous points, matrix rows, quaternions.
class TVec4 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr TVec4() = default;
    constexpr TVec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr TVec4(const TVec3& xyz, float w_) : x(xyz.x), y(xyz.y), z(xyz.z), w(w_) {}

    // Component by index 0..3, so that matrix rows read as m[row][column].
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    TVec4& operator+=(const TVec4& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    TVec4& operator-=(const TVec4& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    TVec4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    TVec4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    float Length() const;
    float LengthSquared() const { return x * x + y * y + z * z + w * w; }
    // Divides by the length; a zero vector is left as it is.
    TVec4& Normalize();
};

inline TVec4 operator+(const TVec4& a, const TVec4& b)
{
    return TVec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline TVec4 operator-(const TVec4& a, const TVec4& b)
{
    return TVec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline TVec4 operator-(const TVec4& v)
{
    return TVec4(-v.x, -v.y, -v.z, -v.w);
}
inline TVec4 operator*(const TVec4& v, float s)
{
    return TVec4(v.x * s, v.y * s, v.z * s, v.w * s);
}
inline TVec4 operator*(float s, const TVec4& v)
{
    return TVec4(s * v.x, s * v.y, s * v.z, s * v.w);
}
inline TVec4 operator/(const TVec4& v, float s)
{
    return TVec4(v.x / s, v.y / s, v.z / s, v.w / s);
}

inline float Dot(const TVec4& a, const TVec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The vector orthogonal to a, b and c with Dot(Cross4(a, b, c), v) equal to the determinant
// of the 4x4 matrix with rows v, a, b, c.
TVec4 Cross4(const TVec4& a, const TVec4& b, const TVec4& c);

static_assert(sizeof(TVec4) == 16, "TVec4 is one matrix row of four packed floats");

} // namespace Velt
