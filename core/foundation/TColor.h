#pragma once

namespace Velt {

class TColor32;

// Colour of four float channels, normally 0 to 1. Laid out as Direct3D's float colour, so
// light and material records hand it to the device unchanged.
class TColor {
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr TColor() = default;
    constexpr TColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Each channel = value / 255; values above 255 give channels above 1.
    void SetBytes(unsigned red, unsigned green, unsigned blue, unsigned alpha);
    void SetFromColor32(const TColor32& packed);
};

// Exact comparison of the four floats.
inline bool operator==(const TColor& x, const TColor& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(const TColor& x, const TColor& y)
{
    return !(x == y);
}

static_assert(sizeof(TColor) == 16, "TColor is four packed floats");

} // namespace Velt
