#pragma once

#include "core/foundation/TTask.h"

// The base of the small listeners that objects embed to hear of device resets: it sits in
// the platform's device-reset list from its construction to its destruction (when a
// platform exists at construction) and is ready in every phase; a subclass's Run does the
// work and returns true so that it stays in the list. Being embedded, it must be destroyed
// before the platform, whose list would otherwise delete it. Main thread only.
class DeviceResetTask : public Velt::TTask {
public:
    DeviceResetTask();
    ~DeviceResetTask() override;

    bool IsReady(int phase) const override;
};
