#pragma once

#include <cstdint>

namespace Velt {

// The MT19937 generator exactly as its authors published it, so that a given seed gives
// their reference sequence.
class TMersenneTwister {
public:
    // Seeded with a fixed key: every default-constructed generator gives one sequence.
    TMersenneTwister();

    void Seed(uint32_t seed);
    // An empty key (count below 1 or no words) leaves the state as it was.
    void SeedByArray(const uint32_t* key, int count);

    uint32_t NextUInt32();
    // [0, 1) with 53-bit resolution.
    double NextDouble();

private:
    static constexpr int kStateSize = 624;

    void Regenerate();

    uint32_t m_state[kStateSize];
    int m_index = kStateSize + 1;
};

} // namespace Velt
