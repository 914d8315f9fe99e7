/*
 * Writes and honours the mark in the first transform value; the other five values count only when
 * it is absent.
 */
#include "core/graphics/animation/TAnimFrame.h"

namespace Velt {

void TAnimFrame::ClearTransform()
{
    transform[0] = kNoTransform;
    for (int i = 1; i < 6; ++i)
        transform[i] = 0.0f;
}

TMat3 TAnimFrame::GetTransform() const
{
    if (!HasTransform())
        return TMat3();
    const float* t = transform;
    return TMat3(t[0], t[1], 0.0f, t[2], t[3], 0.0f, t[4], t[5], 1.0f);
}

} // namespace Velt
