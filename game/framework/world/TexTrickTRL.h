#pragma once

#include "game/framework/app/DeviceResetTask.h"

// The texture-trick manager's device-reset listener: after a device reset the manager that
// embeds it rebuilds its caches, so that no derived texture made before the reset is handed
// out again. Main thread only.
class TexTrickTRL : public DeviceResetTask {
public:
    using DeviceResetTask::DeviceResetTask;
};
