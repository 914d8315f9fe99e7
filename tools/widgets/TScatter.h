#pragma once

#include <cstdint>

namespace VgArt {

// A fixed sequence of numbers in [0, 1) from its seed (a small linear congruential
// generator), so that every build of the art scatters its bubbles, streaks and flakes alike.
// One painter's own; not for sharing between threads.
class TScatter {
public:
    explicit TScatter(std::uint32_t seed) : m_state(seed) {}

    double Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 24);
    }

    // Uniform in [low, high).
    double Next(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t m_state;
};

} // namespace VgArt
