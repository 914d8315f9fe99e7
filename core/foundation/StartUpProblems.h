#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// Start-up problems the user must see: a file that does not parse, a user folder that
// cannot hold the log, a second copy that hands over to the running one. Each line names
// the file or folder and the reason.
//
// ReportStartUpProblem writes the line to standard error at once, because the log may not
// be open yet (the settings file is read before the per-user folder is known). While no
// log is open the line is also kept, and InitLog hands the kept lines to the log when it
// opens one, in the order they were reported; with a log open the line goes to it at once.
// At most kMaxKeptStartUpProblems lines are kept; later ones reach standard error only, and so
// does a line the log has no memory left for (it never throws std::bad_alloc once the line
// is written). Any thread may report.
void ReportStartUpProblem(const TString& text);

// Called by InitLog once a log file is set: writes the kept lines to it and forgets them.
void HandKeptStartUpProblemsToLog();

constexpr int kMaxKeptStartUpProblems = 64;

} // namespace Velt
