/*
 * Keeps a count under a mutex and lets acquirers sleep on a condition variable until it is
 * positive, so a release made before anyone waits is kept.
 */
#include "core/foundation/TVgSemaphore.h"

#include "core/foundation/Log.h"
#include "core/foundation/TString.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>

namespace Velt {

namespace {
void ReportAcquireError(const std::system_error& error)
{
    const std::string text = error.code().message();
    LogMessage(TString::Format("Acquire error # %d: %s", error.code().value(), text.c_str()));
}
} // namespace

struct TVgSemaphore::TRecord {
    std::mutex lock;
    std::condition_variable released;
    int count = 0;
};

TVgSemaphore::TVgSemaphore() : m_record(std::make_unique<TRecord>())
{}

TVgSemaphore::~TVgSemaphore() = default;

void TVgSemaphore::Release()
{
    {
        std::lock_guard<std::mutex> guard(m_record->lock);
        // At the cap the release is dropped silently and wakes nobody.
        if (m_record->count >= kMaxCount)
            return;
        ++m_record->count;
    }
    // Notifying after the guard's scope spares the woken thread a wait for this lock.
    m_record->released.notify_one();
}

void TVgSemaphore::Acquire()
{
    try {
        std::unique_lock<std::mutex> guard(m_record->lock);
        // Tested before sleeping and after each wake, so a spurious wake cannot drive the count
        // below 0.
        m_record->released.wait(guard, [this] { return m_record->count > 0; });
        --m_record->count;
    } catch (const std::system_error& error) {
        // Only taking the lock can fail; the caller goes on as if it had acquired.
        ReportAcquireError(error);
    }
}

} // namespace Velt
