#pragma once

#include <cstdint>

// The minigames' two random sources: the platform's generator, whose draws decide the games
// (a repeatable run replays them), and the 15-bit generator of the cosmetic draws (blinks,
// lamps, lights). Main thread.

// The platform generator's next value; 0 without a platform.
std::uint32_t NextPlatformRandom();
// The 15-bit generator's next value as a fraction from 0 to 1.
float NextRand15Fraction();
