#include "core/foundation/StartUpProblems.h"

#include "core/foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

namespace Velt {

namespace {

// Held across the "is the log open" test and the keeping of a line, and across the
// hand-over, so that no line is kept after the hand-over has already run. Taken before
// the log's own lock, never after it.
std::mutex problemMutex;
std::vector<TString> keptProblems;

void WriteToStandardError(const TString& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace

void ReportStartUpProblem(const TString& text)
{
    std::lock_guard<std::mutex> lock(problemMutex);
    WriteToStandardError(text);
    // With the line on standard error, a log that has no memory left for it goes without:
    // the caller, often a report of that very shortage, must not say it twice.
    try {
        if (!GetLogPath().IsEmpty()) {
            LogMessage(text);
            return;
        }
        if (int(keptProblems.size()) < kMaxKeptStartUpProblems)
            keptProblems.push_back(text);
    } catch (const std::bad_alloc&) {
    }
}

void HandKeptStartUpProblemsToLog()
{
    std::lock_guard<std::mutex> lock(problemMutex);
    for (const TString& text : keptProblems)
        LogMessage(text);
    keptProblems.clear();
}

} // namespace Velt
