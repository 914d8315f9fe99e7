/*
 * Default answers for window creation keys: each getter returns the caller's default or null, and
 * readers over real tables override them.
 */
#include "core/ui/TWindowStyle.h"

#include <cmath>
#include <limits>

namespace Velt {

// Goes through the virtual GetNumber, so a derived reader that overrides only that one gets
// integers too.
int TWindowStyle::GetInt(const TString& key, int defaultValue)
{
    const double number = GetNumber(key, static_cast<double>(defaultValue));
    // NaN and out-of-range values are handled before the cast, which would be undefined for them;
    // 3e9 gives 2147483647.
    if (std::isnan(number)) {
        return 0;
    }
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

double TWindowStyle::GetNumber(const TString& /*key*/, double defaultValue)
{
    return defaultValue;
}

TString TWindowStyle::GetString(const TString& /*key*/, const TString& defaultValue)
{
    return defaultValue;
}

bool TWindowStyle::GetBool(const TString& /*key*/, bool defaultValue)
{
    return defaultValue;
}

TLuaTable* TWindowStyle::GetTable(const TString& /*key*/)
{
    return nullptr;
}

TLuaFunction* TWindowStyle::GetFunction(const TString& /*key*/)
{
    return nullptr;
}

} // namespace Velt
