#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TVec3.h"

#include <cstdint>

namespace Velt {

// A light of the 3D side, in the layout of the device's light record.
class TLight {
public:
    static constexpr int32_t kDirectional = 0;
    static constexpr int32_t kPoint = 1;
    static constexpr int32_t kSpot = 2;

    // A white directional light shining along +z, enabled, with unlimited range.
    TLight();

    int32_t type = kDirectional;
    TColor diffuse;
    TColor specular;
    TColor ambient;
    TVec3 position;
    TVec3 direction;
    float range;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f; // spot cone angles in radians
    float phi = 0.0f;
    int32_t enabled = 1;
};

// Every field equal; the attenuations compare bit for bit (so -0.0 differs from 0.0), the
// other floats by value.
bool operator==(const TLight& a, const TLight& b);
inline bool operator!=(const TLight& a, const TLight& b)
{
    return !(a == b);
}

static_assert(sizeof(TLight) == 104, "TLight has the device light's layout");

} // namespace Velt
