/*
 * Computes a gain that moves linearly between two levels as its clock runs.
 */
#include "core/sound/TSoundFade.h"

#include "core/foundation/TClock.h"

namespace Velt {

TSoundFade::TSoundFade(float durationSeconds, float startGain, float endGain, bool stopAtEnd, bool pauseAtEnd)
    : m_clock(TClock::Create()),
      m_duration(durationSeconds),
      m_startGain(startGain),
      m_endGain(endGain),
      m_stopAtEnd(stopAtEnd),
      m_pauseAtEnd(pauseAtEnd)
{
    m_clock->Start();
}

// The clock counts milliseconds. Fading from 1 to 0 over 2 seconds, 500 ms give f = 0.25 and a
// gain of 0.75.
bool TSoundFade::Evaluate(float& gain) const
{
    const float t = float(m_clock->GetTime()) / 1000.0f;
    if (t > m_duration) {
        gain = m_endGain;
        return false;
    }
    const float f = t / m_duration;
    gain = (1.0f - f) * m_startGain + f * m_endGain;
    return true;
}

} // namespace Velt
