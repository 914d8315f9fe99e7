#pragma once

#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TSprite.h"

// Placing a furniture part's sprite relative to its parent: the translation of its draw spec
// and a uniform scale of its linear part (about the sprite's origin, the translation kept).

inline void PlaceSprite(Velt::TSprite& sprite, const Velt::TVec2& at)
{
    sprite.GetSpec().transform.m[2] = Velt::TVec3(at.x, at.y, 1.0f);
}

inline void ScaleSprite(Velt::TSprite& sprite, float scale)
{
    Velt::TMat3& transform = sprite.GetSpec().transform;
    transform.m[0] = Velt::TVec3(scale, 0.0f, 0.0f);
    transform.m[1] = Velt::TVec3(0.0f, scale, 0.0f);
}
