#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"

#include <array>

struct HpcItem;

// One of the four walls around the hungry-kittens field (left, top, right, bottom): the
// rectangle a ball meets (inclusive edges), the unit normal pointing into the field and the
// push that moves a bounced ball back inside. The field runs from x 163 to 637 and from
// y 83 to 517. Plain constant data; main thread.
struct HpcWall {
    static constexpr int kCount = 4;
    // The velocity of a bounced ball is pushed off the axes by this much.
    static constexpr float kBounceThreshold = 10.0f;

    // Left, top, right, bottom, in that order.
    static const std::array<HpcWall, kCount>& All();

    // True unless one rectangle lies wholly left of, right of, above or below the other.
    static bool Meets(const Velt::TRect& a, const Velt::TRect& b);

    // Reflects the ball's velocity about the normal, turns its actor along the new heading,
    // pushes it back into the field and off the axes. The ball's rectangle is not refreshed
    // (the next move does that).
    void Bounce(HpcItem& item) const;

    Velt::TRect rect;
    Velt::TVec2 normal;
    Velt::TVec2 push;
};
