#pragma once

#include "game/framework/app/DeviceResetTask.h"

class GSActor;

// The device-reset listener embedded in every actor: after a device reset it flags its
// actor's outline for fetching again (the old one was made from device data). Main thread
// only.
class ActorTRL : public DeviceResetTask {
public:
    explicit ActorTRL(GSActor* owner) : m_owner(owner) {}

    bool Run() override;
    // The actor clears its pointer when it goes.
    void ClearOwner() { m_owner = nullptr; }

private:
    GSActor* m_owner;
};
