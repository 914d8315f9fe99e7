#include "core/foundation/TThread.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/TFatalProblem.h"

#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace Velt {

namespace {
std::atomic<int> nextThreadNumber{0};
thread_local int currentThreadNumber = 0;

// A normal thread keeps the priority it inherited. Raising a thread above normal needs a
// privilege the game usually lacks; the thread then simply keeps its inherited priority.
void ApplyPriority(int priority)
{
    Os::ThreadPriority level;
    switch (priority) {
    case -2:
        level = Os::ThreadPriority::kIdle;
        break;
    case -1:
        level = Os::ThreadPriority::kBelowNormal;
        break;
    case 1:
        level = Os::ThreadPriority::kAboveNormal;
        break;
    default:
        return;
    }
    Os::SetCurrentThreadPriority(level);
}
} // namespace

// Shared by the object and its thread, so that the flag outlives an object destroyed
// on its own thread while Run is still on the stack. Start holds startLock until the
// thread handle is stored, so that Run (which may stop or delete its own object) never
// sees the object half started.
struct TThread::TSharedState {
    std::atomic<bool> stopRequested{false};
    std::mutex startLock;
};

struct TThread::TRecord {
    std::thread thread;
    std::shared_ptr<TSharedState> state = std::make_shared<TSharedState>();
};

TThread::TThread() : m_record(std::make_unique<TRecord>())
{}

TThread::~TThread()
{
    Stop();
}

void TThread::Start(int priority)
{
    if (m_record->thread.joinable())
        Stop();
    std::shared_ptr<TSharedState> state = m_record->state;
    std::lock_guard<std::mutex> starting(state->startLock);
    try {
        m_record->thread = std::thread(&TThread::ThreadRoutine, this, state, priority);
    } catch (const std::system_error&) {
        // The object stays stopped; a later Start may try again.
    }
}

void TThread::RequestStop()
{
    m_record->state->stopRequested.store(true);
}

bool TThread::IsStopRequested() const
{
    return m_record->state->stopRequested.load();
}

void TThread::Stop()
{
    if (!m_record->thread.joinable())
        return;
    RequestStop();
    // A thread cannot wait for its own end: when it stops (or deletes) itself, it is
    // left to finish its routine on its own.
    if (m_record->thread.get_id() == std::this_thread::get_id()) {
        m_record->thread.detach();
        m_record->state = std::make_shared<TSharedState>();
        return;
    }
    m_record->thread.join();
    m_record->state->stopRequested.store(false);
}

void TThread::ThreadRoutine(TThread* thread, std::shared_ptr<TSharedState> state, int priority)
{
    state->startLock.lock();
    state->startLock.unlock();
    ApplyPriority(priority);
    AssignThreadNumber();
    // An exception leaving the routine would end the process without a word; a thread whose
    // memory ran out hands the shortage to the main thread instead, which ends the run.
    try {
        thread->Run(&state->stopRequested);
    } catch (const std::bad_alloc&) {
        TFatalProblem::ReportMemoryShortage("go on with the work of engine thread %d", GetCurrentThreadNumber());
    }
}

int TThread::GetCurrentThreadNumber()
{
    return currentThreadNumber;
}

void TThread::AssignThreadNumber()
{
    currentThreadNumber = nextThreadNumber.fetch_add(1);
}

} // namespace Velt
