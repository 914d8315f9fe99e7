#pragma once

namespace Velt {

// Base of the engine's long-lived worker threads. Every thread that runs engine code
// carries a small engine thread number: the main thread 0, workers 1, 2, ... in the
// order their routines begin.
class TThread {
public:
    // The calling thread's engine number; 0 for a thread that never took one.
    static int GetCurrentThreadNumber();
    // Gives the calling thread the next number from the process-wide counter.
    static void AssignThreadNumber();
};

} // namespace Velt
