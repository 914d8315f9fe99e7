#include "core/foundation/TRand15.h"

namespace Velt {

namespace {
// The linear congruential step of the classic C runtime generator; the result is bits 16
// to 30 of the new state.
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

uint32_t Step(uint32_t state)
{
    return state * kMultiplier + kIncrement;
}
} // namespace

TRand15::TRand15(uint32_t seed) : m_state(seed)
{}

TRand15& TRand15::GetInstance()
{
    static TRand15 instance;
    return instance;
}

void TRand15::Seed(uint32_t seed)
{
    m_state.store(seed);
}

int TRand15::Next()
{
    uint32_t current = m_state.load();
    uint32_t next = Step(current);
    while (!m_state.compare_exchange_weak(current, next))
        next = Step(current);
    return static_cast<int>((next >> 16) & kMax);
}

} // namespace Velt
