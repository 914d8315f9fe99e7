#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Velt {

// A record of what each frame of a run cost, written as a text file so that anyone can
// measure a run and a test can hold it to a frame budget:
//
//   # frame cpu_ms wall_ms drawn device_draws
//   1 41.250 43.017 1 23
//   mark news
//   2 12.004 12.530 0 0
//
// One line a frame: its number (as the run counts its updates, from 1), the CPU time of the
// main thread and the wall time from the start of its update to the start of the next
// update (or the end of the run), in milliseconds, 1 when the frame was drawn, and the
// device draws its drawing sent (each a batch of the draw cache or an immediate draw). A line
// "mark LABEL" tells that the frames after it are of what LABEL names, up to the next mark.
//
// The file is opened when the first frame starts (a path into the user folder is known only
// once the program runs); when it cannot be written, one line on standard error says so and
// nothing more is recorded. The times come from the clock reader: the calling thread's CPU
// clock and a steady wall clock unless a test gives its own. Main thread only.
class TFrameTimeRecord {
public:
    struct TTimes {
        double cpuSeconds = 0.0;
        double wallSeconds = 0.0;
    };
    using TClockReader = std::function<TTimes()>;
    // The native path of the file, asked for when the first frame starts.
    using TPathFinder = std::function<std::string()>;

    explicit TFrameTimeRecord(TPathFinder path, TClockReader clock = &ReadThreadTimes);
    ~TFrameTimeRecord();
    TFrameTimeRecord(const TFrameTimeRecord&) = delete;
    TFrameTimeRecord& operator=(const TFrameTimeRecord&) = delete;

    // The update of frame number frame begins: the frame before it ends here.
    void StartFrame(long frame);
    // The frame under way is drawn.
    void MarkDrawn();
    // The frame under way sent count more device draws.
    void AddDeviceDraws(uint64_t count) { m_deviceDraws += count; }
    // The frames after the one under way are of what label names (one word: blanks become
    // "_").
    void Mark(const std::string& label);
    // Ends the frame under way and closes the file.
    void Finish();

    // The calling thread's CPU clock and the steady clock.
    static TTimes ReadThreadTimes();

private:
    bool Open();
    void EndFrame(const TTimes& now);

    TPathFinder m_path;
    TClockReader m_clock;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
    bool m_finished = false;
    long m_frame = 0;
    bool m_drawn = false;
    uint64_t m_deviceDraws = 0;
    TTimes m_frameStart;
    std::vector<std::string> m_pendingMarks;
};

} // namespace Velt
