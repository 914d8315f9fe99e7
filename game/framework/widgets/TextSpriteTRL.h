#pragma once

#include "game/framework/app/DeviceResetTask.h"

class TextSpritePackage;

// The device-reset listener of a text sprite: after a device reset it renders its owner's
// text again (the old render target lost its contents) and stays in the device-reset list.
// Embedded in its TextSpritePackage; it reaches the owner through the owner's weak
// reference to itself, so it does nothing for an owner that no shared pointer holds or that
// is going away. Main thread only.
class TextSpriteTRL : public DeviceResetTask {
public:
    explicit TextSpriteTRL(TextSpritePackage* owner) : m_owner(owner) {}

    bool Run() override;

private:
    TextSpritePackage* m_owner;
};
