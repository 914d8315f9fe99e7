/*
 * Takes the square root of a two-component vector's squared length and scales it to unit length.
 */
#include "core/foundation/TVec2.h"

#include <cmath>

namespace Velt {

float TVec2::Length() const
{
    return std::sqrt(LengthSquared());
}

TVec2& TVec2::Normalize()
{
    const float length = Length();
    if (length != 0.0f) {
        *this /= length;
    }
    return *this;
}

} // namespace Velt
