/*
 * Hands the owner the clamped time since the previous tick, at a fixed interval.
 */
#include "game/framework/app/FrameTickTask.h"

FrameTickTask::FrameTickTask(Owner* owner) : Velt::TAnimTask(nullptr), m_owner(owner)
{
    SetInterval(kIntervalMs, kFromLastRun);
}

bool FrameTickTask::Tick()
{
    if (m_owner != nullptr) {
        m_owner->Update(ClampedFrameTime(m_timer));
    }
    return true;
}
