#pragma once

#include "core/foundation/TString.h"

// A delayed text message an actor sends itself: after each period of time, up to a number
// of repeats. Running while the period is above 0 and fewer than repeats periods have
// completed. Plain value; main thread only.
class MessageTimer {
public:
    // A period below 0 becomes 0 (never runs); repeats below 1 become 1. Starts afresh.
    void Set(const Velt::TString& message, float period, int repeats);
    bool IsRunning() const { return m_period > 0.0f && m_count < m_repeats; }
    // Whether a period completed during this call. A long dt may complete several periods
    // (and count past the repeats); the caller still sends the message once.
    bool Advance(float dt);
    // 1 when not running, else the part of all repeats played.
    float GetProgress() const;
    Velt::TString GetMessage() const { return m_message; }

private:
    float m_period = 0.0f;
    float m_elapsed = 0.0f;
    unsigned int m_repeats = 1;
    unsigned int m_count = 0;
    Velt::TString m_message;
};
