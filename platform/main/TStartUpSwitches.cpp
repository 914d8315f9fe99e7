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
    switches.qirPortal = TCommandLine::HasSwitch(line, "-qir");
    switches.vanduPortal = TCommandLine::HasSwitch(line, "-vandu");
    switches.uvoPortal = TCommandLine::HasSwitch(line, "-uvo");
    switches.portalSocket = TCommandLine::GetSwitchWord(line, "-portalsocket=");
    if (switches.embedded) {
        unsigned int window = 0;
        if (std::sscanf(std::strstr(line, "-wnd=") + 5, "%x", &window) == 1) {
            switches.hostWindow = window;
        }
    }
    return switches;
}

} // namespace Velt
