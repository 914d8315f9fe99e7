#pragma once

#include "core/foundation/TString.h"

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
    // The portal switches "-qir", "-vandu" and "-uvo".
    bool qirPortal = false;
    bool vanduPortal = false;
    bool uvoPortal = false;
    // "-portalsocket=": the local socket of the portal host program (the word after it).
    TString portalSocket;

    static TStartUpSwitches Scan(const char* commandLine, bool allowMultiple);
};

} // namespace Velt
