#include "game/framework/app/FrameTimer.h"

#include "core/foundation/TPlatform.h"

namespace {

constexpr float kFirstTickSeconds = 0.02f;
constexpr float kLongestTickSeconds = 0.05f;

} // namespace

float ClampedFrameTime(FrameTimer& timer)
{
    const std::uint32_t now = Velt::GetTimer();
    const float seconds = timer.started ? float(now - timer.lastTick) * 0.001f : kFirstTickSeconds;
    timer.lastTick = now;
    timer.started = true;
    // Written so that a NaN takes the cap as well.
    return seconds <= kLongestTickSeconds ? seconds : kLongestTickSeconds;
}
