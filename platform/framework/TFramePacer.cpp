#include "platform/framework/TFramePacer.h"

#include <utility>

namespace Velt {

namespace {
constexpr std::uint64_t kMicrosecondsPerSecond = 1000000;
}

TFramePacer::TFramePacer(TClock clock) : m_clock(std::move(clock)) {}

void TFramePacer::SetRate(int framesPerSecond)
{
    m_rate = framesPerSecond > 0 ? framesPerSecond : 0;
    m_periodMicroseconds = m_rate > 0 ? kMicrosecondsPerSecond / std::uint64_t(m_rate) : 0;
    m_drawnOnce = false;
}

std::uint64_t TFramePacer::GetWaitMicroseconds(std::uint64_t untilTaskDue)
{
    if (!IsPacing() || !m_drawnOnce) {
        return 0;
    }
    const std::uint64_t now = m_clock();
    if (m_taskFrameDue > 0 && now >= m_taskFrameDue) {
        return 0;
    }
    const std::uint64_t untilBeat = now < m_nextDue ? m_nextDue - now : 0;
    if (untilTaskDue > untilBeat && untilTaskDue < untilBeat + m_periodMicroseconds) {
        m_taskFrameDue = now + untilTaskDue;
        return untilTaskDue;
    }
    m_taskFrameDue = 0;
    return untilBeat;
}

void TFramePacer::OnFrameDrawn()
{
    if (!IsPacing()) {
        return;
    }
    const std::uint64_t now = m_clock();
    const bool waitedForTask = m_taskFrameDue > 0 && now >= m_taskFrameDue;
    m_taskFrameDue = 0;
    if (!m_drawnOnce || waitedForTask || now >= m_nextDue + m_periodMicroseconds) {
        // The first frame, one that waited for a task, or one late by more than a period:
        // the beat starts from it.
        m_nextDue = now + m_periodMicroseconds;
    } else if (now >= m_nextDue) {
        // On the beat.
        m_nextDue += m_periodMicroseconds;
    }
    // A frame before its time (the timer rule draws one amid a stream of messages) leaves
    // the beat as it is.
    m_drawnOnce = true;
}

} // namespace Velt
