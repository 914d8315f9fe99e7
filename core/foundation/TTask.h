#pragma once

namespace Velt {

// A piece of per-frame work kept in a TTaskList. Phase 0 is the update pass (and the
// device-reset pass), phase 1 the draw pass.
class TTask {
public:
    TTask() = default;
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;
    virtual ~TTask() = default;

    // Whether the task runs in this pass; a plain task runs in every phase.
    virtual bool IsReady(int phase) const;
    // Does the work; false asks the list to unlink and delete the task.
    virtual bool Run() = 0;
};

} // namespace Velt
