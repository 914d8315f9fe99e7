/*
 * Each step multiplies and adds modulo 2^32 through unsigned wrap-around, and single and bulk
 * reads advance the same state, continuing one sequence.
 */
#include "testing/NoiseBytes.h"

namespace VeltTest {

NoiseBytes::NoiseBytes(std::uint32_t seed) : m_state(seed)
{}

std::uint8_t NoiseBytes::Next()
{
    m_state = m_state * 1664525u + 1013904223u;
    return std::uint8_t(m_state >> 24);
}

std::vector<std::uint8_t> NoiseBytes::Take(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes)
        byte = Next();
    return bytes;
}

} // namespace VeltTest
