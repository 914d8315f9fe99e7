#include "core/foundation/TMutex.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

namespace Velt {

// lockCount and ownerThread are read by other threads (TMutexUnlocker, Unlock), hence
// atomic; they describe the mutex, they do not guard anything themselves. Lock writes
// the owner before it raises the count, and readers look at the count before the owner,
// so a reader that sees a count above 0 also sees the owner of that count.
struct TMutex::TRecord {
    std::recursive_timed_mutex mutex;
    std::atomic<int> lockCount{0};
    std::atomic<std::thread::id> ownerThread{};
};

TMutex::TMutex() : m_record(std::make_unique<TRecord>())
{}

TMutex::~TMutex() = default;

bool TMutex::Lock(unsigned timeoutMs)
{
    bool acquired = false;
    try {
        if (timeoutMs == kWaitForever) {
            m_record->mutex.lock();
            acquired = true;
        } else if (timeoutMs == 0) {
            acquired = m_record->mutex.try_lock();
        } else {
            acquired = m_record->mutex.try_lock_for(std::chrono::milliseconds(timeoutMs));
        }
    } catch (const std::system_error&) {
        acquired = false;
    }
    if (!acquired)
        return false;
    m_record->ownerThread.store(std::this_thread::get_id());
    m_record->lockCount.fetch_add(1);
    return true;
}

void TMutex::Unlock()
{
    if (!IsHeldByCallingThread())
        return;
    m_record->lockCount.fetch_sub(1);
    m_record->mutex.unlock();
}

bool TMutex::IsHeldByCallingThread() const
{
    if (m_record->lockCount.load() <= 0)
        return false;
    return m_record->ownerThread.load() == std::this_thread::get_id();
}

int TMutex::GetLockCount() const
{
    return m_record->lockCount.load();
}

} // namespace Velt
