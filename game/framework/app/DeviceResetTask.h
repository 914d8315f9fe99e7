#pragma once

#include "core/foundation/TTask.h"

// The base of the small listeners that objects embed to hear of device resets: it sits in
// the platform's device-reset list from its construction to its destruction (when a
// platform exists at construction) and is ready in every phase; Run calls the owner's
// OnDeviceReset and returns true so that the listener stays in the list. Being embedded, it
// must be destroyed before the platform, whose list would otherwise delete it. Main thread
// only.
class DeviceResetTask : public Velt::TTask {
public:
    // The object a listener works for. Owners are not deleted through this interface.
    class Owner {
    public:
        virtual void OnDeviceReset() = 0;

    protected:
        ~Owner() = default;
    };

    // The owner may be null: such a listener does nothing when run.
    explicit DeviceResetTask(Owner* owner);
    ~DeviceResetTask() override;

    bool IsReady(int phase) const override;
    bool Run() override;

    // An owner whose destruction has begun clears its pointer, so that a reset during the
    // rest of its destruction reaches nobody.
    void ClearOwner() { m_owner = nullptr; }

private:
    Owner* m_owner;
};
