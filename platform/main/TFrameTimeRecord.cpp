/*
 * Measures frames by reading two clocks at each frame boundary and writes the differences as text
 * lines. StartFrame opens the file on first use, closes the books on the previous frame and starts
 * the next; Finish does the same for the last frame.
 */
#include "platform/main/TFrameTimeRecord.h"

#include <chrono>
#include <utility>

#include <time.h>

namespace Velt {

TFrameTimeRecord::TFrameTimeRecord(TPathFinder path, TClockReader clock)
    : m_path(std::move(path)), m_clock(std::move(clock))
{}

TFrameTimeRecord::~TFrameTimeRecord()
{
    Finish();
}

TFrameTimeRecord::TTimes TFrameTimeRecord::ReadThreadTimes()
{
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    TTimes times;
    times.cpuSeconds = double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9;
    times.wallSeconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return times;
}

bool TFrameTimeRecord::Open()
{
    // A failed opening is remembered, so the message appears once and later frames do not try
    // again.
    if (m_file != nullptr || m_failed || m_finished) {
        return m_file != nullptr;
    }
    const std::string path = m_path();
    m_file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    if (m_file == nullptr) {
        m_failed = true;
        std::fprintf(stderr, "the frame-time record cannot be written to \"%s\"\n", path.c_str());
        return false;
    }
    std::fputs("# frame cpu_ms wall_ms drawn device_draws\n", m_file);
    return true;
}

void TFrameTimeRecord::EndFrame(const TTimes& now)
{
    // Frame number 0 means that no frame has started yet, so the first StartFrame writes no line.
    if (m_frame == 0 || m_file == nullptr) {
        return;
    }
    // A frame from 10.000 s to 10.043 s of wall time is written as 43.000.
    std::fprintf(m_file, "%ld %.3f %.3f %d %llu\n", m_frame,
        (now.cpuSeconds - m_frameStart.cpuSeconds) * 1000.0,
        (now.wallSeconds - m_frameStart.wallSeconds) * 1000.0, m_drawn ? 1 : 0,
        static_cast<unsigned long long>(m_deviceDraws));
    for (const std::string& label : m_pendingMarks) {
        std::fprintf(m_file, "mark %s\n", label.c_str());
    }
    m_pendingMarks.clear();
}

void TFrameTimeRecord::StartFrame(long frame)
{
    if (!Open()) {
        return;
    }
    // One reading both ends the old frame and starts the new one, so no time falls between them.
    const TTimes now = m_clock();
    EndFrame(now);
    m_frame = frame;
    m_drawn = false;
    m_deviceDraws = 0;
    m_frameStart = now;
}

void TFrameTimeRecord::MarkDrawn()
{
    m_drawn = true;
}

void TFrameTimeRecord::Mark(const std::string& label)
{
    std::string word = label.empty() ? std::string("_") : label;
    for (char& c : word) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            c = '_';
        }
    }
    m_pendingMarks.push_back(word);
}

void TFrameTimeRecord::Finish()
{
    if (m_finished) {
        return;
    }
    // Set before anything else, so that a later StartFrame cannot reopen the file with "w" and
    // empty it.
    m_finished = true;
    if (m_file == nullptr) {
        return;
    }
    EndFrame(m_clock());
    std::fclose(m_file);
    m_file = nullptr;
}

} // namespace Velt
