#pragma once

#include "core/foundation/TTask.h"

class BaseWindow;

// The device-reset listener embedded in every game window: after the device was reset the
// platform runs its device-reset list, and this task calls its window's OnDeviceReset.
// Ready in every phase; it always stays in its list. The owner adds it to and removes it
// from the platform's list; the task never deletes itself. Main thread only.
class MinimizeHandlerTask : public Velt::TTask {
public:
    // The owner may be null: such a task does nothing when run.
    explicit MinimizeHandlerTask(BaseWindow* owner) : m_owner(owner) {}

    bool IsReady(int phase) const override;
    bool Run() override;

private:
    BaseWindow* m_owner;
};
