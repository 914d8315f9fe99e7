#pragma once

#include <atomic>
#include <cstdint>

namespace Velt {

// The engine's plain 15-bit pseudo-random generator, values 0 to 32767, for the cosmetic
// draws that need no Mersenne Twister (blink timings, particle spread, texture picks).
// One process-wide instance serves the whole program; Next may be called from any thread.
class TRand15 {
public:
    static constexpr int kMax = 32767;

    explicit TRand15(uint32_t seed = 1);

    static TRand15& GetInstance();

    void Seed(uint32_t seed);
    // 0 to kMax inclusive.
    int Next();

private:
    std::atomic<uint32_t> m_state;
};

} // namespace Velt
