/*
 * Counts timer messages in a row and calls for a frame at the second; another kind of message or
 * an idle queue restarts the count.
 */
#include "platform/framework/TFrameRule.h"

namespace Velt {

namespace {
constexpr int kTimersPerFrame = 2;
}

bool TFrameRule::OnMessage(TMessageKind kind)
{
    if (kind != kMessageTimer) {
        m_consecutiveTimers = 0;
        return false;
    }
    if (++m_consecutiveTimers < kTimersPerFrame) {
        return false;
    }
    m_consecutiveTimers = 0;
    return true;
}

void TFrameRule::OnIdle()
{
    m_consecutiveTimers = 0;
}

} // namespace Velt
