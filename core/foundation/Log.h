#pragma once

#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

// The engine log: "logfile.txt" in the per-user folder, one line per call (local time,
// ": ", message). It is written as a ring: once the write position has passed 102400
// bytes, writing starts again at byte 51200 after a wrap banner, so the first 51200
// bytes (the start-up lines) always survive. Lines may be logged from any thread.

// Sets the folder of the log (created when missing, one level) and deletes the log of
// the previous run (a folder named like the log is left alone, and reported below as a log
// file that cannot be written). Null stops logging. An argument "__MEMORYMAX__=<n>" is not
// a folder: it sets the memory limit and changes nothing else. With a folder, a log file that
// cannot be written there is reported as a start-up problem (the folder or file and the
// system's reason), and the start-up problems reported before are handed to the log
// (StartUpProblems.h).
void InitLog(const char* folder);

// Writes one line and flushes it; dropped when no folder is set or the file could not be
// opened. The file stays open from InitLog on: lines need no file handle of their own, and
// a file put in the log's place later (a link) is never written.
void LogMessage(const TString& text);

// The path of the log file; empty while logging is off.
TString GetLogPath();

// Memory counters of the statistics overlay. No allocation is tracked: both are 0.
std::uint32_t GetMemoryUsage();
std::uint32_t GetMaxMemoryUsage();

} // namespace Velt
