#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// Command-line switches. The command line is one string, and every switch is found as a
// plain, case-sensitive substring anywhere in it (no tokenising): "--multiple" also
// matches inside "--multiplex", and a switch inside another argument counts.
class TCommandLine {
public:
    static bool HasSwitch(const char* commandLine, const char* name);

    // The text right after the switch up to the first blank ("-url=", "-host=");
    // empty when the switch is absent.
    static TString GetSwitchWord(const char* commandLine, const char* name);

    // A folder after the switch ("-wd="): in double quotes it runs to the closing quote
    // (blanks included), otherwise to the first blank.
    static TString GetSwitchFolder(const char* commandLine, const char* name);

    // The developer code of "--cheat": the text starting 8 characters after the switch's
    // start (after "--cheat" and one separator) up to the first blank; empty when the
    // switch is absent or ends the command line.
    static TString GetCheatCode(const char* commandLine);

    // "options=": key=value pairs joined by '&' (a pair may also end at a blank when no
    // '&' follows anywhere), each stored with SetSetting, up to a blank or a pair without
    // '='.
    static void ApplyOptions(const char* commandLine);
};

} // namespace Velt
