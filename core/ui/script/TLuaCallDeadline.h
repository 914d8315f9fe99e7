#pragma once

namespace Velt {

// The time limit of one engine call into Lua, in processor time of the calling thread, so
// that a busy machine, a debugger's pause or a suspended laptop never ends a script that
// did little work. Reading the thread's processor time is a system call, too dear for the
// instruction hook; a coarse steady clock (a few nanoseconds) screens every check instead:
// a thread cannot use more processor time than passes on a steady clock, so the processor
// time is read only once the steady clock says that the limit may have been reached, and
// then the next screen is put off by what is left.
//
// The processor clock is first read kFirstLook seconds (steady) into the call, so a call
// may use up to its limit plus kFirstLook of processor time; calls shorter than that never
// read it. Both clocks can be replaced for tests. Used by one thread at a time.
class TLuaCallDeadline {
public:
    struct TClocks {
        // A cheap steady clock and the thread's processor time, both in seconds.
        double (*steadySeconds)();
        double (*threadCpuSeconds)();
    };

    static constexpr double kFirstLook = 0.125;

    // Starts the limit of a call: seconds of processor time from now.
    void Start(double seconds);
    // Whether the call has used its time. Cheap while it has not come near.
    bool HasPassed();

    // Replaces the clocks of every deadline (null: the system's again).
    static void SetClocks(const TClocks* clocks);

private:
    double m_seconds = 0.0;
    // The steady time of the next look at the processor clock.
    double m_nextLook = 0.0;
    // The processor time at which the limit runs out; negative until the first look.
    double m_cpuEnd = -1.0;
};

} // namespace Velt
