/*
 * Arithmetic on a pair of floats, component by component. Compound operators change the object and
 * return it for chaining, while the free operators leave their operands alone and return a new
 * value. Only the operations that need a square root are defined out of line.
 */
#pragma once

namespace Velt {

// Two-component single-precision vector: 2D positions, offsets and texture coordinates.
class TVec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr TVec2() = default;
    constexpr TVec2(float x_, float y_) : x(x_), y(y_) {}

    void Set(const TVec2& other)
    {
        x = other.x;
        y = other.y;
    }

    TVec2& operator+=(const TVec2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    TVec2& operator-=(const TVec2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    TVec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Does not test s: dividing by zero gives infinities or NaN, which is why Normalize checks the
    // length before it divides.
    TVec2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    float Length() const;
    float LengthSquared() const { return x * x + y * y; }
    // Divides by the length; a zero vector is left as it is.
    TVec2& Normalize();
};

inline TVec2 operator+(const TVec2& a, const TVec2& b)
{
    return TVec2(a.x + b.x, a.y + b.y);
}
inline TVec2 operator-(const TVec2& a, const TVec2& b)
{
    return TVec2(a.x - b.x, a.y - b.y);
}
inline TVec2 operator-(const TVec2& v)
{
    return TVec2(-v.x, -v.y);
}
inline TVec2 operator*(const TVec2& v, float s)
{
    return TVec2(v.x * s, v.y * s);
}
inline TVec2 operator*(float s, const TVec2& v)
{
    return TVec2(s * v.x, s * v.y);
}
inline TVec2 operator/(const TVec2& v, float s)
{
    return TVec2(v.x / s, v.y / s);
}

// Exact comparison without tolerance: values that differ by rounding are unequal, and a vector
// holding NaN is unequal even to itself.
inline bool operator==(const TVec2& a, const TVec2& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const TVec2& a, const TVec2& b)
{
    return !(a == b);
}

inline float Dot(const TVec2& a, const TVec2& b)
{
    return a.x * b.x + a.y * b.y;
}

static_assert(sizeof(TVec2) == 8, "TVec2 is stored in vertex records as two packed floats");

} // namespace Velt
