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

    bool IsAcquired() const { return m_acquired; }

private:
    TMutex* m_mutex;
    bool m_acquired;
};

} // namespace Velt
