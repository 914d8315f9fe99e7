/*
 * Reads the start-up switches from the raw command line into a plain structure, treating a null
 * line as empty. Scan fills each field on its own, apart from allowMultiple and hostWindow, which
 * depend on embedded; ReadSeed is separate so that the seed can also be checked alone.
 */
#include "platform/main/TStartUpSwitches.h"

#include "core/foundation/TCommandLine.h"

#include <cstdio>
#include <cstring>

namespace Velt {

TStartUpSwitches TStartUpSwitches::Scan(const char* commandLine, bool allowMultiple)
{
    TStartUpSwitches switches;
    const char* line = commandLine != nullptr ? commandLine : "";
    switches.cheat = TCommandLine::HasSwitch(line, "--cheat");
    switches.testHost = TCommandLine::HasSwitch(line, "--axtest");
    switches.embedded = TCommandLine::HasSwitch(line, "-wnd=");
    switches.allowMultiple
        = allowMultiple || switches.embedded || TCommandLine::HasSwitch(line, "--multiple");
    // A portal's own "-pq=" runs the game in the Qir mode too.
    switches.qirPortal = TCommandLine::HasSwitch(line, "-qir") || TCommandLine::HasSwitch(line, "-pq=");
    switches.vanduPortal = TCommandLine::HasSwitch(line, "-vandu");
    switches.uvoPortal = TCommandLine::HasSwitch(line, "-uvo");
    switches.portalSocket = TCommandLine::GetSwitchWord(line, "-portalsocket=");
    switches.repeatable = ReadSeed(line, switches.seed);
    switches.countedFrames = TCommandLine::HasSwitch(line, "--frames=");
    if (switches.embedded) {
        unsigned int window = 0;
        // The search can't come back null, since embedded means the text is in the line; adding 5
        // steps over "-wnd=". For example, "-wnd=1A2F" gives 6703. An unreadable number leaves
        // hostWindow at 0.
        if (std::sscanf(std::strstr(line, "-wnd=") + 5, "%x", &window) == 1) {
            switches.hostWindow = window;
        }
    }
    return switches;
}

bool TStartUpSwitches::ReadSeed(const char* commandLine, std::uint32_t& seed)
{
    const char* line = commandLine != nullptr ? commandLine : "";
    if (!TCommandLine::HasSwitch(line, "--seed=")) {
        return false;
    }
    const TString word = TCommandLine::GetSwitchWord(line, "--seed=");
    const char* digits = word.c_str();
    // The largest seed, 4294967295, has ten digits. The limit also keeps the sum below far from
    // overflowing 64 bits.
    if (*digits == '\0' || std::strlen(digits) > 10) {
        return false;
    }
    std::uint64_t value = 0;
    for (const char* at = digits; *at != '\0'; ++at) {
        // Signs are refused along with other characters, so "-1", "+5" and "12a" all fail.
        if (*at < '0' || *at > '9') {
            return false;
        }
        value = value * 10 + std::uint64_t(*at - '0');
    }
    // Ten digits can still be too many: 4294967296 passes the length check and stops here. The
    // caller's seed is written only after this last check.
    if (value > UINT32_MAX) {
        return false;
    }
    seed = std::uint32_t(value);
    return true;
}

} // namespace Velt
