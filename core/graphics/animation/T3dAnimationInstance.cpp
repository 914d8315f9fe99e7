/*
 * Maps the elapsed time of the base class into the range from 0 to the animation's duration, by a
 * wrap mode fixed at construction.
 */
#include "core/graphics/animation/T3dAnimationInstance.h"

#include <algorithm>
#include <cmath>

namespace Velt {

T3dAnimationInstance::T3dAnimationInstance(const std::shared_ptr<TAnimation>& animation, int32_t wrapMode,
    float startSeconds, float weight, const std::shared_ptr<TClock>& clock)
    : TAnimationInstance(animation, clock), m_weight(weight), m_wrapMode(wrapMode)
{
    SetTime(startSeconds);
}

float T3dAnimationInstance::GetTime()
{
    const float elapsed = GetElapsed();
    const float duration = GetAnimationDuration();
    // Both ends count as inside, so a loop standing exactly at its duration gives the duration,
    // not 0.
    if (elapsed >= 0.0f && elapsed <= duration)
        return elapsed;
    // Past the end of an empty animation every rule below would divide by zero.
    if (!(duration > 0.0f))
        return 0.0f;

    if (m_wrapMode == kLoop) {
        if (elapsed > duration)
            return std::fmod(elapsed, duration);
        // Adds enough whole durations to reach 0 or more: with duration 2, elapsed -0.5 gives -0.5
        // + 1 * 2 = 1.5.
        return elapsed + std::ceil(-elapsed / duration) * duration;
    }
    if (m_wrapMode == kClamp)
        return std::clamp(elapsed, 0.0f, duration);

    // Even periods run forward and odd ones backward: with duration 2, elapsed 3.5 is in period 1
    // with rest 1.5, which gives 0.5. Negative times mirror positive ones.
    const float distance = std::fabs(elapsed);
    const float periods = std::floor(distance / duration);
    const float rest = std::fmod(distance, duration);
    return std::fmod(periods, 2.0f) == 0.0f ? rest : duration - rest;
}

std::shared_ptr<T3dAnimationInstance> Create3dAnimationInstance(const std::shared_ptr<TAnimation>& animation,
    int32_t wrapMode, float startSeconds, float weight, const std::shared_ptr<TClock>& clock)
{
    return std::make_shared<T3dAnimationInstance>(animation, wrapMode, startSeconds, weight, clock);
}

} // namespace Velt
