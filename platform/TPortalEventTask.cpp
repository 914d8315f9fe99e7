#include "platform/TPortalEventTask.h"

#include "platform/TSdlPortalHost.h"

namespace Velt {

TPortalEventTask::TPortalEventTask(TSdlPortalHost& host) : m_host(host)
{}

// The update pass only, so that events are taken once per frame.
bool TPortalEventTask::IsReady(int phase) const
{
    return phase == 0;
}

bool TPortalEventTask::Run()
{
    m_host.PollEvents();
    return true;
}

} // namespace Velt
