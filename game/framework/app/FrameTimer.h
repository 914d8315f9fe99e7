#pragma once

#include <cstdint>

// The frame-time record of one game tick, owned by its caller: the engine time of the last
// tick and whether there was one.
struct FrameTimer {
    std::uint32_t lastTick = 0;
    bool started = false;
};

// The seconds since the record's last tick, taken from the engine time (GetTimer): 0.02 on
// the first call, afterwards the unsigned millisecond difference (a wrap of the counter
// still gives the small positive difference) capped at 0.05, so that a stall never moves
// game time more than 50 ms per tick. Main thread.
float ClampedFrameTime(FrameTimer& timer);
