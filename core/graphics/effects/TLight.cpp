/*
 * Gives a light its starting values and compares two lights field by field, with the attenuations
 * going through SameBits.
 */
#include "core/graphics/effects/TLight.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Velt {

TLight::TLight()
    : diffuse(1, 1, 1, 0), direction(0, 0, 1), range(std::sqrt(std::numeric_limits<float>::max()))
{}

namespace {

bool SameBits(float a, float b)
{
    // A NaN equals itself here when its bits match, which == would deny.
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

} // namespace

bool operator==(const TLight& a, const TLight& b)
{
    return a.type == b.type && a.diffuse == b.diffuse && a.specular == b.specular && a.ambient == b.ambient
        && a.position == b.position && a.direction == b.direction && a.range == b.range
        && SameBits(a.attenuation0, b.attenuation0) && SameBits(a.attenuation1, b.attenuation1)
        && SameBits(a.attenuation2, b.attenuation2) && a.theta == b.theta && a.phi == b.phi
        && a.enabled == b.enabled;
}

} // namespace Velt
