#include "core/foundation/TVec4.h"

#include <cmath>

namespace Velt {

float TVec4::Length() const
{
    return std::sqrt(LengthSquared());
}

TVec4& TVec4::Normalize()
{
    const float length = Length();
    if (length != 0.0f) {
        *this /= length;
    }
    return *this;
}

TVec4 Cross4(const TVec4& a, const TVec4& b, const TVec4& c)
{
    // 2x2 minors of the last two rows, then a cofactor expansion along the first row of
    // the matrix (e, a, b, c), e standing for the unknown basis vector.
    const float xy = b.x * c.y - b.y * c.x;
    const float xz = b.x * c.z - b.z * c.x;
    const float xw = b.x * c.w - b.w * c.x;
    const float yz = b.y * c.z - b.z * c.y;
    const float yw = b.y * c.w - b.w * c.y;
    const float zw = b.z * c.w - b.w * c.z;
    return TVec4(a.y * zw - a.z * yw + a.w * yz, -(a.x * zw - a.z * xw + a.w * xz),
        a.x * yw - a.y * xw + a.w * xy, -(a.x * yz - a.y * xz + a.z * xy));
}

} // namespace Velt
