#include "core/graphics/effects/TMaterial.h"

namespace Velt {

bool operator==(const TMaterial& a, const TMaterial& b)
{
    return a.diffuse == b.diffuse && a.ambient == b.ambient && a.specular == b.specular
        && a.emissive == b.emissive && a.power == b.power;
}

} // namespace Velt
