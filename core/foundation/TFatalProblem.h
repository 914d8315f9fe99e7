#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// A problem after which the program cannot go on as it should: memory that ran out for the
// program's own work, or a graphics driver that failed. Report says so at once, one line on
// standard error and in the log (StartUpProblems.h writes it, so that a line reported before
// the log opens still reaches it), and records the problem; any thread may report, which is
// how a worker thread hands its failure to the main thread. The main loop looks at
// HasOccurred on every pass and ends the run in its usual orderly way with kExitCode: the
// game's shutdown runs and the log is complete, rather than the process aborting.
//
// ReportMemoryShortage writes "not enough memory to <work>", where work names what could not
// be done ("decode splash.png", "create a 1024x1024 texture"), given as a printf format and
// its values so that the caller builds nothing: the line is made in a fixed buffer (cut at
// kMaxShortageLine bytes). Neither call throws; when the memory for the log's copy of the
// line is not there either, the line still goes to standard error, written straight to the
// system (Os::WriteToStandardError).
class TFatalProblem {
public:
    static constexpr int kExitCode = 4;
    static constexpr int kMaxShortageLine = 512;

    static void Report(const TString& line);
    static void ReportMemoryShortage(const char* workFormat, ...) __attribute__((format(printf, 1, 2)));
    static bool HasOccurred();
    // Forgets every problem reported: for tests, which run one program many times over.
    static void Forget();
};

} // namespace Velt
