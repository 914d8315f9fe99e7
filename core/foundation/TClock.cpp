/*
 * Derives a clock's time from the engine time instead of counting ticks: base value plus engine
 * time passed since the base was set, less the time spent paused. SetTime renews the base, Pause
 * keeps the reading to freeze, and Start adds the length of the pause to the total.
 */
#include "core/foundation/TClock.h"

#include <atomic>
#include <chrono>

namespace Velt {

namespace {

std::uint64_t MonotonicMilliseconds()
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint32_t MillisecondsSinceFirstReading()
{
    static const std::uint64_t start = MonotonicMilliseconds();
    return static_cast<std::uint32_t>(MonotonicMilliseconds() - start);
}

// Atomic because clocks of sound instances are read on the sound thread.
std::atomic<TClock::TimeSource> timeSource{&MillisecondsSinceFirstReading};

} // namespace

void TClock::SetTimeSource(TimeSource source)
{
    timeSource.store(source != nullptr ? source : &MillisecondsSinceFirstReading);
}

std::uint32_t TClock::GetEngineTime()
{
    return timeSource.load()();
}

std::shared_ptr<TClock> TClock::Create()
{
    return std::make_shared<TClock>();
}

VG_DEFINE_ROOT_CLASS(TClock);

void TClock::Start()
{
    if (!m_paused)
        return;
    // Cleared before GetTime is called below, which would otherwise return the frozen time. Paused
    // at 500 and resumed 300 ms later, GetTime gives 800, so 300 is added and the clock continues
    // from 500.
    m_paused = false;
    if (!m_started) {
        m_started = true;
        SetTime(0);
        return;
    }
    // Continue from the value the clock had when it was paused.
    m_pausedTotal += GetTime() - m_frozenTime;
}

bool TClock::Pause()
{
    if (m_paused)
        return true;
    // Read while still running, because a paused clock returns the old frozen time.
    m_frozenTime = GetTime();
    m_paused = true;
    return false;
}

void TClock::Reset()
{
    SetTime(0);
    m_paused = true;
}

std::uint32_t TClock::GetTime()
{
    if (m_paused)
        return m_frozenTime;
    return m_baseClockTime - m_pausedTotal + (GetEngineTime() - m_baseEngineTime);
}

std::uint32_t TClock::SetTime(std::uint32_t t)
{
    m_baseEngineTime = GetEngineTime();
    m_baseClockTime = t;
    m_frozenTime = t;
    m_pausedTotal = 0;
    return t;
}

} // namespace Velt
