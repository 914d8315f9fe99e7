/*
 * Passes each tick's clamped frame time to the cursor holder, and does nothing once the holder is
 * detached.
 */
#include "game/framework/world/CursorAnimTask.h"

#include "game/framework/world/CursorHolder.h"

CursorAnimTask::CursorAnimTask(CursorHolder* holder) : Velt::TAnimTask(nullptr), m_holder(holder)
{}

bool CursorAnimTask::Tick()
{
    if (m_holder != nullptr) {
        m_holder->AdvanceFrame(ClampedFrameTime(m_timer));
    }
    return true;
}
