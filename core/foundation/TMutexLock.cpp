#include "core/foundation/TMutexLock.h"

#include "core/foundation/TMutex.h"

namespace Velt {

TMutexLock::TMutexLock(TMutex* mutexToLock, unsigned timeoutMs)
    : mutex(mutexToLock)
    , acquired(mutex->Lock(timeoutMs))
{
}

TMutexLock::~TMutexLock()
{
    if (!acquired)
        return;
    mutex->Unlock();
    acquired = false;
}

} // namespace Velt
