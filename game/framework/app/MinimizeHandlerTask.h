#pragma once

#include "game/framework/app/DeviceResetTask.h"

class BaseWindow;

// The device-reset listener embedded in every game window: after the device was reset the
// platform runs its device-reset list, and this task calls its window's OnDeviceReset.
// Main thread only.
class MinimizeHandlerTask : public DeviceResetTask {
public:
    // The owner may be null: such a task does nothing when run.
    explicit MinimizeHandlerTask(BaseWindow* owner) : m_owner(owner) {}

    bool Run() override;

private:
    BaseWindow* m_owner;
};
