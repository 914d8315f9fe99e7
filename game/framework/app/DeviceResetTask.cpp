/*
 * Signs a listener into the platform's device-reset list for its lifetime and passes each run on
 * to its owner, skipping either step when the platform or the owner is absent.
 */
#include "game/framework/app/DeviceResetTask.h"

#include "core/foundation/TPlatform.h"

using namespace Velt;

DeviceResetTask::DeviceResetTask(Owner* owner) : m_owner(owner)
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AddDeviceResetTask(this);
    }
}

DeviceResetTask::~DeviceResetTask()
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->RemoveDeviceResetTask(this);
    }
}

bool DeviceResetTask::IsReady(int /*phase*/) const
{
    return true;
}

bool DeviceResetTask::Run()
{
    if (m_owner != nullptr) {
        m_owner->OnDeviceReset();
    }
    return true;
}
