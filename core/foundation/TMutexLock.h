#pragma once

namespace Velt {

class TMutex;

// Holds a mutex for the lifetime of a block. A lock whose wait timed out holds nothing
// and releases nothing.
class TMutexLock {
public:
    TMutexLock(TMutex* mutex, unsigned timeoutMs);
    ~TMutexLock();

    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;

    bool IsAcquired() const { return acquired; }

private:
    TMutex* mutex;
    bool acquired;
};

} // namespace Velt
