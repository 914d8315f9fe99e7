/*
 * Arithmetic on three floats, component by component, with products that combine two vectors into
 * a number or a perpendicular vector. Compound operators change the object and return it for
 * chaining, while the free operators return a new value. Only the operations that need a square
 * root are defined out of line.
 */
#pragma once

#include "core/foundation/TVec2.h"

namespace Velt {

// Three-component single-precision vector: 3D positions, normals, directions.
class TVec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr TVec3() = default;
    constexpr TVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr TVec3(const TVec2& xy, float z_) : x(xy.x), y(xy.y), z(z_) {}

    void Set(const TVec3& other)
    {
        x = other.x;
        y = other.y;
        z = other.z;
    }

    // Component by index 0..2, so that matrix rows read as m[row][column].
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    // The caller keeps the index within 0..2: the range is not checked, and any value other than 0
    // or 1 selects z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    TVec3& operator+=(const TVec3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    TVec3& operator-=(const TVec3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    TVec3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    TVec3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    float Length() const;
    float LengthSquared() const { return x * x + y * y + z * z; }
    // Divides by the length; a zero vector is left as it is.
    TVec3& Normalize();
};

inline TVec3 operator+(const TVec3& a, const TVec3& b)
{
    return TVec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline TVec3 operator-(const TVec3& a, const TVec3& b)
{
    return TVec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline TVec3 operator-(const TVec3& v)
{
    return TVec3(-v.x, -v.y, -v.z);
}
inline TVec3 operator*(const TVec3& v, float s)
{
    return TVec3(v.x * s, v.y * s, v.z * s);
}
inline TVec3 operator*(float s, const TVec3& v)
{
    return TVec3(s * v.x, s * v.y, s * v.z);
}
inline TVec3 operator/(const TVec3& v, float s)
{
    return TVec3(v.x / s, v.y / s, v.z / s);
}

inline bool operator==(const TVec3& a, const TVec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(const TVec3& a, const TVec3& b)
{
    return !(a == b);
}

// Zero for perpendicular vectors, negative when they point apart by more than a right angle; (1,
// 2, 3) and (4, 5, 6) give 4 + 10 + 18 = 32.
inline float Dot(const TVec3& a, const TVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Perpendicular to both operands, whose order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1),
// and swapping them gives (0, 0, -1).
inline TVec3 Cross(const TVec3& a, const TVec3& b)
{
    return TVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

static_assert(sizeof(TVec3) == 12, "TVec3 is stored in vertex records as three packed floats");

} // namespace Velt
