#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"

#include <memory>

class PaperAnimation;

// One ball flying across the hungry-kittens field: the rectangle its picture covers (what
// meets the walls and the kittens), its centre, the actor that plays its animation, its
// velocity in pixels per second and the points a catch gives. The rectangle is the actor's
// sprite's bounds under the identity draw spec, with the actor's scale and turn
// applied, so that it matches the picture before its first draw too.
//
// A plain value held in the window's list; copies share the actor. Without an actor the
// rectangle is left as it is. Main thread.
struct HpcItem {
    // position += velocity x step; the actor's sprite moves to the new position (relative
    // to the actor's anchor) and the rectangle follows.
    void Move(float step);
    void UpdateBounds();

    Velt::TRect bounds;
    Velt::TVec2 position;
    std::shared_ptr<PaperAnimation> actor;
    Velt::TVec2 velocity;
    int value = 0;
};
