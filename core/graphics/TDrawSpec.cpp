/*
 * Builds the parameters of a single draw and combines a child's with its parent's, leaving both
 * unchanged.
 */
#include "core/graphics/TDrawSpec.h"

namespace Velt {

TDrawSpec::TDrawSpec(const TVec2& position, float alpha_, float scale, uint32_t flags_)
    : alpha(alpha_), flags(flags_)
{
    if (scale != 1.0f) {
        transform.Scale(scale);
    }
    transform.m[2] = TVec3(position.x, position.y, 1.0f);
}

TDrawSpec TDrawSpec::Concat(const TDrawSpec& parent) const
{
    TDrawSpec world = *this;
    world.transform = transform * parent.transform;
    world.alpha = alpha * parent.alpha;
    // Two horizontal flips cancel out; flag bits other than the flips come from the child alone.
    world.flags = flags ^ (parent.flags & kFlipBits);
    if (blendMode == -1) {
        world.blendMode = parent.blendMode;
    }
    return world;
}

} // namespace Velt
