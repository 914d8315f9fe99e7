/*
 * Forwards a run of the task to its window's OnDeviceReset, or does nothing without an owner.
 */
#include "game/framework/MinimizeHandlerTask.h"

#include "game/framework/BaseWindow.h"

bool MinimizeHandlerTask::Run()
{
    if (m_owner != nullptr) {
        m_owner->OnDeviceReset();
    }
    return true;
}
