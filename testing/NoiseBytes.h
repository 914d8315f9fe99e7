#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VeltTest {

// Deterministic pseudo-random bytes for test data that must look like noise (images that do
// not compress, damaged files): the same seed gives the same bytes on every machine and
// run. Each byte is the high byte of the next step of a 32-bit linear congruential
// generator. Not for anything that needs real randomness; one object per thread.
class NoiseBytes {
public:
    explicit NoiseBytes(std::uint32_t seed);

    std::uint8_t Next();
    // The next count bytes.
    std::vector<std::uint8_t> Take(std::size_t count);

private:
    std::uint32_t m_state;
};

} // namespace VeltTest
