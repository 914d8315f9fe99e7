#pragma once

#include "core/foundation/TTask.h"

namespace Velt {

class TSdlPortalHost;

// The per-frame task that hands the portal host's waiting events to the bridge. The host
// is the caller's and must outlive the task (the platform's task list owns the task).
class TPortalEventTask : public TTask {
public:
    explicit TPortalEventTask(TSdlPortalHost& host);

    bool IsReady(int phase) const override;
    bool Run() override;

private:
    TSdlPortalHost& m_host;
};

} // namespace Velt
