/*
 * Locks on construction and, if that succeeded, gives back exactly one nesting level on
 * destruction.
 */
#include "core/foundation/TMutexLock.h"

#include "core/foundation/TMutex.h"

namespace Velt {

TMutexLock::TMutexLock(TMutex* mutexToLock, unsigned timeoutMs)
    : m_mutex(mutexToLock), m_acquired(m_mutex->Lock(timeoutMs))
{}

TMutexLock::~TMutexLock()
{
    if (!m_acquired)
        return;
    m_mutex->Unlock();
    m_acquired = false;
}

} // namespace Velt
