#pragma once

#include "core/foundation/TColor.h"

namespace Velt {

// A lighting material in the layout of the device's material record; it goes to the
// device unchanged.
class TMaterial {
public:
    TColor diffuse;
    TColor ambient;
    TColor specular;
    TColor emissive;
    float power = 0.0f;
};

// The four colours and the power compared exactly.
bool operator==(const TMaterial& a, const TMaterial& b);
inline bool operator!=(const TMaterial& a, const TMaterial& b)
{
    return !(a == b);
}

static_assert(sizeof(TMaterial) == 68, "TMaterial has the device material's layout");

} // namespace Velt
