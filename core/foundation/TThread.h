#pragma once

#include <atomic>
#include <memory>

namespace Velt {

// Base of the engine's long-lived worker threads. Every thread that runs engine code
// carries a small engine thread number: the main thread 0, workers 1, 2, ... in the
// order their routines begin.
//
// A subclass supplies Run, which polls the stop flag it is given and returns once the
// flag is set. Stop requests the stop and waits for the thread to end; the object can
// then be started again. A subclass whose Run uses its own members, or whose
// RequestStop does more than set the flag, calls Stop in its own destructor: by the time
// this base destructor runs, the subclass part is gone. A Run that runs out of memory
// (std::bad_alloc) ends its thread, and the shortage is reported as the run's fatal problem
// (TFatalProblem) for the main thread, which ends the run.
class TThread {
public:
    TThread();
    virtual ~TThread();

    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Priority: -2 idle, -1 below normal, 1 above normal, anything else normal.
    // A thread started earlier and not yet stopped is stopped first.
    void Start(int priority);
    virtual void RequestStop();
    bool IsStopRequested() const;
    void Stop();

    // The calling thread's engine number; 0 for a thread that never took one.
    static int GetCurrentThreadNumber();
    // Gives the calling thread the next number from the process-wide counter.
    static void AssignThreadNumber();

protected:
    virtual void Run(const std::atomic<bool>* stopRequested) = 0;

private:
    struct TRecord;
    struct TSharedState;

    static void ThreadRoutine(TThread* thread, std::shared_ptr<TSharedState> state, int priority);

    std::unique_ptr<TRecord> m_record;
};

} // namespace Velt
