/*
 * Reads the calling thread's nesting depth before unlocking, since each Unlock lowers the count
 * that bounds the loop.
 */
#include "core/foundation/TMutexUnlocker.h"

#include "core/foundation/TMutex.h"

namespace Velt {

TMutexUnlocker::TMutexUnlocker(TMutex& mutexToRelease) : m_mutex(&mutexToRelease)
{
    if (!m_mutex->IsHeldByCallingThread())
        return;
    m_count = m_mutex->GetLockCount();
    for (int i = 0; i < m_count; ++i)
        m_mutex->Unlock();
}

} // namespace Velt
