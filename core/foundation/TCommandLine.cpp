/*
 * Picks single switches and a list of settings out of a command line held as one string. A shared
 * helper finds the first occurrence of a switch name and hands back the text right behind it; the
 * readers then cut that text at a blank or a closing quote. ApplyOptions instead walks over
 * key=value pairs and passes each to SetSetting. No state is kept between calls.
 */
#include "core/foundation/TCommandLine.h"

#include "core/foundation/StdStringConversion.h"
#include "core/foundation/TSettings.h"

#include <cstring>
#include <string>

namespace Velt {

namespace {

// The command line after the switch, or null when the switch is absent.
const char* AfterSwitch(const char* commandLine, const char* name)
{
    if (commandLine == nullptr || name == nullptr)
        return nullptr;
    const char* found = std::strstr(commandLine, name);
    return found != nullptr ? found + std::strlen(name) : nullptr;
}

TString UpTo(const char* text, char stop)
{
    // Without the stop character the rest of the text is taken, so a folder with an unclosed quote
    // runs to the end of the command line.
    const char* end = std::strchr(text, stop);
    const std::size_t length = end != nullptr ? std::size_t(end - text) : std::strlen(text);
    return TString(text, int(length));
}

} // namespace

bool TCommandLine::HasSwitch(const char* commandLine, const char* name)
{
    return AfterSwitch(commandLine, name) != nullptr;
}

TString TCommandLine::GetSwitchWord(const char* commandLine, const char* name)
{
    const char* value = AfterSwitch(commandLine, name);
    return value != nullptr ? UpTo(value, ' ') : TString();
}

TString TCommandLine::GetSwitchFolder(const char* commandLine, const char* name)
{
    const char* value = AfterSwitch(commandLine, name);
    if (value == nullptr)
        return TString();
    if (*value == '"')
        return UpTo(value + 1, '"');
    return UpTo(value, ' ');
}

TString TCommandLine::GetCheatCode(const char* commandLine)
{
    const char* value = AfterSwitch(commandLine, "--cheat");
    // The separator after "--cheat" is skipped only when there is one: at the very end
    // of the command line the code is empty, not read from past the end.
    if (value == nullptr || *value == '\0')
        return TString();
    return UpTo(value + 1, ' ');
}

void TCommandLine::ApplyOptions(const char* commandLine)
{
    const char* options = AfterSwitch(commandLine, "options=");
    if (options == nullptr)
        return;
    std::string rest(options);
    // For "a=1&b=2" the first pass stores a=1 and leaves "b=2"; the second finds neither '&' nor a
    // blank, so the value takes all that is left and the emptied rest ends the loop.
    while (!rest.empty() && rest[0] != ' ') {
        const std::size_t equals = rest.find('=');
        if (equals == std::string::npos)
            break;
        const std::string key = rest.substr(0, equals);
        rest.erase(0, equals + 1);
        std::size_t separator = rest.find('&');
        if (separator == std::string::npos)
            separator = rest.find(' ');
        const std::string value = rest.substr(0, separator);
        rest = separator == std::string::npos ? std::string() : rest.substr(separator + 1);
        SetSetting(ToTString(key), ToTString(value));
    }
}

} // namespace Velt
