#include "core/graphics/effects/TMaterial.h"

#include <cstddef>
#include <cstring>

namespace Velt {

// The sixteen colour components are counted in one pass without a branch per component,
// which the compiler turns into a few vector compares (the back end compares the material
// before every draw). Float equality as ever: -0 equals 0, a NaN equals nothing.
bool operator==(const TMaterial& a, const TMaterial& b)
{
    constexpr int kComponents = 16;
    static_assert(
        offsetof(TMaterial, diffuse) == 0 && offsetof(TMaterial, power) == sizeof(float) * kComponents,
        "the four colours come first, as sixteen floats");
    float x[kComponents];
    float y[kComponents];
    std::memcpy(x, &a, sizeof(x));
    std::memcpy(y, &b, sizeof(y));
    int equal = 0;
    for (int i = 0; i < kComponents; ++i) {
        equal += x[i] == y[i] ? 1 : 0;
    }
    return equal == kComponents && a.power == b.power;
}

} // namespace Velt
