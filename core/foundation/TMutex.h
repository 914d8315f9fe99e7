#pragma once

#include <memory>

namespace Velt {

// The engine's recursive mutex: the owning thread may lock it again, and each Lock needs
// one Unlock. It also keeps the nesting depth and its owner so that TMutexUnlocker can
// release it completely and the owner can take its former depth back later.
class TMutex {
public:
    static constexpr unsigned kWaitForever = ~0u;

    TMutex();
    virtual ~TMutex();

    TMutex(const TMutex&) = delete;
    TMutex& operator=(const TMutex&) = delete;

    // False when the time-out passed first; kWaitForever waits without limit.
    bool Lock(unsigned timeoutMs);
    // Does nothing on a thread that does not hold the mutex.
    void Unlock();

private:
    friend class TMutexUnlocker;

    struct TRecord;

    bool IsHeldByCallingThread() const;
    int GetLockCount() const;

    std::unique_ptr<TRecord> m_record;
};

} // namespace Velt
