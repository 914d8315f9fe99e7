/*
 * Takes the square root of a three-component vector's squared length and scales it to unit length.
 */
#include "core/foundation/TVec3.h"

#include <cmath>

namespace Velt {

float TVec3::Length() const
{
    return std::sqrt(LengthSquared());
}

TVec3& TVec3::Normalize()
{
    const float length = Length();
    if (length != 0.0f) {
        *this /= length;
    }
    return *this;
}

} // namespace Velt
