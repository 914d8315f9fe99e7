#include "core/foundation/TMutexUnlocker.h"

#include "core/foundation/TMutex.h"

namespace Velt {

TMutexUnlocker::TMutexUnlocker(TMutex& mutexToRelease)
    : mutex(&mutexToRelease)
{
    if (!mutex->IsHeldByCallingThread())
        return;
    count = mutex->GetLockCount();
    for (int i = 0; i < count; ++i)
        mutex->Unlock();
}

} // namespace Velt
