#pragma once

#include "core/foundation/ClassIdentity.h"

#include <cstdint>
#include <memory>

namespace Velt {

// A pausable millisecond clock over the engine time. Modal windows own one each so that
// everything timed inside a paused dialog stands still; animation tasks, sounds and
// animations share clocks through shared pointers.
//
// All arithmetic is unsigned 32-bit and wraps around, like the engine time itself.
// Not locked: used on the main thread (the sound thread reads clocks under the sound
// manager's lock).
class TClock : public std::enable_shared_from_this<TClock> {
public:
    // Source of the engine time in milliseconds. The platform facade installs its timer
    // at start-up; until then a monotonic clock counted from the first reading is used.
    using TimeSource = std::uint32_t (*)();

    // Installs the process-wide engine time source; null restores the monotonic default.
    static void SetTimeSource(TimeSource source);
    // The engine time now, in milliseconds, from the installed source.
    static std::uint32_t GetEngineTime();

    // A new clock, paused at 0.
    static std::shared_ptr<TClock> Create();

    VG_DECLARE_ROOT_CLASS(TClock);

    TClock() = default;
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;

    virtual ~TClock() = default;

    // Resumes a paused clock; the very first start also sets the time to 0.
    virtual void Start();
    // Freezes the clock; true when it was already paused (then nothing changes).
    virtual bool Pause();
    // Time 0 and paused.
    virtual void Reset();
    virtual std::uint32_t GetTime();
    // Sets the clock time now to t without changing the paused state; returns t.
    virtual std::uint32_t SetTime(std::uint32_t t);

private:
    bool m_paused = true;
    bool m_started = false;             // resumed at least once
    std::uint32_t m_baseEngineTime = 0; // engine time when the clock was last set
    std::uint32_t m_baseClockTime = 0;  // clock time set at that moment
    std::uint32_t m_frozenTime = 0;     // clock time while paused
    std::uint32_t m_pausedTotal = 0;    // time spent paused since the last set
};

} // namespace Velt
