#pragma once

#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/GameMath.h"

#include <utility>

// The clock and the values of one story effect: a scalar or a vector (TVec2 or TVec3) moved
// in a straight line from a start to an end over a duration. The form not given stays zero.
// How a run ends is the caller's choice at every advance: land exactly on the end and be
// done, swing back (start and end exchanged, the clock restarted from the start), or restart
// from zero (the clock and the scalar back to 0, the time beyond the end dropped). A duration
// of 0 or less ends each run at its first advance, and the division by it is never made. A
// value record; main thread only.
template <class Vector>
class EffectRun {
public:
    enum class RunEnd { kLand, kSwingBack, kRestartFromZero };

    EffectRun(float duration, float start, float end)
        : m_duration(duration), m_start(start), m_end(end), m_current(start)
    {}
    EffectRun(float duration, const Vector& start, const Vector& end)
        : m_duration(duration), m_startVector(start), m_endVector(end), m_currentVector(start)
    {}

    // Advances the clock by dt seconds and moves the current scalar, or the current vector
    // when vectorValue is set; a run that is over ends as runEnd says.
    void Advance(float dt, bool vectorValue, RunEnd runEnd)
    {
        m_elapsed += dt;
        if (m_elapsed < m_duration) {
            Interpolate(vectorValue);
        } else {
            FinishRun(runEnd);
        }
    }

    float GetDuration() const { return m_duration; }
    float GetElapsed() const { return m_elapsed; }
    float GetStart() const { return m_start; }
    Vector GetStartVector() const { return m_startVector; }
    float GetEnd() const { return m_end; }
    Vector GetEndVector() const { return m_endVector; }
    float GetCurrent() const { return m_current; }
    Vector GetCurrentVector() const { return m_currentVector; }
    bool IsDone() const { return m_done; }

private:
    static Velt::TVec2 LerpVector(float t, const Velt::TVec2& a, const Velt::TVec2& b) { return LerpVec2(t, a, b); }
    static Velt::TVec3 LerpVector(float t, const Velt::TVec3& a, const Velt::TVec3& b) { return LerpVec3(t, a, b); }

    void Interpolate(bool vectorValue)
    {
        const float t = m_elapsed / m_duration;
        if (vectorValue) {
            m_currentVector = LerpVector(t, m_startVector, m_endVector);
        } else {
            m_current = Lerp(m_start, m_end, t);
        }
    }

    void FinishRun(RunEnd runEnd)
    {
        if (runEnd == RunEnd::kRestartFromZero) {
            m_elapsed = 0.0f;
            m_current = 0.0f;
        } else if (runEnd == RunEnd::kSwingBack) {
            std::swap(m_start, m_end);
            std::swap(m_startVector, m_endVector);
            m_elapsed = 0.0f;
            m_current = m_start;
            m_currentVector = m_startVector;
        } else {
            m_done = true;
            m_current = m_end;
            m_currentVector = m_endVector;
        }
    }

    float m_duration;
    float m_elapsed = 0.0f;
    float m_start = 0.0f;
    Vector m_startVector;
    float m_end = 0.0f;
    Vector m_endVector;
    float m_current = 0.0f;
    Vector m_currentVector;
    bool m_done = false;
};
