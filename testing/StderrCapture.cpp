/*
 * Swaps file descriptor 2 for a file in a temporary folder and keeps a duplicate of the old
 * descriptor to swap back. Reading opens the file afresh by its path, so it leaves the write
 * position alone.
 */
#include "testing/StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace VeltTest {

StderrCapture::StderrCapture() : m_path(m_folder.Path() + "/stderr.txt")
{
    // Text buffered before the capture still goes to the earlier target.
    std::fflush(stderr);
    const int file = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        throw std::runtime_error("cannot create " + m_path);
    m_savedStderr = dup(STDERR_FILENO);
    const bool redirected = m_savedStderr >= 0 && dup2(file, STDERR_FILENO) >= 0;
    close(file);
    if (!redirected) {
        if (m_savedStderr >= 0)
            close(m_savedStderr);
        throw std::runtime_error("cannot redirect standard error");
    }
}

StderrCapture::~StderrCapture()
{
    // Flushed while descriptor 2 still points at the file, or captured text would reach the
    // restored target.
    std::fflush(stderr);
    dup2(m_savedStderr, STDERR_FILENO);
    close(m_savedStderr);
}

std::vector<std::string> StderrCapture::Lines() const
{
    std::fflush(stderr);
    std::vector<std::string> lines;
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace VeltTest
