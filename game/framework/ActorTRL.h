#pragma once

#include "core/foundation/TTask.h"

class GSActor;

// The device-reset listener embedded in every actor: after a device reset it flags its
// actor's outline for fetching again (the old one was made from device data). Ready in
// every phase; it always stays in its list. The actor adds it to and removes it from the
// platform's device-reset list. Main thread only.
class ActorTRL : public Velt::TTask {
public:
    explicit ActorTRL(GSActor* owner) : m_owner(owner) {}

    bool IsReady(int phase) const override;
    bool Run() override;
    // The actor clears its pointer when it goes.
    void ClearOwner() { m_owner = nullptr; }

private:
    GSActor* m_owner;
};
