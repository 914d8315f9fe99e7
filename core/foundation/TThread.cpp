#include "core/foundation/TThread.h"

#include <atomic>

namespace Velt {

namespace {
std::atomic<int> nextThreadNumber{0};
thread_local int currentThreadNumber = 0;
} // namespace

int TThread::GetCurrentThreadNumber()
{
    return currentThreadNumber;
}

void TThread::AssignThreadNumber()
{
    currentThreadNumber = nextThreadNumber.fetch_add(1);
}

} // namespace Velt
