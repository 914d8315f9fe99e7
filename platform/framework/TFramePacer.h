#pragma once

#include <cstdint>
#include <functional>

namespace Velt {

// Keeps the frames that the main loop draws on an idle queue to the display's rate, as a
// present that waits for the vertical retrace would: frames are due on a beat of one period,
// and a frame drawn more than a period late starts the beat again from itself, so that a
// slow frame is not followed by a burst. Where presenting already waits for the
// retrace the frame is due by the time the present returns and nothing more is waited.
// Without a rate (0) every frame is due at once: a repeatable or counted test run draws as
// fast as it can. The clock is injected (microseconds, any origin). Main thread only.
class TFramePacer {
public:
    using TClock = std::function<std::uint64_t()>;

    // The rate where the display does not tell its own.
    static constexpr int kDefaultRate = 60;

    explicit TFramePacer(TClock clock);

    // Frames per second; 0 (or less) paces nothing.
    void SetRate(int framesPerSecond);
    bool IsPacing() const { return m_periodMicroseconds > 0; }
    int GetRate() const { return m_rate; }
    // The time until the next frame is due; 0 when it is due now. A timed task due
    // untilTaskDue from now (0: none) that comes later than the beat but less than a
    // period after it takes the frame to itself: the frame waits for the task instead of
    // running just before it and leaving the task a whole period late, and the beat starts
    // again from that frame.
    std::uint64_t GetWaitMicroseconds(std::uint64_t untilTaskDue = 0);
    // A frame is drawn now.
    void OnFrameDrawn();

private:
    TClock m_clock;
    int m_rate = 0;
    std::uint64_t m_periodMicroseconds = 0;
    std::uint64_t m_nextDue = 0;
    bool m_drawnOnce = false;
    // When the next frame waits for a timed task: the time it is due (0: it keeps the beat).
    std::uint64_t m_taskFrameDue = 0;
};

} // namespace Velt
