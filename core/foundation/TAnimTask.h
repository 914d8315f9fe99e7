#pragma once

#include "core/foundation/TTask.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TClock;

// A timed task: runs Tick at an interval measured on its clock, or on the engine time
// when it has none. Due in the update pass once its next run time has come; ready in
// the draw pass while its done flag is set.
class TAnimTask : public TTask {
public:
    // Scheduling modes of SetInterval.
    enum {
        kEveryPass = 0,        // once due, runs in every pass
        kFromLastRun = 1,      // next run = the time of this run + interval
        kFixedRate = 2,        // next run time advances by the interval
        kFixedRateCatchUp = 3, // as kFixedRate, and a late task ticks until it is not behind
    };

    // Scheduled for now, every pass, not done. The clock may be null.
    explicit TAnimTask(std::shared_ptr<TClock> clock);

    bool IsReady(int phase) const override;
    bool Run() override;
    unsigned GetMillisecondsUntilDue() const override;
    // One step of the task's work; false ends the task.
    virtual bool Tick() = 0;

    void SetInterval(std::uint32_t ms, int mode);
    // Unschedules the task and clears done: it stays in its list but never becomes due.
    void Stop();
    void SetDone(bool done);
    // Milliseconds since the task was due (negative while it is ahead); -1 when not
    // scheduled.
    int GetTimeSinceDue() const;
    // Moves the task to another time base, keeping its time since due.
    void SetClock(std::shared_ptr<TClock> clock);

private:
    static const std::uint32_t kNotScheduled = 0xFFFFFFFFu;
    // A backlog larger than this is dropped instead of being caught up.
    static const int kMaxBacklogMs = 1000;

    std::uint32_t Now() const;
    bool IsScheduled() const { return m_nextRunTime != kNotScheduled; }
    bool MustCatchUp(bool ticked, std::uint32_t now) const;

    bool m_done = false;
    std::uint32_t m_nextRunTime = kNotScheduled;
    std::uint32_t m_interval = 0;
    bool m_fromNow = false;
    bool m_catchUp = false;
    std::shared_ptr<TClock> m_clock;
};

} // namespace Velt
