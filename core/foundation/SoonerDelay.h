#pragma once

namespace Velt {

// Delays until something comes due, in milliseconds, where 0 stands for "nothing ahead":
// of two such delays, the sooner one that lies ahead, or 0 when neither does. Folding a
// list of delays through it from 0 gives the soonest one ahead.
inline unsigned SoonerDelay(unsigned delay, unsigned other)
{
    return other > 0 && (delay == 0 || other < delay) ? other : delay;
}

} // namespace Velt
