/*
 * Records that the program has to end and writes the reason, even when memory is short. Both
 * reporting calls set one shared flag before anything that may allocate, then try the normal log
 * route and fall back to a direct write to standard error. The flag stays set until Forget clears
 * it.
 */
#include "core/foundation/TFatalProblem.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/StartUpProblems.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace Velt {

namespace TFatalProblemFile {

// Atomic because worker threads set it while the main loop reads it.
std::atomic<bool> s_occurred{false};

const char kShortagePrefix[] = "not enough memory to ";

// The line with its line break, straight to the system: no stream, no memory taken.
void WriteWithoutMemory(const char* line)
{
    Os::WriteToStandardError(line, std::strlen(line));
    Os::WriteToStandardError("\n", 1);
}

} // namespace TFatalProblemFile

void TFatalProblem::Report(const TString& line)
{
    TFatalProblemFile::s_occurred.store(true);
    try {
        ReportStartUpProblem(line);
    } catch (const std::bad_alloc&) {
        TFatalProblemFile::WriteWithoutMemory(line.c_str());
    }
}

void TFatalProblem::ReportMemoryShortage(const char* workFormat, ...)
{
    using namespace TFatalProblemFile;
    s_occurred.store(true);
    char line[kMaxShortageLine];
    const std::size_t prefixLength = sizeof kShortagePrefix - 1;
    // Copies the prefix of 21 characters with its NUL; the formatted work then starts on that NUL
    // and has the remaining 491 bytes, its own NUL included.
    std::memcpy(line, kShortagePrefix, prefixLength + 1);
    std::va_list values;
    va_start(values, workFormat);
    std::vsnprintf(line + prefixLength, sizeof line - prefixLength, workFormat, values);
    va_end(values);
    TString text;
    try {
        text = TString(line);
    } catch (const std::bad_alloc&) {
        // Report needs a TString, which could not be made, so the fixed buffer is written
        // directly.
        WriteWithoutMemory(line);
        return;
    }
    Report(text);
}

bool TFatalProblem::HasOccurred()
{
    return TFatalProblemFile::s_occurred.load();
}

void TFatalProblem::Forget()
{
    TFatalProblemFile::s_occurred.store(false);
}

} // namespace Velt
