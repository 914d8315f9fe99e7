/*
 * Produces MT19937 pseudo-random numbers from a state of 624 words. Seeding fills the state and
 * sets the index to its end, so the next draw runs Regenerate first; NextUInt32 then hands out one
 * tempered word per call until the block is used up. NextDouble spends two of these draws.
 */
#include "core/foundation/TMersenneTwister.h"

namespace Velt {

namespace {
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;
constexpr uint32_t kDefaultKey[] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};
constexpr uint32_t kUnseededSeed = 5489u;
constexpr uint32_t kArraySeedBase = 19650218u;

uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t shifted)
{
    const uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
    return shifted ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}
} // namespace

TMersenneTwister::TMersenneTwister()
{
    SeedByArray(kDefaultKey, 4);
}

void TMersenneTwister::Seed(uint32_t seed)
{
    m_state[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    m_index = kStateSize;
}

void TMersenneTwister::SeedByArray(const uint32_t* key, int count)
{
    if (key == nullptr || count < 1)
        return;
    // A fixed base state makes the result depend on the key alone, not on earlier draws.
    Seed(kArraySeedBase);
    int i = 1;
    int j = 0;
    // Runs for the longer of state and key: a 4-word key is reused 156 times, and a key of over
    // 624 words is still read to its end.
    for (int k = (kStateSize > count ? kStateSize : count); k > 0; --k) {
        m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1664525u)) + key[j]
            + static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateSize) {
            m_state[0] = m_state[kStateSize - 1];
            i = 1;
        }
        if (j >= count)
            j = 0;
    }
    for (int k = kStateSize - 1; k > 0; --k) {
        m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1566083941u))
            - static_cast<uint32_t>(i);
        ++i;
        if (i >= kStateSize) {
            m_state[0] = m_state[kStateSize - 1];
            i = 1;
        }
    }
    // A non-zero word rules out the all-zero state, which would yield nothing but zeros.
    m_state[0] = 0x80000000u;
}

void TMersenneTwister::Regenerate()
{
    int k = 0;
    for (; k < kStateSize - kShift; ++k)
        m_state[k] = Twist(m_state[k], m_state[k + 1], m_state[k + kShift]);
    // The first 227 words were mixed with old words 397 places ahead; from here on the partner is
    // word k - 227, already renewed in this pass.
    for (; k < kStateSize - 1; ++k)
        m_state[k] = Twist(m_state[k], m_state[k + 1], m_state[k + (kShift - kStateSize)]);
    m_state[kStateSize - 1] = Twist(m_state[kStateSize - 1], m_state[0], m_state[kShift - 1]);
    m_index = 0;
}

uint32_t TMersenneTwister::NextUInt32()
{
    if (m_index >= kStateSize) {
        if (m_index == kStateSize + 1)
            Seed(kUnseededSeed);
        Regenerate();
    }
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

double TMersenneTwister::NextDouble()
{
    const uint32_t a = NextUInt32() >> 5;
    const uint32_t b = NextUInt32() >> 6;
    // a has 27 bits and b has 26, so a * 2^26 + b is at most 2^53 - 1 and the quotient stays below
    // 1.
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

} // namespace Velt
