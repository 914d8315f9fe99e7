#include "game/framework/app/MessageTimer.h"

#include <cmath>

using namespace Velt;

void MessageTimer::Set(const TString& message, float period, int repeats)
{
    m_message = message;
    // A period that is no number never runs.
    m_period = period > 0.0f ? period : 0.0f;
    m_repeats = repeats < 1 ? 1u : unsigned(repeats);
    m_elapsed = 0.0f;
    m_count = 0;
}

bool MessageTimer::Advance(float dt)
{
    if (!IsRunning()) {
        return false;
    }
    m_elapsed += dt;
    const bool fired = m_elapsed >= m_period;
    if (fired) {
        // One step for any number of periods: a huge dt must not loop for ever.
        const float periods = std::floor(m_elapsed / m_period);
        m_elapsed -= periods * m_period;
        m_count = periods >= float(0xFFFFFFFFu - m_count) ? 0xFFFFFFFFu : m_count + unsigned(periods);
        if (!(m_elapsed >= 0.0f && m_elapsed < m_period)) {
            m_elapsed = 0.0f;
        }
    }
    return fired;
}

float MessageTimer::GetProgress() const
{
    if (!IsRunning()) {
        return 1.0f;
    }
    return (float(m_count) * m_period + m_elapsed) / (float(m_repeats) * m_period);
}
