#pragma once

#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

// The switches the engine main reads before anything else exists, each found as a plain,
// case-sensitive substring anywhere in the command line.
struct TStartUpSwitches {
    // "-wnd=": run inside a host window, whose id follows in hexadecimal (0 when it
    // cannot be read).
    bool embedded = false;
    unsigned long hostWindow = 0;
    bool cheat = false;
    // "--multiple" or "-wnd=" let a second copy run beside this one.
    bool allowMultiple = false;
    // "--axtest": a test host drives the program.
    bool testHost = false;
    // The portal switches "-qir" (or "-pq="), "-vandu" and "-uvo".
    bool qirPortal = false;
    bool vanduPortal = false;
    bool uvoPortal = false;
    // "-portalsocket=": the local socket of the portal host program (the word after it).
    TString portalSocket;
    // "--seed=N" with a whole number N below 2^32: a repeatable run, whose random
    // generators start from N and whose frames each move game time by the same step.
    bool repeatable = false;
    std::uint32_t seed = 0;
    // "--frames=": a test run of a counted number of frames, drawn as fast as they come
    // rather than at the display's rate.
    bool countedFrames = false;

    static TStartUpSwitches Scan(const char* commandLine, bool allowMultiple);
    // The number of "--seed="; false when the switch is missing or its word is not a whole
    // number of decimal digits below 2^32.
    static bool ReadSeed(const char* commandLine, std::uint32_t& seed);
};

} // namespace Velt
