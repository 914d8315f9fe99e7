/*
 * Serves the console input line's creation keys from constants, so a text field can run its usual
 * Init and PostChildrenInit without a Lua table behind it.
 */
#include "core/ui/TConsoleInputStyle.h"

#include "core/ui/LayoutCoordinates.h"

namespace Velt {

namespace {

// These repeat kInputLineScript in TLuaConsole.cpp (y=kMax-20, length=128), so both must change
// together.
const double kLineHeight = 20.0;
const double kMaxLength = 128.0;

} // namespace

double TConsoleInputStyle::GetNumber(const TString& key, double defaultValue)
{
    const double farEdge = double(kLayoutFarEdge);
    if (key == "x") {
        return 0.0;
    }
    if (key == "y") {
        return farEdge - kLineHeight;
    }
    if (key == "w" || key == "h") {
        return farEdge;
    }
    if (key == "length") {
        return kMaxLength;
    }
    return defaultValue;
}

TString TConsoleInputStyle::GetString(const TString& key, const TString& defaultValue)
{
    return key == "name" ? TString("editfield") : defaultValue;
}

bool TConsoleInputStyle::GetBool(const TString& key, bool defaultValue)
{
    return key == "utf8" ? true : defaultValue;
}

} // namespace Velt
