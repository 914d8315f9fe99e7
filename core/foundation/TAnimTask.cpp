#include "core/foundation/TAnimTask.h"

#include "core/foundation/TClock.h"

#include <utility>

namespace Velt {

namespace {

// Signed difference of two wrapping millisecond times.
int Since(std::uint32_t now, std::uint32_t then)
{
    return static_cast<std::int32_t>(now - then);
}

} // namespace

TAnimTask::TAnimTask(std::shared_ptr<TClock> clock) : m_clock(std::move(clock))
{
    m_nextRunTime = Now();
}

bool TAnimTask::IsReady(int phase) const
{
    if (phase == 1)
        return m_done;
    return IsScheduled() && Since(Now(), m_nextRunTime) >= 0;
}

bool TAnimTask::Run()
{
    const std::uint32_t now = Now();
    if (Since(now, m_nextRunTime) > kMaxBacklogMs)
        m_nextRunTime = now;
    bool ticked;
    do {
        m_nextRunTime = (m_fromNow ? now : m_nextRunTime) + m_interval;
        ticked = Tick();
    } while (MustCatchUp(ticked, now));
    return ticked;
}

bool TAnimTask::MustCatchUp(bool ticked, std::uint32_t now) const
{
    // With a zero interval the schedule would never overtake now, and a task stopped by
    // its own tick must stay stopped.
    return m_catchUp && ticked && m_interval != 0 && IsScheduled() && Since(m_nextRunTime, now) < 0;
}

void TAnimTask::SetInterval(std::uint32_t ms, int mode)
{
    m_interval = ms;
    m_fromNow = false;
    m_catchUp = false;
    if (mode == kEveryPass)
        m_interval = 0;
    else if (mode == kFromLastRun)
        m_fromNow = true;
    else if (mode == kFixedRateCatchUp)
        m_catchUp = true;

    if (!m_fromNow && IsScheduled())
        m_nextRunTime += ms;
    else
        m_nextRunTime = Now() + ms;
}

void TAnimTask::Stop()
{
    m_nextRunTime = kNotScheduled;
    m_done = false;
}

void TAnimTask::SetDone(bool done)
{
    m_done = done;
}

unsigned TAnimTask::GetMillisecondsUntilDue() const
{
    if (!IsScheduled()) {
        return 0;
    }
    const int sinceDue = Since(Now(), m_nextRunTime);
    return sinceDue < 0 ? unsigned(-std::int64_t(sinceDue)) : 0;
}

int TAnimTask::GetTimeSinceDue() const
{
    if (!IsScheduled())
        return -1;
    return Since(Now(), m_nextRunTime);
}

void TAnimTask::SetClock(std::shared_ptr<TClock> clock)
{
    const int sinceDue = GetTimeSinceDue();
    const bool scheduled = IsScheduled();
    m_clock = std::move(clock);
    // Keep now - nextRunTime unchanged on the new base (adding the time since due would
    // turn a run still ahead into one that is overdue by as much).
    if (scheduled)
        m_nextRunTime = Now() - static_cast<std::uint32_t>(sinceDue);
}

std::uint32_t TAnimTask::Now() const
{
    return m_clock ? m_clock->GetTime() : TClock::GetEngineTime();
}

} // namespace Velt
