#pragma once

#include "testing/TempFolder.h"

#include <string>
#include <vector>

namespace VeltTest {

// Sends the process's standard error (file descriptor 2, so C stdio, iostreams and child
// processes forked meanwhile alike) to a file of its own while the object lives, and reads
// the lines written there back. The earlier standard error comes back at the end. Standard
// error is process-wide: one capture at a time, and GoogleTest's own failure messages
// still go to standard output. Failing to redirect throws std::runtime_error.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();

    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Every line written since the capture began, oldest first.
    std::vector<std::string> Lines() const;

private:
    TempFolder m_folder;
    std::string m_path;
    int m_savedStderr = -1;
};

} // namespace VeltTest
