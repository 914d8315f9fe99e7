#pragma once

#include "game/framework/app/DeviceResetTask.h"

// The device-reset listener embedded in every game window: after the device was reset the
// platform runs its device-reset list, and this listener calls its window's OnDeviceReset.
// Main thread only.
class MinimizeHandlerTask : public DeviceResetTask {
public:
    using DeviceResetTask::DeviceResetTask;
};
