/*
 * Passes a device reset on to the owning window, if there is one.
 */
#include "game/framework/app/MinimizeHandlerTask.h"

#include "game/framework/app/BaseWindow.h"

bool MinimizeHandlerTask::Run()
{
    if (m_owner != nullptr) {
        m_owner->OnDeviceReset();
    }
    return true;
}
