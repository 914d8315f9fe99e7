#pragma once

#include "game/framework/app/DeviceResetTask.h"

// The device-reset listener of a text sprite: after a device reset its owner renders its
// text again (the old render target lost its contents). Embedded in its TextSpritePackage,
// which renders only while a shared pointer holds it, so that nothing is drawn for an owner
// that is going away. Main thread only.
class TextSpriteTRL : public DeviceResetTask {
public:
    using DeviceResetTask::DeviceResetTask;
};
