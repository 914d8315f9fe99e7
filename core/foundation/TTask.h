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
    // Milliseconds until the task next becomes due in the update pass, when that lies
    // ahead; 0 otherwise (due now, due in every pass, or never). The main loop uses it to
    // draw a frame when a timed task comes due rather than on the frame after.
    virtual unsigned GetMillisecondsUntilDue() const { return 0; }
};

} // namespace Velt
