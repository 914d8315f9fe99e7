#include "core/foundation/TVgSemaphore.h"

#include "core/foundation/Log.h"
#include "core/foundation/TString.h"

#include <semaphore.h>

#include <cerrno>
#include <cstring>

namespace Velt {

namespace {
void ReportAcquireError(int code)
{
    char buffer[256];
    const char* text = strerror_r(code, buffer, sizeof buffer);
    LogMessage(TString::Format("Acquire error # %d: %s", code, text));
}
} // namespace

struct TVgSemaphore::TRecord {
    sem_t semaphore;
    int createError = 0;
};

TVgSemaphore::TVgSemaphore()
    : record(std::make_unique<TRecord>())
{
    if (sem_init(&record->semaphore, 0, 0) != 0)
        record->createError = errno;
}

TVgSemaphore::~TVgSemaphore()
{
    if (record->createError == 0)
        sem_destroy(&record->semaphore);
}

void TVgSemaphore::Release()
{
    if (record->createError != 0)
        return;
    int value = 0;
    if (sem_getvalue(&record->semaphore, &value) == 0 && value >= kMaxCount)
        return;
    sem_post(&record->semaphore);
}

void TVgSemaphore::Acquire()
{
    if (record->createError != 0) {
        ReportAcquireError(record->createError);
        return;
    }
    while (sem_wait(&record->semaphore) != 0) {
        // A signal handler interrupting the wait is not a failure.
        if (errno == EINTR)
            continue;
        ReportAcquireError(errno);
        return;
    }
}

} // namespace Velt
