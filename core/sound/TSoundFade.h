#pragma once

#include <memory>

namespace Velt {

class TClock;

// A linear change of gain over a duration measured on a clock of its own, started when the
// fade is made; at its end the spooler stops or pauses when asked to. Owned by one spooler
// and used under its lock.
class TSoundFade {
public:
    TSoundFade(float durationSeconds, float startGain, float endGain, bool stopAtEnd, bool pauseAtEnd);

    // The gain now; false once the duration has passed (gain is then the end gain).
    bool Evaluate(float& gain) const;
    bool StopsAtEnd() const { return m_stopAtEnd; }
    bool PausesAtEnd() const { return m_pauseAtEnd; }

private:
    std::shared_ptr<TClock> m_clock;
    float m_duration;
    float m_startGain;
    float m_endGain;
    bool m_stopAtEnd;
    bool m_pauseAtEnd;
};

} // namespace Velt
