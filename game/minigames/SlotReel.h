#pragma once

#include "core/foundation/TVec2.h"

// One reel of the slot machine, in symbol steps: its scroll position, its speed, where its
// middle row stands on the screen and the offset from one symbol to the next, and the stop
// of the current spin. A reel spins freely until it is told to stop; it then runs on to
// its stop index and eases onto it for half a second: it settles while stopping with a
// settle time short of 0.5, and rests once the settle time is exactly 0.5.
//
// A plain value held in the window's list. Main thread.
struct SlotReel {
    static constexpr float kSettleSeconds = 0.5f;

    // Told to stop and not yet at rest; a reel spinning freely never settles.
    bool IsSettling() const;

    float position = 0.0f;
    float speed = 1.0f;
    Velt::TVec2 centre = Velt::TVec2(400.0f, 300.0f);
    Velt::TVec2 step = Velt::TVec2(0.0f, -144.0f);
    bool stopping = false;
    float settleTime = 0.0f;
    float settleFrom = 0.0f;
    // A whole number 0 to 5.
    float stopIndex = 0.0f;
};
