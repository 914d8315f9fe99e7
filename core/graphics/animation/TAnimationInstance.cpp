/*
 * Derives a playback position from two clock readings, the start and the pause, instead of storing
 * one and advancing it. GetElapsed takes the signed gap from the start to now, or to the pause
 * while paused, and GetTime limits that gap to the duration. Moving and resuming therefore shift
 * the start.
 */
#include "core/graphics/animation/TAnimationInstance.h"

#include "core/foundation/TClock.h"
#include "core/graphics/animation/TAnimation.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

int32_t SignedDifference(uint32_t later, uint32_t earlier)
{
    // Unsigned subtraction wraps, so a clock that passes its maximum still counts on: later 5 and
    // earlier 4294967290 give 11.
    return static_cast<int32_t>(later - earlier);
}

// Whole milliseconds of seconds, from 0 (for negative and NaN values) to what a signed
// difference holds.
uint32_t SecondsToMs(float seconds)
{
    if (!(seconds > 0.0f))
        return 0;
    const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
    // A larger value would turn negative when SignedDifference reads it back.
    return static_cast<uint32_t>(std::min(ms, 2147483647.0));
}

} // namespace

TAnimationInstance::TAnimationInstance(
    const std::shared_ptr<TAnimation>& animation, const std::shared_ptr<TClock>& clock)
    : m_animation(animation), m_clock(clock)
{
    if (m_clock == nullptr) {
        m_clock = TClock::Create();
        m_clock->Start();
    }
    m_start = m_clock->GetTime();
}

TAnimationInstance::~TAnimationInstance() = default;

uint32_t TAnimationInstance::Now() const
{
    return m_clock->GetTime();
}

float TAnimationInstance::GetAnimationDuration() const
{
    return m_animation != nullptr ? m_animation->GetDuration() : 0.0f;
}

uint32_t TAnimationInstance::Refresh()
{
    const uint32_t now = Now();
    if (SignedDifference(now, m_start) < 0)
        m_start = now;
    return now;
}

float TAnimationInstance::GetTime()
{
    const float elapsed = GetElapsed();
    if (elapsed <= 0.0f)
        return 0.0f;
    return std::min(elapsed, std::max(GetAnimationDuration(), 0.0f));
}

void TAnimationInstance::SetAnimation(const std::shared_ptr<TAnimation>& animation)
{
    m_animation = animation;
}

void TAnimationInstance::SetClock(const std::shared_ptr<TClock>& clock)
{
    m_clock = clock;
}

void TAnimationInstance::SetPaused(bool paused)
{
    if (paused && !m_paused) {
        m_pauseTime = Now();
        m_paused = true;
    } else if (!paused && m_paused) {
        // Moves the start by the length of the pause: started at 2000, paused at 5000 and resumed
        // at 9000, the start becomes 6000 and the elapsed time is 3 seconds again.
        m_start += Now() - m_pauseTime;
        m_pauseTime = 0;
        m_paused = false;
    }
}

float TAnimationInstance::GetElapsed()
{
    const uint32_t until = m_paused ? m_pauseTime : Now();
    return static_cast<float>(SignedDifference(until, m_start)) / 1000.0f;
}

void TAnimationInstance::SetTime(float seconds)
{
    const uint32_t now = Now();
    m_start = now - SecondsToMs(seconds);
    // GetElapsed measures up to the pause time while paused, so it has to move along with the
    // start.
    if (m_paused)
        m_pauseTime = now;
}

void TAnimationInstance::Detach()
{
    m_start = static_cast<uint32_t>(static_cast<int32_t>(GetElapsed() * 1000.0f));
    m_pauseTime = 0;
    m_paused = false;
    m_animation.reset();
}

} // namespace Velt
