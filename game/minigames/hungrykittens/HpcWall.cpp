/*
 * Holds the field's walls and the test and reflection that keep balls inside; the overlap test
 * also serves for kittens catching balls.
 */
#include "game/minigames/hungrykittens/HpcWall.h"

#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/hungrykittens/HpcItem.h"

#include <cmath>

using namespace Velt;

const std::array<HpcWall, HpcWall::kCount>& HpcWall::All()
{
    static const std::array<HpcWall, kCount> kWalls = {{
        {TRect(162, 83, 164, 517), TVec2(1.0f, 0.0f), TVec2(5.0f, 0.0f)},
        {TRect(163, 82, 637, 84), TVec2(0.0f, 1.0f), TVec2(0.0f, 5.0f)},
        {TRect(636, 83, 638, 517), TVec2(-1.0f, 0.0f), TVec2(-5.0f, 0.0f)},
        {TRect(163, 516, 637, 518), TVec2(0.0f, -1.0f), TVec2(0.0f, -5.0f)},
    }};
    return kWalls;
}

bool HpcWall::Meets(const TRect& a, const TRect& b)
{
    return !(a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom);
}

void HpcWall::Bounce(HpcItem& item) const
{
    // At the left wall, velocity (-30, 40) gives along -30 and becomes (30, 40).
    const float along = normal.x * item.velocity.x + normal.y * item.velocity.y;
    item.velocity = item.velocity - normal * (2.0f * along);
    if (item.actor != nullptr) {
        item.actor->SetRotation(std::atan2(item.velocity.y, item.velocity.x));
    }
    // The reflection ignores which way the ball was heading, so one still touching the wall would
    // be turned outward again; the push moves it inward.
    item.position = item.position + push;
    HpcItem::PushOffAxes(item.velocity, kBounceThreshold);
}
