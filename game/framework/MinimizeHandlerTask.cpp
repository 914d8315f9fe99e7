#include "game/framework/MinimizeHandlerTask.h"

#include "game/framework/BaseWindow.h"

bool MinimizeHandlerTask::IsReady(int /*phase*/) const
{
    return true;
}

bool MinimizeHandlerTask::Run()
{
    if (m_owner != nullptr) {
        m_owner->OnDeviceReset();
    }
    return true;
}
