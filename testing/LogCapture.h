#pragma once

#include "testing/TempFolder.h"

#include <string>
#include <vector>

namespace VeltTest {

// Points the engine's log at a temporary folder of its own while the object lives and
// reads the messages written there back, without their time stamps. At the end the log is
// switched off (it writes nowhere) and the folder removed. The log is process-wide: one
// capture at a time, and messages of every thread land in it. Start-up problems kept
// before the capture began (StartUpProblems.h) are not part of it. Failing to make the folder
// throws, as TempFolder does.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages since the capture began or since the last call, oldest first; the log
    // then starts afresh.
    std::vector<std::string> Take();

private:
    TempFolder m_folder;
};

} // namespace VeltTest
