#include "core/foundation/TFatalProblem.h"

#include "core/foundation/StartUpProblems.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace Velt {

namespace {

std::atomic<bool> s_occurred{false};

void ReportWithoutMemory()
{
    std::fputs("not enough memory to go on\n", stderr);
    std::fflush(stderr);
}

} // namespace

void TFatalProblem::Report(const TString& line)
{
    s_occurred.store(true);
    try {
        ReportStartUpProblem(line);
    } catch (const std::bad_alloc&) {
        ReportWithoutMemory();
    }
}

void TFatalProblem::ReportMemoryShortage(const TString& work)
{
    s_occurred.store(true);
    try {
        Report("not enough memory to " + work);
    } catch (const std::bad_alloc&) {
        ReportWithoutMemory();
    }
}

bool TFatalProblem::HasOccurred()
{
    return s_occurred.load();
}

void TFatalProblem::Forget()
{
    s_occurred.store(false);
}

} // namespace Velt
