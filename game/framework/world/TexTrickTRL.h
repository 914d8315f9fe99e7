#pragma once

#include "game/framework/app/DeviceResetTask.h"

// The texture-trick manager's device-reset listener: after a device reset it has the one
// manager rebuild its caches, so that no derived texture made before the reset is handed
// out again. The manager embeds it. Main thread only.
class TexTrickTRL : public DeviceResetTask {
public:
    bool Run() override;
};
