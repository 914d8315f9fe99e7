#pragma once

#include "game/framework/app/DeviceResetTask.h"

// The device-reset listener embedded in every actor: after a device reset its actor flags
// its outline for fetching again (the old one was made from device data). Main thread only.
class ActorTRL : public DeviceResetTask {
public:
    using DeviceResetTask::DeviceResetTask;
};
